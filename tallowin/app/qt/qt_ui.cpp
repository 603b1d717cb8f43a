#include "app/qt/qt_ui.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressDialog>
#include <QPushButton>
#include <exception>
#include <thread>

#include "app/qt/frm_error.h"
#include "shared_utility/error_reporter.h"

namespace tallowin {
namespace {

QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QMessageBox::Icon ToQt(Icon icon) {
  switch (icon) {
    case Icon::kCritical:
      return QMessageBox::Critical;
    case Icon::kQuestion:
      return QMessageBox::Question;
    case Icon::kExclamation:
      return QMessageBox::Warning;
    case Icon::kInformation:
      return QMessageBox::Information;
    case Icon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk:
      return QMessageBox::Ok;
    case Buttons::kYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::kOkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::kSaveReloadCancel:
      // Captioned in MessageBox.
      return QMessageBox::Save | QMessageBox::Reset | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Runs a file dialog set up the way both scenario dialogs share; "" when cancelled. A
// proposed full name opens the dialog in that name's folder, as it did on Windows.
std::string RunFileDialog(QFileDialog& dialog, const std::string& folder,
                          const std::string& proposed = "") {
  dialog.setNameFilters(QString(kDataFileFilter).split(";;"));
  dialog.setDefaultSuffix("QVL");
  if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
  if (!proposed.empty()) dialog.selectFile(QString::fromStdString(proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace

Answer QtUi::MessageBox(const std::string& title, const std::string& text, Icon icon,
                        Buttons buttons) {
  QMessageBox box(ToQt(icon), QString::fromStdString(title), QString::fromStdString(text),
                  ToQt(buttons), DialogParent());
  if (buttons == Buttons::kSaveReloadCancel) {
    box.button(QMessageBox::Save)->setText("Save &Anyway");
    box.button(QMessageBox::Reset)->setText("&Reload");
    // Enter keeps everything as it is.
    box.setDefaultButton(QMessageBox::Cancel);
  }
  switch (box.exec()) {
    case QMessageBox::Save:
      return Answer::kSaveAnyway;
    case QMessageBox::Reset:
      return Answer::kReload;
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    case QMessageBox::Ok:
      return Answer::kOk;
    default:
      // Escape or the close box: the box's cancelling answer.
      if (buttons == Buttons::kYesNo) return Answer::kNo;
      return buttons == Buttons::kOk ? Answer::kOk : Answer::kCancel;
  }
}

std::string QtUi::OpenFileName(const std::string& title, const std::string& folder) {
  QFileDialog dialog(DialogParent(), QString::fromStdString(title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A name that does not exist is answered by the open command itself.
  dialog.setFileMode(QFileDialog::AnyFile);
  return RunFileDialog(dialog, folder);
}

std::string QtUi::SaveFileName(const std::string& title, const std::string& folder,
                               const std::string& proposed) {
  QFileDialog dialog(DialogParent(), QString::fromStdString(title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  return RunFileDialog(dialog, folder, proposed);
}

std::string QtUi::SaveFileNameOfType(const std::string& title, const std::string& folder,
                                     const std::string& proposed, const std::string& filter,
                                     const std::string& suffix) {
  QFileDialog dialog(DialogParent(), QString::fromStdString(title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(QString::fromStdString(filter).split(";;"));
  dialog.setDefaultSuffix(QString::fromStdString(suffix));
  if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
  if (!proposed.empty()) dialog.selectFile(QString::fromStdString(proposed));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return dialog.selectedFiles().constFirst().toStdString();
}

void QtUi::Beep() {
  QApplication::beep();
}

FontChoice QtUi::FontDialog(const FontChoice& initial) {
  QFont font(QString::fromStdString(initial.name));
  if (initial.size > 0) font.setPointSizeF(initial.size);
  font.setBold(initial.bold);
  // The dialog lists real faces only: a name that is an alias ("Courier New" here) opens at
  // the face it stands for, in the style asked for.
  const QFontInfo resolved(font);
  QFont shown(resolved.family());
  shown.setPointSizeF(font.pointSizeF());
  shown.setStyleName(resolved.styleName());
  bool ok = false;
  QFont chosen =
      QFontDialog::getFont(&ok, shown, DialogParent(), "Font", QFontDialog::MonospacedFonts);
  if (!ok) return initial;
  // OK on the face it opened at changes nothing, so the name asked for stays.
  if (chosen.family() == shown.family() && chosen.pointSizeF() == shown.pointSizeF() &&
      chosen.bold() == initial.bold) {
    return initial;
  }
  return {chosen.family().toStdString(), static_cast<float>(chosen.pointSizeF()), chosen.bold()};
}

void QtUi::RunBusy(const std::string& caption, const std::function<void()>& work) {
  // The busy indicator appears when the work takes longer than a moment; meanwhile the
  // windows keep painting, and what the person types or clicks waits until the work is done,
  // so nothing changes the scenario the work reads.
  QProgressDialog busy(QString::fromStdString(caption), QString(), 0, 0, DialogParent());
  busy.setWindowTitle(QString::fromStdString(caption));
  busy.setWindowModality(Qt::ApplicationModal);
  busy.setMinimumDuration(300);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QEventLoop loop;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    // Queued, so it ends the loop even when the work finishes before the loop starts.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  worker.join();
  QGuiApplication::restoreOverrideCursor();
  if (failure) std::rethrow_exception(failure);
}

bool QtUi::ErrorWarning(const std::string& message) {
  FrmError form(DialogParent());
  form.SetMessage(QString::fromStdString(message));
  return form.exec() == QDialog::Accepted && form.DontShow();
}

void ConnectReporter(shared_utility::ErrorReporter& reporter) {
  reporter.setPrompt([](const std::string& title, const std::string& text) {
    return CurrentUi().MessageBox(title, text, Icon::kCritical, Buttons::kYesNo) == Answer::kYes;
  });
  reporter.setNotice([](const std::string& title, const std::string& text) {
    CurrentUi().MessageBox(title, text, Icon::kCritical, Buttons::kOk);
  });
}

}  // namespace tallowin
