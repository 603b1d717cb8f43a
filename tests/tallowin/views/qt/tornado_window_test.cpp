// The What Matters Most window: its bars against the library's tornado, the hover read-out,
// the inputs that flip the verdict, refused steps, a long calculation cancelled or closed,
// and Save Image.
#include "views/qt/tornado_window.h"

#include <sys/stat.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>
#include <filesystem>

#include "corvessa/money.h"
#include "reports/saved_file.h"
#include "views/qt/tornado_widget.h"
#include "views/qt/verdict.h"
#include "views/qt/what_if_labels.h"
#include "what_if_window_test_support.h"
#include "window_test_support.h"

using namespace tallowin;
using corvessa::TornadoBar;
using test::ScenarioState;

namespace {

// The example scenario every test here opens except the long-running one; test::LoadScenario puts
// the source directory in front of this path.
constexpr const char* kExample = "examples/rollover_ira_funds_penalty.qvl";

// Expected amounts are formatted with the library's own DollarForm, so the strings built here
// follow any change in how money is written.
QString Money(corvessa::Currency amount) {
  return QString::fromStdString(corvessa::DollarForm(amount));
}

}  // namespace

// Each private slot is one QTest case, run in declaration order, and each builds its own scenario
// and window, so no state carries from one case to the next.
class TornadoWindowTest : public QObject {
  Q_OBJECT
 private slots:

  // The bars are the library's, largest first, each labelled with its input and value; the
  // mouse over a bar reads out both moves; the scenario is left as it was.
  void barsFollowTheLibrary() {
    auto scenario = test::LoadScenario(kExample);
    // Calculated before the snapshot so that the state recorded holds the result objects; the
    // window must leave those same objects in place.
    scenario->Calculate();
    const ScenarioState before(*scenario);
    // The window starts calculating as soon as it is built, so every test waits for it before
    // reading results.
    TornadoWindow window(*scenario, {}, "");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(test::WaitForCalculation(window));
    // ScenarioState compares result objects by address, so recalculating the scenario in place
    // would fail this even with equal figures.
    QCOMPARE(ScenarioState(*scenario), before);
    const corvessa::Tornado library = corvessa::RunTornado(*scenario);
    const auto shown = window.Result();
    // An incomplete result is what Cancel leaves behind, as in cancelAndClose.
    QVERIFY(shown && shown->complete);
    QCOMPARE(shown->bars.size(), library.bars.size());
    QVERIFY(window.BaseText().contains(Money(library.base.roth_npv)));
    QVERIFY(window.BaseText().endsWith(VerdictSentence(library.base.difference)));
    TornadoWidget* chart = window.chart();
    for (int i = 0; i < static_cast<int>(library.bars.size()); ++i) {
      const TornadoBar& bar = library.bars[static_cast<size_t>(i)];
      QCOMPARE(shown->bars[static_cast<size_t>(i)].input, bar.input);
      QCOMPARE(shown->bars[static_cast<size_t>(i)].down.change, bar.down.change);
      QCOMPARE(shown->bars[static_cast<size_t>(i)].up.change, bar.up.change);
      QCOMPARE(chart->BarLabel(i),
               InputCaption(*bar.input) + " (" + PresentedValueLabel(*bar.input, bar.value) + ")");
      // The longer bar's end lies further from zero.
      const QRectF down = chart->BarRect(i, false);
      const QRectF up = chart->BarRect(i, true);
      // Squaring compares sizes without sign: a change of -300 down against +200 up gives 90000 >
      // 40000, so the down bar is wider.
      QCOMPARE(down.width() > up.width(), bar.down.change.raw() * bar.down.change.raw() >
                                              bar.up.change.raw() * bar.up.change.raw());
      // The event goes straight to the chart, so the hovered bar follows the up bar's centre
      // regardless of the real cursor.
      test::MoveMouse(chart, up.center());
      QCOMPARE(chart->HoveredBar(), i);
      QCOMPARE(chart->Readout(),
               QStringList({
                   InputCaption(*bar.input) + ": " + PresentedValueLabel(*bar.input, bar.value) +
                       " in this scenario",
                   "Moved down to " + PresentedValueLabel(*bar.input, bar.down.value) +
                       ": Roth minus regular " + Money(bar.down.result.difference) + " (change " +
                       Money(bar.down.change) + ").",
                   "Moved up to " + PresentedValueLabel(*bar.input, bar.up.value) +
                       ": Roth minus regular " + Money(bar.up.result.difference) + " (change " +
                       Money(bar.up.change) + ").",
               }));
    }
    // A fixed string pins the caption and percent format, which the helper-built labels above
    // would follow silently.
    QCOMPARE(chart->BarLabel(1), QString("Rate of return on IRA funds (7%)"));
    // Hovering and reading out leave the scenario untouched too.
    QCOMPARE(ScenarioState(*scenario), before);
  }

  // Larger steps: the moves that flip the verdict are the library's, marked and named.
  void flipsAreMarked() {
    auto scenario = test::LoadScenario(kExample);
    TornadoWindow window(*scenario, {}, "");
    QVERIFY(test::WaitForCalculation(window));
    // The first step is written as 12 in the rate field, so 1200 is shown divided by 100; the same
    // steps go to the library below.
    const corvessa::TornadoSteps steps{1200, 5000, 10};
    window.SetSteps(steps);
    QCOMPARE(window.findChild<QLineEdit*>("txtRateStep")->text(), QString("12"));
    // Calculate returns true only when the typed steps are accepted and a run starts.
    QVERIFY(window.Calculate());
    QVERIFY(test::WaitForCalculation(window));
    const corvessa::Tornado library = corvessa::RunTornado(*scenario, steps);
    QStringList flips;
    for (const TornadoBar& bar : library.bars) {
      if (bar.Flips()) flips << InputCaption(*bar.input);
    }
    // Keeps the check below from passing with an empty list: these steps must flip at least one
    // verdict.
    QVERIFY(flips.contains("Retirement tax rate"));
    QVERIFY(window.chart()->Summary().contains("Moves that flip the verdict: " + flips.join(", ") +
                                               "."));
    // The window's bars are in the library's order, and the check above ensures one of them flips.
    const auto flipping = std::find_if(window.Result()->bars.begin(), window.Result()->bars.end(),
                                       [](const TornadoBar& bar) { return bar.Flips(); });
    // Hovering is set by index here, without a mouse event.
    window.chart()->SetHoveredBar(static_cast<int>(flipping - window.Result()->bars.begin()));
    QVERIFY(window.chart()->Readout().join('\n').contains("; flips the verdict."));
    QVERIFY(window.chart()->accessibleDescription().contains("; flips the verdict."));
  }

  // Each refused text leaves a message in the run bar and starts nothing; "-1" is checked as a
  // rate step of -100, and its message comes from the library's own check.
  void refusedSteps() {
    auto scenario = test::LoadScenario(kExample);
    TornadoWindow window(*scenario, {}, "");
    QVERIFY(test::WaitForCalculation(window));
    const std::pair<const char*, QString> cases[] = {
        {"abc", "Each step needs a number."},
        {"-1", QString::fromStdString(*corvessa::CheckTornadoSteps({-100, 2000, 5}))}};
    for (const auto& [text, message] : cases) {
      window.findChild<QLineEdit*>("txtRateStep")->setText(text);
      QVERIFY(!window.Calculate());
      QCOMPARE(window.runBar()->Message(), message);
      QVERIFY(!window.Running());
    }
  }

  // A long calculation: Cancel keeps what was done; closing the window while it runs is
  // safe.
  void cancelAndClose() {
    // The long scenario keeps the calculation running right after construction.
    auto scenario = test::LoadScenario(test::kLongScenario);
    TornadoWindow window(*scenario, {}, "");
    QVERIFY(window.Running());
    QTest::mouseClick(window.runBar()->cancel(), Qt::LeftButton);
    QVERIFY(test::WaitForCalculation(window));
    // Cancel keeps the partial result and enables Calculate again.
    QVERIFY(!window.Result()->complete);
    QVERIFY(window.runBar()->calculate()->isEnabled());

    // The test does not own this window; the QPointer turns null once the window is deleted, and
    // QTRY_VERIFY runs the event loop until then.
    QPointer<TornadoWindow> closing(OpenTornadoWindow(*scenario, {}, "", nullptr));
    QVERIFY(closing->Running());
    closing->close();
    QTRY_VERIFY(closing.isNull());
  }

  // Made as small as it goes, the window shows its steps, the run bar's sentence and the
  // verdict line whole (the chart under them scrolls), and fits a 1366 x 768 screen.
  void smallestWindowShowsEverything() {
    auto scenario = test::LoadScenario(kExample);
    TornadoWindow window(*scenario, {}, "");
    window.show();
    QVERIFY(test::WaitForCalculation(window));
    // The returned list names whatever is cut off at the smallest size; on failure it is printed.
    const QStringList squeezed = test::SqueezedAtSmallest(window);
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join("; ")));
    auto* verdict = window.findChild<QLabel*>("lblBase");
    // The verdict label is at least as tall as its wrapped text needs at its current width.
    QVERIFY(verdict->height() >= verdict->heightForWidth(verdict->width()));
  }

  void saveImage() {
    // The scripted dialogs stay in force, and their temporary folder exists, until the end of this
    // test.
    test::ScriptedDialogs dialogs;
    auto scenario = test::LoadScenario(kExample);
    TornadoWindow window(*scenario, {}, dialogs.Path("lee.qvl"));
    QVERIFY(test::WaitForCalculation(window));
    // The file names are answered in turn: the first save succeeds, and the second goes into a
    // folder that does not exist.
    dialogs.ui.file_names = {dialogs.Path("lee-what-matters-most.png"),
                             dialogs.Path("none/chart.png")};
    window.findChild<QAction*>("mnuTornadoSaveImage")->trigger();
    // The save dialog opens in the folder of the scenario path given to the window.
    QCOMPARE(dialogs.ui.dialog_folders.back(), dialogs.folder.path().toStdString());
    const QImage saved(QString::fromStdString(dialogs.Path("lee-what-matters-most.png")), "PNG");
    QCOMPARE(saved.size(), window.Image().size());
    QVERIFY(dialogs.ui.messages.empty());
    QCOMPARE(
        window.statusBar()->currentMessage().toStdString(),
        "Saved the chart as " + dialogs.Path("lee-what-matters-most.png") + ": " +
            std::to_string(saved.width()) + " \u00d7 " + std::to_string(saved.height()) +
            " pixels, " +
            FileSizeText(std::filesystem::file_size(dialogs.Path("lee-what-matters-most.png"))) +
            ".");
    // A row picked and read out: not in the picture saved.
    window.findChild<TornadoWidget*>()->SetHoveredBar(1);
    // The format is converted because the PNG read back may differ in format from the rendered
    // image; equal pixels show the hover read-out is left out.
    QCOMPARE(window.Image().convertToFormat(saved.format()), saved);
    // The failed save reports a single message and creates no folder.
    window.SaveImage();
    QCOMPARE(dialogs.ui.messages.size(), size_t{1});
    QCOMPARE(dialogs.ui.messages[0].title, std::string("Save Image"));
    QVERIFY(!std::filesystem::exists(dialogs.Path("none")));
  }
};

// The class is declared in this .cpp with Q_OBJECT, so the moc output is included here.
QTEST_MAIN(TornadoWindowTest)
#include "tornado_window_test.moc"
