// The pictures the result views save name their scenario: the chart, the sensitivity map and
// What Matters Most each saved as a PNG file carry a one-line title (the owner and the
// scenario's file) over the view, drawn into the picture and kept as the file's Title text.
#include <QAction>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/file_operations.h"
#include "views/qt/chart_window.h"
#include "views/qt/plot_widget.h"
#include "views/qt/sensitivity_map_widget.h"
#include "views/qt/sensitivity_window.h"
#include "views/qt/tornado_window.h"
#include "what_if_window_test_support.h"
#include "window_test_support.h"

using namespace tallowin;

namespace {

constexpr const char* kExample = "examples/rollover_ira_funds_penalty.qvl";

// The pixels of `image` within `rows` that are dark, as text is on the light background.
int DarkPixels(const QImage& image, int first_row, int rows) {
  int dark = 0;
  for (int y = first_row; y < first_row + rows; ++y) {
    for (int x = 0; x < image.width(); ++x) dark += QColor(image.pixel(x, y)).lightness() < 100;
  }
  return dark;
}

// A saved picture against the view it shows: the view whole under a band holding the
// title's text, and the title in the file.
void CheckTitled(const QImage& saved, const QImage& view, const QString& title) {
  QCOMPARE(saved.text("Title"), title);
  QCOMPARE(saved.width(), view.width());
  const int band = saved.height() - view.height();
  QVERIFY2(band >= QFontMetrics(QApplication::font()).height(), qPrintable(QString::number(band)));
  QVERIFY(DarkPixels(saved, 0, band) > 20);
  QCOMPARE(saved.copy(0, band, view.width(), view.height()), view.convertToFormat(saved.format()));
}

}  // namespace

class SavedImageTest : public QObject {
  Q_OBJECT

 private slots:
  void scenarioTitle_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("both") << "Lee Example"
                          << "/home/lee/plans/plan.qvl"
                          << "Lee Example - plan.qvl";
    QTest::newRow("no owner name") << ""
                                   << "/home/lee/plan.qvl"
                                   << "plan.qvl";
    QTest::newRow("no file") << "Lee Example"
                             << ""
                             << "Lee Example";
    QTest::newRow("blanks around the name") << "  Lee  "
                                            << "plan.qvl"
                                            << "Lee - plan.qvl";
  }
  void scenarioTitle() {
    QFETCH(QString, owner);
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(ScenarioImageTitle(owner.toStdString(), file.toStdString()), title);
  }

  // The title goes over the picture, which stays whole; one too long for the picture is
  // shortened on it and kept whole in the file's text.
  void titleOverThePicture() {
    QImage picture(320, 120, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, 60, qRgb(200, 30, 30));
    for (const QString& title : {QString("Lee Example - plan.qvl"), QString(400, QChar('W'))}) {
      const QImage titled = TitledImage(picture, title);
      CheckTitled(titled, picture, title);
      const int band = titled.height() - picture.height();
      // Shortened, never past the right edge: the last columns stay background.
      QCOMPARE(DarkPixels(titled.copy(titled.width() - 4, 0, 4, band), 0, band), 0);
    }
  }

  void eachViewSavesItsScenarioTitle_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("chart") << "chart";
    QTest::newRow("sensitivity map") << "map";
    QTest::newRow("What Matters Most") << "tornado";
  }
  void eachViewSavesItsScenarioTitle() {
    QFETCH(QString, view);
    test::Program program;
    const std::string file = program.Path("lee.qvl");
    QVERIFY(QFile::copy(QString::fromStdString(test::SourceFile(kExample)),
                        QString::fromStdString(file)));
    QCOMPARE(OpenFile(file), OpenResult::kLoaded);
    program.ui.messages.clear();  // the unsaved-data question of the Open command
    const std::string png = program.Path("saved.png");
    program.ui.file_names = {png};
    QImage shown;
    std::unique_ptr<QMainWindow> window;
    if (view == "chart") {
      auto* chart = ViewChart(nullptr);
      window.reset(chart);
      QVERIFY(chart);
      chart->findChild<QAction*>("mnuChartSaveImage")->trigger();
      shown = PlainImage(chart->centralWidget());
    } else if (view == "map") {
      auto* map = new SensitivityWindow(*Scenario().CurrentOwner, {}, file);
      window.reset(map);
      QVERIFY(test::WaitForCalculation(*map));
      map->findChild<QAction*>("mnuSensitivitySaveImage")->trigger();
      shown = PlainImage(map->findChild<SensitivityMapWidget*>());
    } else {
      auto* tornado = new TornadoWindow(*Scenario().CurrentOwner, {}, file);
      window.reset(tornado);
      QVERIFY(test::WaitForCalculation(*tornado));
      tornado->findChild<QAction*>("mnuTornadoSaveImage")->trigger();
      shown = PlainImage(tornado->findChild<QWidget*>("tornadoPage"));
    }
    QVERIFY(program.ui.messages.empty());
    const QImage saved(QString::fromStdString(png), "PNG");
    QVERIFY(!saved.isNull());
    CheckTitled(saved, shown, "Lee Example - lee.qvl");
  }
};

QTEST_MAIN(SavedImageTest)
#include "saved_image_test.moc"
