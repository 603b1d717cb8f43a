#include "input/qt/frm_ip.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "build_version.h"
#include "corvessa/owner.h"
#include "input/qt/control_extend.h"
#include "input/qt/ip_support.h"
#include "shared_utility/error_reporter.h"
#include "shell/app_state.h"
#include "shell/error_routes.h"
#include "shell/file_operations.h"
#include "shell/qt/qt_ui.h"

namespace tallowin {
namespace {

// Help text of each control, shown when it receives the focus.
const QHash<QString, QString>& HelpTexts() {
  static const QHash<QString, QString> texts = {
#include "input/qt/frm_ip_help.inc"
  };
  return texts;
}

corvessa::Owner& Scenario() {
  return *App().CurrentOwner;
}

// A stored date text (month/day/year, one or two digits each) as a calendar date.
QDate ParseDate(const QString& text) {
  const QString trimmed = text.trimmed();
  QDate date = QDate::fromString(trimmed, "M/d/yyyy");
  if (!date.isValid()) date = QDate::fromString(trimmed, "MM/dd/yyyy");
  return date;
}

// The label left of a field; the field is named after it for screen readers.
QLabel* FieldLabel(const char* caption, QWidget* field, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(field);
  field->setAccessibleName(QString(caption).chopped(1).trimmed());  // without the colon
  return label;
}

// The focus order: Tab and Enter go through all four tabs in this order.
constexpr const char* kFocusOrder[] = {"btnFilename",
                                       "txtName",
                                       "txtLine2",
                                       "MaskDOB_Owner",
                                       "MaskDOB_Spouse",
                                       "txtCostOfCapital",
                                       "txtROR",
                                       "ChkIsRollover",
                                       "chkIsIRAUsed4RolloverTax",
                                       "chkIsEarlyDistributionPenalty",
                                       "chkIsUsingMultiYrSpread",
                                       "txtRolloverYr",
                                       "txtRolloverAmount",
                                       "txtNondeductibleAmt",
                                       "txtContribAnnualAmt",
                                       "txtStartYr",
                                       "txtStopYr",
                                       "txtRetirementYr",
                                       "chkDistributeFromRoth",
                                       "chkDistYrs",
                                       "txtDistYrs",
                                       "txtDistAmt",
                                       "txtCurrentTaxRate",
                                       "txtRetirementTaxRate",
                                       "txtEstateRate",
                                       "txtDODYr",
                                       "txtBeneficiaryTaxRate",
                                       "btnOK",
                                       "btnCancel",
                                       "txtHelp",
                                       "vsTabIP"};

// The most characters the second line takes when typed; a longer stored line is kept whole.
constexpr int kLine2Length = 38;

// Digits typed into a masked date box: something the person meant as a date.
bool HasDigits(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

FrmIP::FrmIP(QWidget* parent) : QDialog(parent), enter_as_tab_(new EnterAsTab(this)) {
  setObjectName("frmIP");

  // General.
  auto* general = new QWidget;
  btnFilename_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                 "Change or set filename", general);
  btnFilename_->setObjectName("btnFilename");
  btnFilename_->installEventFilter(this);
  connect(btnFilename_, &QPushButton::clicked, this, &FrmIP::FilenameClicked);
  lblFilename_ = new QLabel(general);
  lblFilename_->setObjectName("lblFilename");
  lblFilename_->setAccessibleName("File name");
  lblFilename_->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblFilename_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblFilename_->setMinimumWidth(300);
  auto* txtName = AddTextBox("txtName", "OwnerName", 89);
  auto* txtLine2 = AddTextBox("txtLine2", "Line2", kLine2Length);
  auto* maskOwner = AddDateBox("MaskDOB_Owner", "OwnerDOB");
  auto* maskSpouse = AddDateBox("MaskDOB_Spouse", "SpouseDOB");
  auto* txtCostOfCapital = AddTextBox("txtCostOfCapital", "CostOfCapital");
  {
    auto* grid = new QGridLayout(general);
    grid->addWidget(btnFilename_, 0, 0);
    grid->addWidget(lblFilename_, 0, 1, 1, 2);
    int row = 1;
    const std::pair<const char*, QWidget*> fields[] = {
        {"Name of IRA Owner:", txtName},
        {"Optional Second Line:", txtLine2},
        {"IRA Owner's Birthday:", maskOwner},
        {"Spouse's Birthday:", maskSpouse},
        {"Cost Of Capital (5.5% = 5.5):", txtCostOfCapital},
    };
    for (const auto& [caption, field] : fields) {
      grid->addWidget(FieldLabel(caption, field, general), row, 0, Qt::AlignRight);
      field->setParent(general);
      grid->addWidget(field, row, 1, 1, field == txtName || field == txtLine2 ? 2 : 1);
      ++row;
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
  }

  // Contributions.
  auto* contributions = new QWidget;
  auto* txtROR = AddTextBox("txtROR", "ROR");
  auto* chkIsRollover = AddCheckBox(
      "ChkIsRollover",
      "Check the box if this is a rollover from a Traditional IRA. (Leave this unchecked for "
      "annual contributions.)",
      [](const corvessa::Owner& o) { return o.IsRollover(); },
      [](corvessa::Owner& o, bool v) { o.SetIsRollover(v); });
  auto* fraRollover = new QGroupBox("Rollover Information", contributions);
  fraRollover->setObjectName("fraRollover");
  auto* chkIRA = AddCheckBox(
      "chkIsIRAUsed4RolloverTax", "Pay Rollover Tax Using IRA Funds",
      [](const corvessa::Owner& o) { return o.IsIRAUsed4RolloverTax(); },
      [](corvessa::Owner& o, bool v) { o.SetIsIRAUsed4RolloverTax(v); });
  auto* chkPenalty = AddCheckBox(
      "chkIsEarlyDistributionPenalty", "Check for 10% Early Distribution Penalty",
      [](const corvessa::Owner& o) { return o.IsEarlyDistributionPenalty(); },
      [](corvessa::Owner& o, bool v) { o.SetIsEarlyDistributionPenalty(v); });
  auto* chkSpread = AddCheckBox(
      "chkIsUsingMultiYrSpread", "Pay Rollover Tax In 2011 && 2012.",
      [](const corvessa::Owner& o) { return o.IsUsingMultiYrSpread(); },
      [](corvessa::Owner& o, bool v) { o.SetIsUsingMultiYrSpread(v); });
  auto* txtRolloverYr = AddTextBox("txtRolloverYr", "RolloverYr");
  auto* txtRolloverAmount = AddTextBox("txtRolloverAmount", "RolloverAmount");
  auto* txtNondeductibleAmt =
      AddTextBox("txtNondeductibleAmt", "RolloverOfNonDedIRAInTotalRollover");
  {
    auto* grid = new QGridLayout(fraRollover);
    for (QWidget* box : {static_cast<QWidget*>(chkIRA), static_cast<QWidget*>(chkPenalty),
                         static_cast<QWidget*>(chkSpread)}) {
      box->setParent(fraRollover);
      grid->addWidget(box, grid->rowCount(), 0, 1, 3);
    }
    const std::pair<const char*, QWidget*> fields[] = {
        {"Rollover Year:", txtRolloverYr},
        {"Rollover Amount:", txtRolloverAmount},
        {"Nondeductible IRA included in Rollover Amount:", txtNondeductibleAmt},
    };
    for (const auto& [caption, field] : fields) {
      const int row = grid->rowCount();
      field->setParent(fraRollover);
      grid->addWidget(FieldLabel(caption, field, fraRollover), row, 0, Qt::AlignRight);
      grid->addWidget(field, row, 1);
    }
    grid->setColumnStretch(2, 1);
  }
  auto* fraContribution = new QGroupBox("Contribution Information", contributions);
  fraContribution->setObjectName("fraContribution");
  auto* txtContribAnnualAmt = AddTextBox("txtContribAnnualAmt", "ContribAnnualAmount");
  auto* txtStartYr = AddTextBox("txtStartYr", "ContribStartYr");
  auto* txtStopYr = AddTextBox("txtStopYr", "ContribStopYr");
  {
    auto* grid = new QGridLayout(fraContribution);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Annual Contribution Amount:", txtContribAnnualAmt},
        {"Year That Annual Contributions Start:", txtStartYr},
        {"Year That Annual Contributions Stop:", txtStopYr},
    };
    for (const auto& [caption, field] : fields) {
      const int row = grid->rowCount();
      field->setParent(fraContribution);
      grid->addWidget(FieldLabel(caption, field, fraContribution), row, 0, Qt::AlignRight);
      grid->addWidget(field, row, 1);
    }
    grid->setColumnStretch(2, 1);
  }
  {
    auto* layout = new QVBoxLayout(contributions);
    auto* rorRow = new QHBoxLayout;
    txtROR->setParent(contributions);
    rorRow->addWidget(
        FieldLabel("Rate Of Return On IRA Funds (5.5% = 5.5):", txtROR, contributions));
    rorRow->addWidget(txtROR);
    rorRow->addStretch();
    layout->addLayout(rorRow);
    chkIsRollover->setParent(contributions);
    layout->addWidget(chkIsRollover);
    layout->addWidget(fraRollover);
    layout->addWidget(fraContribution);
    layout->addStretch();
  }

  // Distributions.
  auto* distributions = new QWidget;
  auto* txtRetirementYr = AddTextBox("txtRetirementYr", "RetirementYear");
  auto* chkFromRoth = AddCheckBox(
      "chkDistributeFromRoth", "Make Distributions From Roth",
      [](const corvessa::Owner& o) { return o.IsOwnerGoing2TakeDistFromRoth(); },
      [](corvessa::Owner& o, bool v) { o.SetIsOwnerGoing2TakeDistFromRoth(v); });
  auto* chkDistYrs = AddCheckBox(
      "chkDistYrs",
      "Distribute over a fixed number of years. (Unchecked to distribute funds using fixed "
      "annual after-tax amounts).",
      [](const corvessa::Owner& o) { return o.IsDistMethodFixedYrs(); },
      [](corvessa::Owner& o, bool v) { o.SetIsDistMethodFixedYrs(v); });
  auto* txtDistYrs = AddTextBox("txtDistYrs", "RetirementPayoutYrs");
  auto* txtDistAmt = AddTextBox("txtDistAmt", "RetirementPayoutYearlyDollars");
  {
    auto* grid = new QGridLayout(distributions);
    txtRetirementYr->setParent(distributions);
    grid->addWidget(FieldLabel("First Year Of Retirement:", txtRetirementYr, distributions), 0, 0,
                    Qt::AlignRight);
    grid->addWidget(txtRetirementYr, 0, 1);
    chkFromRoth->setParent(distributions);
    chkDistYrs->setParent(distributions);
    grid->addWidget(chkFromRoth, 1, 0, 1, 3);
    grid->addWidget(chkDistYrs, 2, 0, 1, 3);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Withdraw IRA Funds Over How Many Years:", txtDistYrs},
        {"Annual After-Tax IRA Withdrawal Amount:", txtDistAmt},
    };
    for (const auto& [caption, field] : fields) {
      const int row = grid->rowCount();
      field->setParent(distributions);
      grid->addWidget(FieldLabel(caption, field, distributions), row, 0, Qt::AlignRight);
      grid->addWidget(field, row, 1);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(grid->rowCount(), 1);
  }

  // Tax.
  auto* tax = new QWidget;
  {
    auto* grid = new QGridLayout(tax);
    const std::tuple<const char*, const char*, const char*> fields[] = {
        {"Current Tax Rate (28% = 28):", "txtCurrentTaxRate", "TaxRateCurrent"},
        {"Tax Rate During Retirement (28% = 28):", "txtRetirementTaxRate", "TaxRateInRetirement"},
        {"Rate For Estate Tax (45% = 45):", "txtEstateRate", "TaxRateEstate"},
        {"Year When Estate Tax Is Paid:", "txtDODYr", "EstateTaxYr"},
        {"Beneficiary's Tax Rate(28% = 28):", "txtBeneficiaryTaxRate", "TaxRateBeneficiary"},
    };
    for (const auto& [caption, name, property] : fields) {
      const int row = grid->rowCount();
      QLineEdit* field = AddTextBox(name, property);
      field->setParent(tax);
      grid->addWidget(FieldLabel(caption, field, tax), row, 0, Qt::AlignRight);
      grid->addWidget(field, row, 1);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(grid->rowCount(), 1);
  }

  vsTabIP_ = new QTabWidget(this);
  vsTabIP_->setObjectName("vsTabIP");
  vsTabIP_->setAccessibleName("Inputs");
  const QStringList captions = QString("&General|Co&ntributions|&Distributions|&Tax").split('|');
  QWidget* pages[] = {general, contributions, distributions, tax};
  for (int i = 0; i < 4; ++i) vsTabIP_->addTab(pages[i], captions[i]);

  txtHelp_ = new QPlainTextEdit(this);
  txtHelp_->setObjectName("txtHelp");
  txtHelp_->setAccessibleName("Help");
  txtHelp_->setReadOnly(true);
  txtHelp_->setTabChangesFocus(true);
  txtHelp_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtHelp_->setFixedHeight(txtHelp_->fontMetrics().lineSpacing() * 5 + 12);
  auto* btnOK = new QPushButton("&OK", this);
  btnOK->setObjectName("btnOK");
  auto* btnCancel = new QPushButton("&Cancel", this);
  btnCancel->setObjectName("btnCancel");
  // No default button: Enter in a field moves on, and presses only the button it is on.
  for (QPushButton* button : {btnFilename_, btnOK, btnCancel}) {
    button->setAutoDefault(false);
    button->installEventFilter(this);
  }
  connect(btnOK, &QPushButton::clicked, this, &FrmIP::OkClicked);
  // Cancel keeps what was typed in the scenario and saves nothing.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(txtHelp_, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  bottom->addLayout(buttons);
  lblSpreadOff_ = new QLabel(
      "This scenario was saved with the rollover income spread over 2011 and 2012. The form "
      "turns the spread off: the reports show the whole income in the rollover year.",
      this);
  lblSpreadOff_->setObjectName("lblSpreadOff");
  lblSpreadOff_->setWordWrap(true);
  lblSpreadOff_->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblSpreadOff_->setMargin(4);
  lblSpreadOff_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblSpreadOff_);
  layout->addWidget(vsTabIP_);
  layout->addLayout(bottom);

  for (size_t i = 1; i < std::size(kFocusOrder); ++i) {
    setTabOrder(Control(kFocusOrder[i - 1]), Control(kFocusOrder[i]));
  }
  // The form opens at its first control; Enter presses a button only when it has the focus.
  vsTabIP_->setCurrentIndex(0);
  btnFilename_->setFocus();
}

QWidget* FrmIP::Control(const char* name) const {
  return findChild<QWidget*>(name);
}

QLineEdit* FrmIP::AddTextBox(const char* name, const char* property, int max_length) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  if (max_length > 0) {
    box->setMaxLength(max_length);
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 48);
  } else {
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("0") * 16);
  }
  text_property_.insert(box, property);
  box->installEventFilter(this);
  box->installEventFilter(enter_as_tab_);
  connect(box, &QLineEdit::textChanged, this, [this, box, property = std::string(property)] {
    if (!loading_) TextChg(box, Scenario(), property);
  });
  return box;
}

QLineEdit* FrmIP::AddDateBox(const char* name, const char* property) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setInputMask("99/99/9999;_");
  box->setFixedWidth(box->fontMetrics().horizontalAdvance("00/00/00000") + 16);
  date_property_.insert(box, property);
  box->installEventFilter(this);
  box->installEventFilter(enter_as_tab_);
  return box;
}

QCheckBox* FrmIP::AddCheckBox(const char* name, const char* caption,
                              std::function<bool(const corvessa::Owner&)> get,
                              std::function<void(corvessa::Owner&, bool)> set) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(name);
  box->installEventFilter(this);
  box->installEventFilter(enter_as_tab_);
  switches_.push_back({box, std::move(get), std::move(set)});
  // Ticking a box while the form loads counts as a click, as a person's click does.
  connect(box, &QCheckBox::toggled, this, [this, box](bool checked) {
    for (const Switch& sw : switches_) {
      if (sw.box == box) SwitchClicked(sw, checked);
    }
  });
  return box;
}

void FrmIP::SwitchClicked(const Switch& sw, bool checked) {
  corvessa::Owner& owner = Scenario();
  const bool before = sw.get(owner);
  sw.set(owner, checked);
  if (sw.get(owner) != before) App().InputsSaved = false;
  ApplyEnabling(sw.box, checked);
}

void FrmIP::ApplyEnabling(QCheckBox* box, bool checked) {
  const QString name = box->objectName();
  auto enable = [this](std::initializer_list<const char*> names, bool on) {
    for (const char* n : names) Control(n)->setEnabled(on);
  };
  if (name == "ChkIsRollover") {
    enable({"chkIsIRAUsed4RolloverTax", "chkIsEarlyDistributionPenalty", "txtRolloverYr",
            "txtRolloverAmount", "txtNondeductibleAmt"},
           checked);
    enable({"fraContribution", "txtContribAnnualAmt", "txtStartYr", "txtStopYr"}, !checked);
  } else if (name == "chkIsIRAUsed4RolloverTax") {
    enable({"chkIsEarlyDistributionPenalty"}, checked);
  } else if (name == "chkDistYrs") {
    enable({"txtDistYrs"}, checked);
    enable({"txtDistAmt"}, !checked);
  }
}

void FrmIP::LoadForm() {
  corvessa::Owner& owner = Scenario();
  loading_ = true;
  auto fill = [this, &owner](const char* name) {
    auto* box = static_cast<QLineEdit*>(Control(name));
    box->setText(QString::fromStdString(owner.GetProperty(text_property_.value(box))));
  };
  auto fill_date = [this, &owner](const char* name) {
    auto* box = static_cast<QLineEdit*>(Control(name));
    const QDate date =
        ParseDate(QString::fromStdString(owner.GetProperty(date_property_.value(box))));
    if (date.isValid()) box->setText(date.toString("MM/dd/yyyy"));
  };
  auto tick = [this](const char* name, bool on) {
    if (on) static_cast<QCheckBox*>(Control(name))->setChecked(true);
  };
  fill("txtName");
  // A second line stored longer than can be typed is shown and kept whole.
  auto* line2 = static_cast<QLineEdit*>(Control("txtLine2"));
  line2->setMaxLength(std::max<int>(kLine2Length, QString::fromStdString(owner.Line2()).size()));
  fill("txtLine2");
  fill_date("MaskDOB_Owner");
  fill_date("MaskDOB_Spouse");
  fill("txtCostOfCapital");
  fill("txtROR");
  tick("ChkIsRollover", owner.IsRollover());
  tick("chkDistributeFromRoth", owner.IsOwnerGoing2TakeDistFromRoth());
  tick("chkIsIRAUsed4RolloverTax", owner.IsIRAUsed4RolloverTax());
  tick("chkIsEarlyDistributionPenalty", owner.IsEarlyDistributionPenalty());
  // The form keeps the spread off; a stored scenario that had it on is told so.
  lblSpreadOff_->setVisible(!owner.IsNew() && owner.IsRollover() && owner.IsUsingMultiYrSpread());
  owner.SetIsUsingMultiYrSpread(false);
  tick("chkIsUsingMultiYrSpread", owner.IsUsingMultiYrSpread());
  for (const char* name : {"txtRolloverYr", "txtRolloverAmount", "txtNondeductibleAmt",
                           "txtContribAnnualAmt", "txtStartYr", "txtStopYr", "txtRetirementYr"}) {
    fill(name);
  }
  tick("chkDistYrs", owner.IsDistMethodFixedYrs());
  for (const char* name : {"txtDistYrs", "txtDistAmt", "txtCurrentTaxRate", "txtRetirementTaxRate",
                           "txtEstateRate", "txtDODYr", "txtBeneficiaryTaxRate"}) {
    fill(name);
  }
  loading_ = false;
  owner.BeginEdit();
}

void FrmIP::ShowFilename() {
  lblFilename_->setText(QString::fromStdString(App().CurrentFile));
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
  auto* control = static_cast<QWidget*>(watched);
  // Let the control take or give up the focus first, then act on it.
  static_cast<QObject*>(control)->event(event);
  if (event->type() == QEvent::FocusIn) {
    FocusReceived(control, reason);
  } else {
    FocusLost(control);
  }
  return true;
}

void FrmIP::FocusReceived(QWidget* control, Qt::FocusReason reason) {
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    SelectAllText(box);
    // A click places the caret after the focus arrives: select once it has.
    if (reason == Qt::MouseFocusReason) {
      QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) SelectAllText(box);
      });
    }
  }
  txtHelp_->setPlainText(HelpTexts().value(control->objectName()));
}

bool FrmIP::focusNextPrevChild(bool next) {
  // Qt's own chain skips the fields of the tabs not shown; this one goes on to the next tab.
  std::vector<QWidget*> order;
  for (const char* name : kFocusOrder) order.push_back(Control(name));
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
    for (int page = 0; page < vsTabIP_->count(); ++page) {
      if (vsTabIP_->widget(page)->isAncestorOf(candidate)) vsTabIP_->setCurrentIndex(page);
    }
    candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

void FrmIP::FocusLost(QWidget* control) {
  corvessa::Owner& owner = Scenario();
  if (text_property_.contains(control)) {
    auto* box = static_cast<QLineEdit*>(control);
    box->setText(QString::fromStdString(GetPropValue(owner, text_property_.value(control))));
  } else if (date_property_.contains(control)) {
    // Only a whole, real date is stored; an empty box changes nothing, and a date typed
    // that is none (02/30/1960, or only part of one) is kept in the box and said so.
    auto* box = static_cast<QLineEdit*>(control);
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
    const std::string& property = date_property_.value(control);
    try {
      const std::string before = owner.GetProperty(property);
      owner.LetProperty(property, box->text().toStdString());
      if (owner.GetProperty(property) != before) App().InputsSaved = false;
    } catch (const ProgramExit&) {
      throw;
    } catch (...) {
      ReportFieldFailure();
    }
  }
}

void FrmIP::OkClicked() {
  // A save that did not happen has said why; the form stays open with the inputs.
  if (GetInputs()) accept();
}

void FrmIP::FilenameClicked() {
  SaveAs();
  // The save closed the scenario's edit; the form goes on writing into it.
  Scenario().BeginEdit();
  ShowFilename();
}

}  // namespace tallowin
