#include "input/qt/frm_ip.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "app/failure_guard.h"
#include "app/file_operations.h"
#include "app/qt/center_form.h"
#include "app/scenario_in_use.h"
#include "app/ui.h"
#include "build_version.h"
#include "corvessa/owner.h"
#include "input/qt/control_extend.h"
#include "input/qt/ip_support.h"
#include "ui_frm_ip.h"

namespace tallowin {
namespace {

// A stored date text (month/day/year, one or two digits each) as a calendar date.
QDate ParseDate(const QString& text) {
  const QString trimmed = text.trimmed();
  QDate date = QDate::fromString(trimmed, "M/d/yyyy");
  if (!date.isValid()) date = QDate::fromString(trimmed, "MM/dd/yyyy");
  return date;
}

// Digits typed into a masked date box: something the person meant as a date.
bool HasDigits(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

FrmIP::FrmIP(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui_frmIP>()), enter_as_tab_(new EnterAsTab(this)) {
  ui_->setupUi(this);
  ui_->btnFilename->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  ui_->txtHelp->setFixedHeight(ui_->txtHelp->fontMetrics().lineSpacing() * 5 + 12);
  // A field is named for screen readers after the label left of it, without the colon.
  for (QLabel* label : findChildren<QLabel*>()) {
    if (QWidget* field = label->buddy()) {
      field->setAccessibleName(label->text().chopped(1).trimmed());
    }
  }
  QWidget* previous = nullptr;
  for (const IpControl& control : IpControls()) {
    QWidget* widget = findChild<QWidget*>(control.name);
    if (!widget) qFatal("frm_ip.ui has no control %s", control.name);
    controls_.insert(widget, &control);
    switch (control.kind) {
      case IpKind::kText: {
        auto* box = static_cast<QLineEdit*>(widget);
        if (control.max_length > 0) {
          box->setMaxLength(control.max_length);
          box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 48);
        } else {
          box->setFixedWidth(box->fontMetrics().horizontalAdvance("0") * 16);
        }
        // A box whose input takes only numbers refuses the characters no number holds.
        if (TakesOnlyNumbers(control.property)) {
          box->setValidator(new NumberField(box));
          connect(box, &QLineEdit::inputRejected, this, [this] { NumberRefused(); });
        }
        connect(box, &QLineEdit::textChanged, this, [this, box, &control] {
          if (loading_) return;
          if (refusal_shown_) {
            refusal_shown_ = false;
            ui_->txtHelp->setPlainText(control.help);
          }
          TextChg(box, *Scenario().CurrentOwner, control.property);
        });
        break;
      }
      case IpKind::kDate: {
        auto* box = static_cast<QLineEdit*>(widget);
        box->setInputMask("99/99/9999;_");
        box->setFixedWidth(box->fontMetrics().horizontalAdvance("00/00/00000") + 16);
        break;
      }
      case IpKind::kSwitch:
        // Ticking a box while the form loads counts as a click, as a person's click does.
        connect(static_cast<QCheckBox*>(widget), &QCheckBox::toggled, this,
                [this, &control](bool checked) { SwitchClicked(control, checked); });
        break;
      case IpKind::kButton:
      case IpKind::kFrame:
      case IpKind::kOther:
        break;
    }
    // Every field watches its focus and takes Enter as Tab; a button takes Enter as a press.
    if (control.kind == IpKind::kText || control.kind == IpKind::kDate ||
        control.kind == IpKind::kSwitch) {
      widget->installEventFilter(this);
      widget->installEventFilter(enter_as_tab_);
    } else if (control.kind == IpKind::kButton) {
      widget->installEventFilter(this);
    }
    if (control.kind == IpKind::kFrame) continue;
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
  connect(ui_->btnFilename, &QPushButton::clicked, this, &FrmIP::FilenameClicked);
  connect(ui_->btnOK, &QPushButton::clicked, this, &FrmIP::OkClicked);
  // Cancel puts the inputs back as they were when the form opened (done()).
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The form opens at its first control; Enter presses a button only when it has the focus.
  ui_->vsTabIP->setCurrentIndex(0);
  ui_->btnFilename->setFocus();
}

FrmIP::~FrmIP() = default;

QWidget* FrmIP::Widget(const IpControl& control) const {
  return findChild<QWidget*>(control.name);
}

void FrmIP::SwitchClicked(const IpControl& control, bool checked) {
  // The form ticking a box to show a stored switch writes what the switch already holds.
  LetSwitch(*Scenario().CurrentOwner, control.set, control.get, checked);
  // The controls this box turns on or off.
  for (const IpControl& other : IpControls()) {
    for (const EnabledBy& by : other.enabled_by) {
      if (by.box && std::string_view(by.box) == control.name) {
        Widget(other)->setEnabled(checked == by.when_ticked);
      }
    }
  }
}

void FrmIP::LoadForm() {
  corvessa::Owner& owner = *Scenario().CurrentOwner;
  // What Cancel puts back.
  on_open_ = ScenarioInputs(owner);
  // A second line stored longer than can be typed is shown and kept whole.
  ui_->txtLine2->setMaxLength(
      std::max<int>(kLine2Length, QString::fromStdString(owner.Line2()).size()));
  // The form keeps the spread off; a stored scenario that had it on is told so.
  const bool spread = owner.IsUsingMultiYrSpread();
  ui_->lblSpreadOff->setVisible(!owner.IsNew() && owner.IsRollover() && spread);
  loading_ = true;
  for (const IpControl& control : IpControls()) {
    QWidget* widget = Widget(control);
    if (control.kind == IpKind::kText) {
      static_cast<QLineEdit*>(widget)->setText(
          QString::fromStdString(owner.GetProperty(control.property)));
    } else if (control.kind == IpKind::kDate) {
      // Only a valid date is shown, as mm/dd/yyyy; otherwise the box stays empty.
      const QDate date = ParseDate(QString::fromStdString(owner.GetProperty(control.property)));
      if (date.isValid()) static_cast<QLineEdit*>(widget)->setText(date.toString("MM/dd/yyyy"));
    } else if (control.kind == IpKind::kSwitch && (owner.*control.get)()) {
      // A box is only ticked here, never cleared: the enabling of a switch that is off is left
      // as the form was made.
      static_cast<QCheckBox*>(widget)->setChecked(true);
    }
  }
  owner.BeginEdit();
  loading_ = false;
  // Turning a stored spread off changes the figures: the views are told (LetSwitch).
  ui_->chkIsUsingMultiYrSpread->setChecked(false);
  ui_->chkIsUsingMultiYrSpread->hide();
  LetSwitch(owner, &corvessa::Owner::SetIsUsingMultiYrSpread,
            &corvessa::Owner::IsUsingMultiYrSpread, false);
  // The note over the tabs is read whole, however small the form is made.
  KeepWrappedLinesWhole(this);
}

void FrmIP::ShowFilename() {
  const QString file = QString::fromStdString(Scenario().CurrentFile);
  ui_->lblFilename->setText(file);
  // The window is named for the scenario it edits, as the result windows are.
  setWindowTitle(file.isEmpty() ? QString("Inputs") : "Inputs - " + file);
}

bool FrmIP::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* button = qobject_cast<QPushButton*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      button->click();
      return true;
    }
  }
  if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) {
    return QDialog::eventFilter(watched, event);
  }
  // The focus going to a message box and back is no move between the form's fields.
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
    return QDialog::eventFilter(watched, event);
  }
  auto* widget = static_cast<QWidget*>(watched);
  // Let the control take or give up the focus first, then act on it.
  static_cast<QObject*>(widget)->event(event);
  if (event->type() == QEvent::FocusIn) {
    FocusReceived(widget, reason);
  } else {
    FocusLost(widget);
  }
  return true;
}

void FrmIP::FocusReceived(QWidget* widget, Qt::FocusReason reason) {
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    SelectAllText(box);
    // A click places the caret after the focus arrives: select once it has.
    if (reason == Qt::MouseFocusReason) {
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) SelectAllText(box);
      });
    }
  }
  const IpControl* control = controls_.value(widget);
  ui_->txtHelp->setPlainText(control ? control->help : "");
}

bool FrmIP::focusNextPrevChild(bool next) {
  // Qt's own chain skips the fields of the tabs not shown; this one goes on to the next tab.
  std::vector<QWidget*> order;
  for (const IpControl& control : IpControls()) {
    if (control.kind != IpKind::kFrame) order.push_back(Widget(control));
  }
  const QWidget* focus = QApplication::focusWidget();
  auto at = std::find_if(order.begin(), order.end(), [focus](QWidget* w) {
    return w == focus || (focus && w->isAncestorOf(focus));
  });
  // A control hidden with its tab (another tab was chosen) hands the focus on Qt's way.
  if (at == order.end() || !focus->isVisible()) return QDialog::focusNextPrevChild(next);
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t i = at - order.begin();
  for (std::ptrdiff_t step = 1; step < count; ++step) {
    QWidget* candidate = order[static_cast<size_t>((i + (next ? step : count - step)) % count)];
    if (candidate->isHidden() || !candidate->isEnabled()) continue;
    for (int page = 0; page < ui_->vsTabIP->count(); ++page) {
      if (ui_->vsTabIP->widget(page)->isAncestorOf(candidate)) ui_->vsTabIP->setCurrentIndex(page);
    }
    candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

void FrmIP::FocusLost(QWidget* widget) {
  const IpControl* control = controls_.value(widget);
  if (!control) return;
  corvessa::Owner& owner = *Scenario().CurrentOwner;
  auto* box = qobject_cast<QLineEdit*>(widget);
  if (control->kind == IpKind::kText) {
    box->setText(QString::fromStdString(GetPropValue(owner, control->property)));
  } else if (control->kind == IpKind::kDate) {
    // Only a whole, real date is stored; an empty box changes nothing, and a date typed
    // that is none (02/30/1960, or only part of one) is kept in the box and said so.
    if (!ParseDate(box->text()).isValid()) {
      if (HasDigits(box->text())) {
        QTimer::singleShot(0, this, [text = box->displayText().toStdString()] {
          CurrentUi().MessageBox(build_version::kProgramTitle,
                                 text +
                                     " is not a date: this item needs a real date, "
                                     "month/day/year. It was not stored.",
                                 Icon::kNone, Buttons::kOk);
          CurrentUi().Beep();
        });
      }
      return;
    }
    // The same date as stored, shown as mm/dd/yyyy, keeps the form it is stored in.
    Guarded([&] { LetInput(owner, control->property, box->text().toStdString()); },
            [] { ReportFieldFailure(); });
  }
}

void FrmIP::NumberRefused() {
  CurrentUi().Beep();
  refusal_shown_ = true;
  ui_->txtHelp->setPlainText(kNumberRefusedHelp);
}

void FrmIP::done(int result) {
  // A number field's unfinished text goes with the form; Cancel, Escape and the close box
  // put back every input as the form found it, and the views follow.
  Scenario().SetNotANumberYet("");
  if (result == QDialog::Rejected) RestoreInputs(on_open_);
  QDialog::done(result);
}

void FrmIP::OkClicked() {
  const auto editing = Scenario().CurrentOwner;
  // A save that did not happen has said why; the form stays open with the inputs. A scenario
  // read again from its file instead (changed by another program, Reload) is no longer what
  // the form shows: the form closes.
  if (SaveInputs() || Scenario().CurrentOwner != editing) accept();
}

void FrmIP::FilenameClicked() {
  const auto editing = Scenario().CurrentOwner;
  SaveAs();
  if (Scenario().CurrentOwner != editing) return accept();  // read again from its file
  // The save closed the scenario's edit; the form goes on writing into it.
  Scenario().CurrentOwner->BeginEdit();
  ShowFilename();
}

}  // namespace tallowin
