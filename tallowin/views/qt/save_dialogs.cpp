/*
 * Puts the current UI's save dialog and message box at the service of the result views. Success is
 * reported in the view's own status bar and, through the window hooks, in the main window's.
 */
#include "views/qt/save_dialogs.h"

#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QStatusBar>

#include "app/file_operations.h"
#include "app/ui.h"
#include "app/window_hooks.h"
#include "reports/saved_file.h"

namespace tallowin {

std::string AskSaveFileName(const std::string& title, const std::string& scenario_file,
                            const std::string& name_ending, const std::string& filter,
                            const std::string& suffix) {
  // With no scenario file, the dialog opens in the data folder and proposes no name.
  std::string folder = DataFolder();
  std::string proposed;
  if (!scenario_file.empty()) {
    const QFileInfo scenario(QString::fromStdString(scenario_file));
    folder = scenario.absolutePath().toStdString();
    // For /data/plan.v2.qvl with the ending -map.png, the proposal is /data/plan.v2-map.png,
    // because completeBaseName drops only the last suffix.
    proposed =
        (scenario.absolutePath() + "/" + scenario.completeBaseName()).toStdString() + name_ending;
  }
  return CurrentUi().SaveFileNameOfType(title, folder, proposed, filter, suffix);
}

void TellSaveFailure(const std::string& title, const std::string& text) {
  CurrentUi().MessageBox(title, text, Icon::kCritical, Buttons::kOk);
}

void TellSaved(QMainWindow* window, const std::string& text) {
  window->statusBar()->showMessage(QString::fromStdString(text), kStatusMessageMilliseconds);
  Windows().ShowStatusMessage(text);
}

std::string ImageSizeText(const QImage& image) {
  return CountText(static_cast<uint64_t>(image.width())) + " \u00d7 " +
         CountText(static_cast<uint64_t>(image.height())) + " pixels";
}

}  // namespace tallowin
