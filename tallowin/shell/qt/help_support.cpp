#include "shell/qt/help_support.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "build_version.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/qt/program_paths.h"
#include "shell/ui.h"

namespace tallowin {

QString ManualFile() {
  const QString beside = App().HelpFile.empty() ? ProgramFolder() + "/manqvl.pdf"
                                                : QString::fromStdString(App().HelpFile);
  if (QFileInfo::exists(beside)) return beside;
  const QString installed = DocFolder() + "/manqvl.pdf";
  return QFileInfo::exists(installed) ? installed : beside;
}

namespace {

// Opens `file` with the desktop's program for it; where there is none, says where it is.
void OpenOrName(const QString& file, const std::string& what) {
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return;
  CurrentUi().MessageBox(
      build_version::kProgramTitle,
      "No program was found to open " + what + ". You can open it yourself: " + file.toStdString(),
      Icon::kInformation, Buttons::kOk);
}

}  // namespace

void ShowPDFhelp() {
  try {
    OpenOrName(ManualFile(), "the manual");
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorLoggedRoute("HelpSupport.ShowPDFhelp");
  }
}

void OpenHomePage() {
  for (const QString& readme : {ProgramFolder() + "/README.md", DocFolder() + "/README.md"}) {
    if (QFileInfo::exists(readme)) return OpenOrName(readme, "the home page");
  }
  OpenOrName(ManualFile(), "the home page");
}

}  // namespace tallowin
