#include "shell/qt/help_support.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "app/failure_guard.h"
#include "app/qt/program_paths.h"
#include "app/run_options.h"
#include "app/ui.h"
#include "build_version.h"

namespace tallowin {
namespace {

// The places the manual is looked for, in order: beside the program (or where the run
// options name it), then the installed documentation folder.
QStringList ManualPlaces() {
  const std::string& help_file = Options().HelpFile;
  return {help_file.empty() ? ProgramFolder() + "/manqvl.pdf" : QString::fromStdString(help_file),
          DocFolder() + "/manqvl.pdf"};
}

// How long after it was asked the desktop's opener may still fail for its failure to be its
// answer: it fails at once when no program can open the file, but it may also run as long as
// the program it started, whose own exit status is no answer to the person.
constexpr qint64 kOpenerAnswerMilliseconds = 10000;

void TellNotOpened(const QString& file, const std::string& what) {
  CurrentUi().MessageBox(
      build_version::kProgramTitle,
      "No program could open " + what + ". You can open it yourself: " + file.toStdString(),
      Icon::kInformation, Buttons::kOk);
}

// Opens `file` with the desktop's program for it; where there is none, or it fails, says
// where the file is. The desktop's opener (xdg-open) is started and watched without waiting:
// when it fails ("no method available", say) the message follows. Without it, Qt's own way
// is taken, which answers at once.
void OpenOrName(const QString& file, const std::string& what) {
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) TellNotOpened(file, what);
    return;
  }
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QElapsedTimer asked;
  asked.start();
  QObject::connect(process, &QProcess::finished, process,
                   [process, file, what, asked](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     const bool failed = status != QProcess::NormalExit || code != 0;
                     if (failed && asked.elapsed() < kOpenerAnswerMilliseconds) {
                       TellNotOpened(file, what);
                     }
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, file, what](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     process->deleteLater();
                     TellNotOpened(file, what);
                   });
  process->start(opener, {file});
}

}  // namespace

QString ManualFile() {
  const QStringList places = ManualPlaces();
  for (const QString& place : places) {
    if (QFileInfo::exists(place)) return place;
  }
  return places.front();
}

void ShowPDFhelp() {
  ReportErrorLoggedGuard("HelpSupport.ShowPDFhelp", [] {
    const QString manual = ManualFile();
    if (!QFileInfo::exists(manual)) {
      CurrentUi().MessageBox(build_version::kProgramTitle,
                             "The manual was not found: neither " +
                                 ManualPlaces().join(" nor ").toStdString() + " exists.",
                             Icon::kInformation, Buttons::kOk);
      return;
    }
    OpenOrName(manual, "the manual");
  });
}

void OpenHomePage() {
  for (const QString& readme : {ProgramFolder() + "/README.md", DocFolder() + "/README.md"}) {
    if (QFileInfo::exists(readme)) return OpenOrName(readme, "the home page");
  }
  OpenOrName(ManualFile(), "the home page");
}

}  // namespace tallowin
