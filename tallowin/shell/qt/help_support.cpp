#include "shell/qt/help_support.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "app/failure_guard.h"
#include "app/qt/program_paths.h"
#include "app/run_options.h"
#include "app/ui.h"
#include "build_version.h"

namespace tallowin {

QString ManualFile() {
  const std::string& help_file = Options().HelpFile;
  const QString beside =
      help_file.empty() ? ProgramFolder() + "/manqvl.pdf" : QString::fromStdString(help_file);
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
  ReportErrorLoggedGuard("HelpSupport.ShowPDFhelp", [] { OpenOrName(ManualFile(), "the manual"); });
}

void OpenHomePage() {
  for (const QString& readme : {ProgramFolder() + "/README.md", DocFolder() + "/README.md"}) {
    if (QFileInfo::exists(readme)) return OpenOrName(readme, "the home page");
  }
  OpenOrName(ManualFile(), "the home page");
}

}  // namespace tallowin
