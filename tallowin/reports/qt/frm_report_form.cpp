#include "reports/qt/frm_report_form.h"

#include <QAction>
#include <QApplication>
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
#include "app/qt/center_form.h"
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

  resize(SizeOnScreen(this, QSize(760, 540)));
}

void FrmReportForm::SetReportText(const QString& text) {
  txtReport->setPlainText(text);
}

QString FrmReportForm::ReportText() const {
  return txtReport->toPlainText();
}

int FrmReportForm::CascadeStep() const {
  // About a title bar's height: each viewer's title stays in sight above the next.
  return fontMetrics().height() * 2;
}

QPoint FrmReportForm::CascadedPosition() const {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
  const QPoint step(CascadeStep(), CascadeStep());
  QList<QPoint> taken;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* viewer = qobject_cast<FrmReportForm*>(window);
    if (viewer && viewer != this && viewer->isVisible() && viewer->placed_at_) {
      taken << *viewer->placed_at_;
    }
  }
  QPoint at = area.center() - QPoint(width() / 2, height() / 2);
  // Down and to the right past the viewers already there; back to the top left corner of the
  // screen when the next step would reach past its edge.
  for (int tries = 0; tries < 100 && taken.contains(at); ++tries) {
    at += step;
    if (at.x() + width() > area.right() + 1 || at.y() + height() > area.bottom() + 1) {
      at = area.topLeft();
    }
  }
  return at;
}

void FrmReportForm::ShowReport() {
  setMinimumSize(size());
  placed_at_ = CascadedPosition();
  move(*placed_at_);
  show();
  raise();
  activateWindow();
}

void FrmReportForm::PrintClicked() {
  // The print command reports its own failures; nothing more is done here.
  Guarded([] { RunReports(kOutputPrinter); }, [] {});
}

}  // namespace tallowin
