/*
 * Keeps a dashboard in step with the open scenario: a welcome page with recent files when none is
 * open, otherwise a scrolling page with the verdict, four amounts, the break-even sentence, a
 * cumulative chart and what the verdict hinges on. Edits restart a short timer and a replaced
 * scenario updates at once; UpdateNow copies the inputs and hands them to a worker, whose figures
 * come back on its thread and are queued to Arrived on the widget's. Only the latest request's
 * figures, with no edit pending, are shown; the rest are counted as dropped. The figures last
 * shown are what Copy takes.
 */
#include "views/qt/dashboard_widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/calendar.h"
#include "app/qt/scenario_signals.h"
#include "app/scenario_in_use.h"
#include "app/settings.h"
#include "corvessa/what_if.h"
#include "views/qt/chart_widget.h"
#include "views/qt/plot_support.h"

namespace tallowin {
namespace {

// The pause after an edit before new figures are asked for; SetDelay changes it.
constexpr int kEditDelayMilliseconds = 150;

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

// The dotted frame in the theme's highlight colour round a part that has the focus.
void DrawFocusFrame(QWidget* part) {
  // Only the part with the focus is framed; the rectangle is drawn one pixel in from the right and
  // bottom so a one-pixel pen stays inside the widget.
  if (!part->hasFocus()) return;
  QPainter painter(part);
  painter.setPen(QPen(part->palette().color(QPalette::Highlight), 1, Qt::DotLine));
  painter.drawRect(part->rect().adjusted(0, 0, -1, -1));
}

// A part of the dashboard: a stop of Tab, framed while it has the focus, so that it can be
// read out and copied from the keyboard.
template <class Base>
class FocusPart : public Base {
 public:
  // TabFocus: reached by Tab but not by a click, so clicking a figure leaves the focus where it
  // was.
  FocusPart() { this->setFocusPolicy(Qt::TabFocus); }

 protected:
  // The base draws first and the frame goes over it.
  void paintEvent(QPaintEvent* event) override {
    Base::paintEvent(event);
    DrawFocusFrame(this);
  }
  // A repaint on each change of focus makes the frame appear and go.
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    this->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    Base::focusOutEvent(event);
    this->update();
  }
};

}  // namespace

DashboardWidget::DashboardWidget(QWidget* parent, DashboardWorker::Calculate calculate)
    : QWidget(parent) {
  setObjectName("dashboard");
  setAccessibleName("Dashboard");
  // With no calculation given, the figures are worked for the system's current year; a caller can
  // put another calculation in its place.
  if (!calculate) {
    calculate = [](corvessa::Owner& preview, const corvessa::WhatIfRun& run) {
      return CalculateDashboard(preview, SystemYear(), run);
    };
  }
  // The figures come back on the worker's thread and are handed to the window's.
  worker_ = std::make_unique<DashboardWorker>(
      std::move(calculate),
      [this](uint64_t request, std::shared_ptr<const DashboardFigures> figures) {
        // The figures are carried on to Arrived in the widget's thread, with the widget as the
        // call's context, so nothing of the widget is touched from the worker's thread.
        QMetaObject::invokeMethod(
            this, [this, request, figures] { Arrived(request, figures); }, Qt::QueuedConnection);
      });

  delay_ = new QTimer(this);
  // Single-shot, and each edit restarts it, so a run of edits ends in one UpdateNow once they
  // pause.
  delay_->setSingleShot(true);
  delay_->setInterval(kEditDelayMilliseconds);
  connect(delay_, &QTimer::timeout, this, &DashboardWidget::UpdateNow);

  // Page 0 is the welcome page and page 1 the scroll area with the figures, the indices UpdateNow
  // and CurrentPage use.
  pages_ = new QStackedWidget(this);
  pages_->addWidget(MakeWelcomePage());
  scroll_ = new QScrollArea(pages_);
  scroll_->setObjectName("dashboardScroll");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The scroll area takes no focus itself, so Tab goes straight to the parts inside it.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidget(MakeFiguresPage());
  pages_->addWidget(scroll_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages_);

  auto* copy = new QAction("&Copy", this);
  copy->setObjectName("actDashboardCopy");
  copy->setShortcut(QKeySequence::Copy);
  // Ctrl+C answers wherever the focus is inside the dashboard, and the same action is the whole
  // right-click menu.
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &DashboardWidget::Copy);
  addAction(copy);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* watcher = new ScenarioWatcher(this);
  // An edit waits for the typing to pause; a replaced scenario is shown at once.
  connect(watcher, &ScenarioWatcher::edited, this, [this] { Changed(false); });
  connect(watcher, &ScenarioWatcher::replaced, this, [this] { Changed(true); });

  RefreshRecentFiles();
  // Shows the right page at the start and, with a scenario open, asks for the first figures.
  UpdateNow();
}

DashboardWidget::~DashboardWidget() {
  // The worker goes first: no figures are handed on once the widget is being taken apart.
  worker_.reset();
}

QLabel* DashboardWidget::MakePart(const char* name, const QString& accessible_name, bool wrap) {
  // Plain text, so the figures and file names it shows are never read as markup.
  auto* label = new FocusPart<QLabel>;
  label->setObjectName(name);
  label->setAccessibleName(accessible_name);
  label->setWordWrap(wrap);
  label->setTextFormat(Qt::PlainText);
  label->setMargin(3);
  return label;
}

QWidget* DashboardWidget::MakeWelcomePage() {
  auto* page = new QWidget;
  page->setObjectName("dashboardWelcome");
  auto* layout = new QVBoxLayout(page);
  auto* title = new QLabel("No scenario is open.", page);
  title->setObjectName("lblDashWelcome");
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  title->setFont(big);
  auto* hint = new QLabel(
      "Start a new scenario or open a scenario file: the verdict, the break-even tax rate and "
      "what the verdict hinges on appear here, and follow every change of the inputs.",
      page);
  hint->setObjectName("lblDashWelcomeHint");
  hint->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  auto* new_button = new QPushButton("&New Scenario", page);
  new_button->setObjectName("btnDashNew");
  connect(new_button, &QPushButton::clicked, this, &DashboardWidget::newRequested);
  auto* open_button = new QPushButton("O&pen a Scenario File...", page);
  open_button->setObjectName("btnDashOpen");
  connect(open_button, &QPushButton::clicked, this, &DashboardWidget::openRequested);
  buttons->addWidget(new_button);
  buttons->addWidget(open_button);
  buttons->addStretch(1);
  recent_title_ = new QLabel("Recent scenario files:", page);
  recent_title_->setObjectName("lblDashRecent");
  layout->addWidget(title);
  layout->addWidget(hint);
  layout->addLayout(buttons);
  layout->addSpacing(12);
  layout->addWidget(recent_title_);
  // Five buttons whose texts RefreshRecentFiles sets; each asks for its file by its number, 1 to
  // 5.
  for (int n = 1; n <= 5; ++n) {
    auto* button = new QPushButton(page);
    button->setObjectName(QString("btnDashRecent%1").arg(n));
    button->setFlat(true);
    button->setStyleSheet("text-align: left;");
    connect(button, &QPushButton::clicked, this, [this, n] { emit recentRequested(n); });
    layout->addWidget(button);
    recent_.push_back(button);
  }
  layout->addStretch(1);
  return page;
}

QWidget* DashboardWidget::MakeFiguresPage() {
  auto* page = new QWidget;
  page->setObjectName("dashboardFigures");
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  scenario_ = MakePart("lblDashScenario", "Scenario");
  status_ = MakePart("lblDashStatus", "Update status", false);
  status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  top->addWidget(scenario_, 1);
  top->addWidget(status_);
  layout->addLayout(top);

  figures_box_ = new QWidget(page);
  figures_box_->setObjectName("dashboardFiguresBox");
  auto* figures = new QVBoxLayout(figures_box_);
  figures->setContentsMargins(0, 0, 0, 0);
  verdict_ = MakePart("lblDashVerdict", "Verdict");
  QFont big = verdict_->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);
  verdict_->setFont(big);
  // The four figures in a table of plain labels (rich text would cost each update a document
  // layout), one part for Tab and the screen reader.
  numbers_ = new FocusPart<QWidget>;
  numbers_->setObjectName("dashNumbers");
  numbers_->setAccessibleName("Net present values and total cash flows");
  auto* table = new QGridLayout(numbers_);
  table->setContentsMargins(3, 3, 3, 3);
  table->setHorizontalSpacing(18);
  const char* headings[] = {"Net present value", "Total cash flow"};
  for (int column = 0; column < 2; ++column) {
    auto* heading = new QLabel(headings[column], numbers_);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    table->addWidget(heading, 0, column + 1, Qt::AlignRight);
  }
  const char* rows[] = {"Roth IRA", "Regular IRA"};
  for (int row = 0; row < 2; ++row) {
    table->addWidget(new QLabel(rows[row], numbers_), row + 1, 0);
    for (int column = 0; column < 2; ++column) {
      auto* figure = new QLabel(numbers_);
      figure->setObjectName(
          QString("lblDash%1%2")
              .arg(row == 0 ? "Roth" : "Regular", column == 0 ? "Npv" : "Cashflow"));
      table->addWidget(figure, row + 1, column + 1, Qt::AlignRight);
      // Row by row: Roth NPV, Roth cash flow, regular NPV, regular cash flow, the order
      // ShowFigures fills them in; regular cash flow, row 1 and column 1, lands at index 3.
      amounts_[static_cast<size_t>(row * 2 + column)] = figure;
    }
  }
  // Column 3 holds nothing and takes the spare width, keeping the amounts next to their headings.
  table->setColumnStretch(3, 1);
  break_even_ = MakePart("lblDashBreakEven", "Break-even tax rate in retirement");
  // The chart starts with no years and the cumulative series alone until the first figures replace
  // its data.
  ChartData empty;
  empty.cumulative_pv_only = true;
  chart_ = new ChartWidget(std::move(empty), figures_box_);
  chart_->setObjectName("dashChart");
  chart_->setAccessibleName("Cumulative discounted net cash flow chart");
  // The chart is a stop of Tab, where its arrow keys pick a year.
  chart_->setFocusPolicy(Qt::TabFocus);
  hinges_title_ = MakePart("lblDashHingesTitle", "What the verdict hinges on most");
  QFont bold = hinges_title_->font();
  bold.setBold(true);
  hinges_title_->setFont(bold);
  hinges_title_->setText(
      "What the verdict hinges on most (each input moved as What Matters "
      "Most moves it):");
  figures->addWidget(verdict_);
  figures->addWidget(numbers_);
  figures->addWidget(break_even_);
  figures->addWidget(chart_, 1);
  figures->addWidget(hinges_title_);
  for (size_t i = 0; i < kDashboardHinges; ++i) {
    QLabel* hinge =
        MakePart(QString("lblDashHinge%1").arg(i + 1).toLatin1().constData(),
                 QString("What the verdict hinges on, %1 of %2").arg(i + 1).arg(kDashboardHinges));
    figures->addWidget(hinge);
    hinges_.push_back(hinge);
  }
  layout->addWidget(figures_box_, 1);

  failure_ = MakePart("lblDashFailure", "Why there are no figures");
  layout->addWidget(failure_);
  notes_ = MakePart("lblDashNotes", "Notes on the inputs");
  layout->addWidget(notes_);
  layout->addStretch(0);

  // Tab goes through the parts from the top down.
  QWidget* order[] = {scenario_, status_, verdict_, numbers_, break_even_, chart_, hinges_title_};
  // Each part is chained after the one before it, then the hinge lines, the failure and the notes.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  QWidget* previous = hinges_title_;
  for (QLabel* hinge : hinges_) {
    setTabOrder(previous, hinge);
    previous = hinge;
  }
  setTabOrder(previous, failure_);
  setTabOrder(failure_, notes_);
  // Hidden until ShowFigures has a failure or notes to show.
  failure_->hide();
  notes_->hide();
  return page;
}

void DashboardWidget::SetDelay(int milliseconds) {
  delay_->setInterval(milliseconds);
}

DashboardWidget::Page DashboardWidget::CurrentPage() const {
  return pages_->currentIndex() == 0 ? Page::kWelcome : Page::kFigures;
}

void DashboardWidget::RefreshRecentFiles() {
  const auto& files = ProgramSettings().MRUFiles;
  bool any = false;
  for (size_t i = 0; i < recent_.size(); ++i) {
    const QString file = FromStd(files[i]);
    // The ampersand makes each button's number, 1 to 5, its access key.
    recent_[i]->setText(QString("&%1 %2").arg(i + 1).arg(file));
    recent_[i]->setAccessibleName("Recent scenario file " + file);
    // An empty entry hides its button; with every entry empty the title goes too.
    recent_[i]->setVisible(!file.isEmpty());
    any = any || !file.isEmpty();
  }
  recent_title_->setVisible(any);
}

void DashboardWidget::ShowScenarioName() {
  const std::string& file = Scenario().CurrentFile;
  scenario_->setText(file.empty() ? QString("Scenario not saved yet")
                                  : "Scenario: " + FromStd(file));
}

void DashboardWidget::Changed(bool replaced) {
  SetUpdating(true);
  // A replaced scenario is shown at once; edits wait for the typing to pause.
  if (replaced) {
    // The timer is stopped so a pending edit update does not run again after this one.
    delay_->stop();
    UpdateNow();
  } else {
    delay_->start();
  }
}

void DashboardWidget::UpdateNow() {
  // Stopped here as well, for calls from outside and from the timeout alike.
  delay_->stop();
  const ScenarioInUse& scenario = Scenario();
  // No scenario: the welcome page, and nothing counted as pending.
  if (!scenario.IsOpen()) {
    pages_->setCurrentIndex(0);
    SetUpdating(false);
    return;
  }
  pages_->setCurrentIndex(1);
  ShowScenarioName();
  // An open scenario without an owner leaves the page and the status as they are.
  if (!scenario.CurrentOwner) return;
  // A field typed into holds no number yet: said at once, and an update on its way is not
  // shown.
  if (!scenario.NotANumberYet().empty()) {
    latest_ = 0;
    // Kept like any other figures, so Copy gives the message that is shown.
    figures_ =
        std::make_shared<const DashboardFigures>(NotANumberYetFigures(scenario.NotANumberYet()));
    ShowFigures(*figures_);
    SetUpdating(false);
    emit updated();
    return;
  }
  // The number of this request becomes latest_, so the figures of any request made before it no
  // longer match.
  SetUpdating(true);
  // A copy of the inputs as they stand now, made here: the worker shares nothing with the
  // scenario the form goes on writing into.
  latest_ = worker_->Request(corvessa::PreviewCopy(*scenario.CurrentOwner));
}

void DashboardWidget::Arrived(uint64_t request, std::shared_ptr<const DashboardFigures> figures) {
  // Figures of older inputs are never shown: a newer update is on its way, or the inputs
  // changed since this one was asked for and the newer update waits for the typing to pause.
  if (request != latest_ || delay_->isActive()) {
    ++dropped_;
    return;
  }
  figures_ = std::move(figures);
  ShowFigures(*figures_);
  SetUpdating(false);
  emit updated();
}

void DashboardWidget::ShowFigures(const DashboardFigures& figures) {
  const bool failed = figures.Failed();
  // A failure hides the whole figures box and shows its reason alone; the notes below are set
  // either way.
  figures_box_->setVisible(!failed);
  failure_->setVisible(failed);
  if (failed) {
    failure_->setText(FromStd(FailureText(figures)));
  } else {
    verdict_->setText(FromStd(figures.verdict));
    const corvessa::Currency amounts[] = {figures.roth_npv, figures.roth_cashflow,
                                          figures.regular_npv, figures.regular_cashflow};
    for (size_t i = 0; i < std::size(amounts); ++i) amounts_[i]->setText(MoneyText(amounts[i]));
    numbers_->setAccessibleDescription(
        QString("Roth IRA NPV %1, total cash flow %2; regular IRA NPV %3, total cash flow %4")
            .arg(MoneyText(figures.roth_npv), MoneyText(figures.roth_cashflow),
                 MoneyText(figures.regular_npv), MoneyText(figures.regular_cashflow)));
    break_even_->setText(FromStd(figures.break_even));
    chart_->SetData(figures.chart);
    chart_->SetBreakEvenSentence(FromStd(figures.break_even));
    // The title shows when there are hinges, or when nothing moves the verdict and the first line
    // says so.
    hinges_title_->setVisible(!figures.hinges.empty() || figures.nothing_moves);
    for (size_t i = 0; i < hinges_.size(); ++i) {
      const bool shown = i < figures.hinges.size();
      // Labels past the figures' hinges get empty text and are hidden, so a shorter list leaves no
      // old lines behind.
      QString text = shown ? "\u2022 " + FromStd(figures.hinges[i].Line()) : QString();
      // Nothing moving puts its message on the first line in place of any hinge there.
      if (i == 0 && figures.nothing_moves) text = kNothingMoves;
      hinges_[i]->setVisible(!text.isEmpty());
      hinges_[i]->setText(text);
    }
  }
  QStringList notes;
  for (const std::string& note : figures.notes) notes << "Note: " + FromStd(note);
  notes_->setText(notes.join('\n'));
  // The notes part goes when there are no notes, so an empty label takes no room.
  notes_->setVisible(!notes.isEmpty());
}

void DashboardWidget::SetUpdating(bool updating) {
  // Both the flag and the status text follow the same call.
  updating_ = updating;
  status_->setText(updating ? "Updating..." : "Up to date");
}

QString DashboardWidget::Text() const {
  // Before any figures the text is empty, and Copy then leaves the clipboard as it was.
  if (!figures_) return {};
  QStringList lines;
  for (const std::string& line : DashboardLines(*figures_)) lines << FromStd(line);
  return lines.join('\n');
}

void DashboardWidget::Copy() {
  const QString text = Text();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

}  // namespace tallowin
