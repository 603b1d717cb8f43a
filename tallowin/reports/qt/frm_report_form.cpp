#include "reports/qt/frm_report_form.h"

#include <QAction>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/failure_guard.h"
#include "reports/qt/report_windows.h"
#include "reports/run_reports.h"

namespace tallowin {

FrmReportForm::FrmReportForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmReportForm");
  setWindowTitle("Report Form");
  setAttribute(Qt::WA_DeleteOnClose);

  tbToolbar = new QToolBar(this);
  tbToolbar->setObjectName("tbToolbar");
  QAction* print = tbToolbar->addAction(PrinterIcon(), "Print");
  print->setObjectName("print");
  print->setToolTip("Print reports (Ctrl+P)");
  print->setShortcut(QKeySequence::Print);
  print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(print);
  QAction* exit = tbToolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), "Exit");
  exit->setObjectName("exit");
  exit->setToolTip("Close this report (Esc)");
  tbToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  txtReport = new QPlainTextEdit(this);
  txtReport->setObjectName("txtReport");
  // Keys typed change nothing; the caret keys move through the report (Ctrl+Home, Ctrl+End),
  // and selecting and copying still work.
  txtReport->setReadOnly(true);
  txtReport->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  txtReport->setAccessibleName("Report");
  txtReport->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtReport->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(10);
  txtReport->setFont(font);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tbToolbar);
  layout->addWidget(txtReport);

  connect(print, &QAction::triggered, this, &FrmReportForm::PrintClicked);
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // Esc closes the viewer, as its Exit button does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  resize(760, 540);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->geometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
  }
}

void FrmReportForm::SetReportText(const QString& text) {
  txtReport->setPlainText(text);
}

QString FrmReportForm::ReportText() const {
  return txtReport->toPlainText();
}

void FrmReportForm::ShowReport() {
  setMinimumSize(size());
  show();
  raise();
  activateWindow();
}

void FrmReportForm::PrintClicked() {
  // The print command reports its own failures; nothing more is done here.
  Guarded([] { RunReports(kOutputPrinter); }, [] {});
}

}  // namespace tallowin
