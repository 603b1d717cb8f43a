#include "shell/qt/help_support.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/qt/program_paths.h"

namespace tallowin {

QString ManualFile() {
  const QString beside = App().HelpFile.empty() ? ProgramFolder() + "/manqvl.pdf"
                                                : QString::fromStdString(App().HelpFile);
  if (QFileInfo::exists(beside)) return beside;
  const QString installed = DocFolder() + "/manqvl.pdf";
  return QFileInfo::exists(installed) ? installed : beside;
}

void ShowPDFhelp() {
  try {
    // The desktop's answer is not examined.
    QDesktopServices::openUrl(QUrl::fromLocalFile(ManualFile()));
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    ReportErrorLoggedRoute("HelpSupport.ShowPDFhelp");
  }
}

void OpenHomePage() {
  for (const QString& readme : {ProgramFolder() + "/README.md", DocFolder() + "/README.md"}) {
    if (QFileInfo::exists(readme)) {
      QDesktopServices::openUrl(QUrl::fromLocalFile(readme));
      return;
    }
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(ManualFile()));
}

}  // namespace tallowin
