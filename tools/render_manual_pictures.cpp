// Draws the manual's pictures of the main window's dashboard and of the what-if windows
// offscreen, with the program's own windows, from a scenario file:
//   render_manual_pictures SCENARIO.qvl FOLDER
// writes FOLDER/dashboard.png, FOLDER/sensitivity_map.png and FOLDER/what_matters_most.png.
// The manual's pictures are made from examples/rollover_ira_funds_penalty.qvl into
// docs/images.
#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QString>
#include <cstdio>
#include <memory>
#include <string>

#include "app/scenario_in_use.h"
#include "corvessa/error.h"
#include "corvessa/owner.h"
#include "views/qt/dashboard_widget.h"
#include "views/qt/plot_support.h"
#include "views/qt/sensitivity_map_widget.h"
#include "views/qt/sensitivity_window.h"
#include "views/qt/tornado_widget.h"
#include "views/qt/tornado_window.h"

namespace {

template <class Window>
void WaitForCalculation(Window& window) {
  QEventLoop loop;
  QObject::connect(&window, &Window::calculationFinished, &loop, &QEventLoop::quit);
  if (window.Running()) loop.exec();
}

bool Save(const std::string& why, const std::string& file) {
  if (why.empty()) return true;
  std::fprintf(stderr, "render_manual_pictures: %s: %s\n", file.c_str(), why.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a platform, windows do not: the build machine may have no display. Drawn at
  // twice the scale, the pictures print sharply in the manual, which shows them at half size.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_manual_pictures SCENARIO.qvl FOLDER\n");
    return 2;
  }
  // The same face on every machine, so the pictures do not change with the fonts installed.
  QApplication::setFont(QFont("Liberation Sans", 10));
  const std::string scenario_file = argv[1];
  const std::string folder = argv[2];
  corvessa::Owner scenario;
  try {
    scenario.Load(scenario_file);
  } catch (const corvessa::Error& e) {
    std::fprintf(stderr, "render_manual_pictures: cannot read %s (error %d)\n",
                 scenario_file.c_str(), e.number());
    return 1;
  }

  // The dashboard of the scenario, as the main window shows it once the scenario is open.
  {
    tallowin::Scenario().CurrentOwner = std::make_shared<corvessa::Owner>(scenario);
    tallowin::Scenario().CurrentFile = scenario_file;
    tallowin::Scenario().Opened();
    tallowin::DashboardWidget dashboard;
    dashboard.resize(900, 860);
    QEventLoop loop;
    QObject::connect(&dashboard, &tallowin::DashboardWidget::updated, &loop, &QEventLoop::quit);
    if (dashboard.Updating()) loop.exec();
    if (!dashboard.Figures() || dashboard.Figures()->Failed()) return 1;
    const std::string dashboard_file = folder + "/dashboard.png";
    if (!Save(tallowin::SavePng(dashboard.grab().toImage(), dashboard_file), dashboard_file)) {
      return 1;
    }
  }

  // The map with the scenario's own cell picked, so its read-out shows.
  tallowin::SensitivityWindow map(scenario, {}, scenario_file);
  map.resize(980, 760);
  WaitForCalculation(map);
  if (!map.Grid() || !map.Grid()->complete) return 1;
  map.map()->SetHoveredCell(corvessa::CurrentScenarioCell(*map.Grid()));
  // Grabbed as shown, read-out and all (a saved image leaves the read-out out).
  const std::string map_file = folder + "/sensitivity_map.png";
  if (!Save(tallowin::SavePng(map.map()->grab().toImage(), map_file), map_file)) return 1;

  // What Matters Most with its largest bar picked.
  tallowin::TornadoWindow tornado(scenario, {}, scenario_file);
  tornado.resize(980, 720);
  WaitForCalculation(tornado);
  if (!tornado.Result() || !tornado.Result()->complete) return 1;
  tornado.chart()->SetHoveredBar(0);
  const std::string tornado_file = folder + "/what_matters_most.png";
  QWidget* page = tornado.findChild<QWidget*>("tornadoPage");
  if (!page || !Save(tallowin::SavePng(page->grab().toImage(), tornado_file), tornado_file)) {
    return 1;
  }
  return 0;
}
