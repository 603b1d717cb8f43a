// The report windows: the report choice dialog, one viewer per report, the viewer's print
// button, and a real print to a PDF file read back with pdftotext.
#include "reports/qt/report_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/settings.h"
#include "app/window_hooks.h"
#include "reports/printer_pages.h"
#include "reports/qt/dlg_rpt_choices.h"
#include "reports/qt/frm_report_form.h"
#include "reports/qt/qt_printer.h"
#include "reports/recording_printer.h"
#include "reports/run_reports.h"
#include "shell/qt/frm_main.h"
#include "window_test_support.h"

namespace tallowin {
namespace {

// A 60-year scenario: 2010 to 2069.
void UseSixtyYearScenario(test::Program& program) {
  auto owner = std::make_shared<corvessa::Owner>();
  owner->BeginEdit();
  const std::pair<const char*, const char*> inputs[] = {
      {"OwnerName", "Pat Owner"},    {"Line2", "Sixty years"},     {"OwnerDOB", "6/15/1950"},
      {"SpouseDOB", "2/29/1952"},    {"CostOfCapital", "5"},       {"ROR", "8"},
      {"RolloverYr", "2010"},        {"RolloverAmount", "250000"}, {"RetirementYear", "2040"},
      {"RetirementPayoutYrs", "20"}, {"TaxRateCurrent", "28"},     {"TaxRateInRetirement", "25"},
      {"TaxRateEstate", "45"},       {"TaxRateBeneficiary", "35"}, {"EstateTaxYr", "2069"}};
  for (const auto& [name, text] : inputs) owner->LetProperty(name, text);
  Scenario().CurrentFile = program.Path("sixty.qvl");
  owner->ApplyEdit(Scenario().CurrentFile);
  Scenario().CurrentOwner = owner;
  Scenario().Opened();
}

QList<FrmReportForm*> Viewers(QWidget& main) {
  QList<FrmReportForm*> open;
  for (FrmReportForm* form : main.findChildren<FrmReportForm*>()) {
    if (form->isVisible()) open.push_back(form);
  }
  return open;
}

// Where to keep screenshots and the printed PDF for a person to look at, when asked for.
QString ShotFolder() {
  return qEnvironmentVariable("VANTRELL_SCREENSHOTS");
}
void Shot(QWidget* widget, const QString& name) {
  if (ShotFolder().isEmpty()) return;
  widget->grab().save(ShotFolder() + "/" + name + ".png");
}

// The PDF checks read the printed files back with poppler-utils. Where the tests are to run
// them all (VANTRELL_REQUIRE_POPPLER set, as scripts/test.sh does once it has installed what
// the tests need), a missing tool fails them; elsewhere they are skipped, and the whole test
// is then reported skipped.
constexpr int kSkippedStatus = 77;
bool& PopplerSkipped() {
  static bool skipped = false;
  return skipped;
}
bool PopplerRequired() {
  return !qEnvironmentVariableIsEmpty("VANTRELL_REQUIRE_POPPLER");
}

}  // namespace

// Declares `variable`, the path of the poppler-utils program `name`; fails or skips the check
// when there is none.
#define FIND_POPPLER_TOOL(variable, name)                                                         \
  const QString variable = QStandardPaths::findExecutable(name);                                  \
  if (variable.isEmpty()) {                                                                       \
    if (PopplerRequired()) QFAIL(name " (poppler-utils) is not installed, and is required here"); \
    PopplerSkipped() = true;                                                                      \
    QSKIP(name " (poppler-utils) is not installed");                                              \
  }

class ReportWindowsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir root_;
  std::unique_ptr<test::Program> program_;
  std::unique_ptr<QWidget> main_;

  void StartProgram() {
    program_ = std::make_unique<test::Program>();
    main_ = std::make_unique<QWidget>();
    InstallReportWindows(main_.get());
    ProgramSettings().IniFile = program_->Ini();
    ProgramSettings().ReportFontName = "Courier New";
    ProgramSettings().ReportFontSize = 10;
    nLinesPrinted() = 0;
  }

 private slots:
  void initTestCase() { test::UsePrivateSettingsStore(root_); }
  void cleanup() {
    main_.reset();
    program_.reset();
    SetPrinter(nullptr);
    SetDestinationFactory(nullptr);
  }

  void choiceDialogBoxesAndButtons() {
    DlgRptChoices dialog("Select Reports (View)", {1, 0, 2});
    QCOMPARE(dialog.windowTitle(), QString("Select Reports (View)"));
    QCOMPARE(dialog.Box(kInputsReport)->text(), QString("Input Report"));
    QCOMPARE(dialog.Box(kDetailReport)->text(), QString("Detailed Analysis Report"));
    QCOMPARE(dialog.Box(kSummaryReport)->text(), QString("Summary Report"));
    // Top to bottom: Input, Detailed Analysis, Summary.
    dialog.show();
    QVERIFY(dialog.Box(kInputsReport)->y() < dialog.Box(kDetailReport)->y());
    QVERIFY(dialog.Box(kDetailReport)->y() < dialog.Box(kSummaryReport)->y());
    QCOMPARE(dialog.Box(kDetailReport)->checkState(), Qt::PartiallyChecked);
    Shot(&dialog, "dlgRptChoices");
    dialog.Box(kSummaryReport)->click();
    dialog.btnOK->click();
    QCOMPARE(dialog.End(), ChoiceEnd::kOk);
    ReportChoice boxes = dialog.Boxes();
    QCOMPARE(boxes, ReportChoice({1, 1, 2}));
    QCOMPARE(dialog.Box(kInputsReport)->objectName(), QString("chkRptInput"));

    DlgRptChoices cancelled("Select Reports (Print)", {1, 1, 1});
    cancelled.show();
    cancelled.btnCancel->click();
    QCOMPARE(cancelled.End(), ChoiceEnd::kCancel);
    DlgRptChoices closed("Select Reports (Print)", {1, 1, 1});
    closed.show();
    closed.close();
    QCOMPARE(closed.End(), ChoiceEnd::kClosed);
  }

  // Viewers open cascaded: the first in the middle of the screen, each next one a step down
  // and to the right of the last, past the edge back at the top left corner; a closed
  // viewer's place goes to the next. A viewer left open after another scenario is opened
  // keeps the name of its own.
  void viewersOpenCascaded() {
    StartProgram();
    UseSixtyYearScenario(*program_);
    const QString sixty = QString::fromStdString(Scenario().CurrentFile);
    std::vector<std::unique_ptr<FrmReportForm>> viewers;
    auto open = [&viewers] {
      viewers.push_back(std::make_unique<FrmReportForm>());
      viewers.back()->resize(300, 200);
      viewers.back()->ShowReport();
      return viewers.back()->pos();
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint middle = area.center() - QPoint(150, 100);
    const int step = FrmReportForm().CascadeStep();
    QVERIFY(step >= 20);
    QCOMPARE(open(), middle);
    QCOMPARE(open(), middle + QPoint(step, step));
    QCOMPARE(open(), middle + 2 * QPoint(step, step));
    viewers[1]->close();
    QCOMPARE(open(), middle + QPoint(step, step));
    QPoint furthest = middle + 2 * QPoint(step, step);
    while (viewers.back()->pos() != area.topLeft()) {
      const QPoint at = open();
      QVERIFY(area.contains(viewers.back()->frameGeometry()));
      if (at != area.topLeft()) QCOMPARE(at, furthest + QPoint(step, step));
      furthest = at;
      QVERIFY(viewers.size() < 40);
    }
    QVERIFY(viewers.size() > 4);
    viewers.clear();

    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {0, 1, 0}});
    QCOMPARE(RunReports(kOutputScreen), ReportRun::kDone);
    Scenario().CurrentFile = program_->Path("another.qvl");
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {0, 1, 0}});
    QCOMPARE(RunReports(kOutputScreen), ReportRun::kDone);
    const QList<FrmReportForm*> shown = Viewers(*main_);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0]->windowTitle(), "Roth Vs. Regular IRA Analysis Summary - " + sixty);
    QCOMPARE(shown[1]->windowTitle(), "Roth Vs. Regular IRA Analysis Summary - " +
                                          QString::fromStdString(program_->Path("another.qvl")));
    QVERIFY(shown[0]->pos() != shown[1]->pos());
  }

  // Made as small as it lets itself be, a viewer shows its toolbar whole and fits a
  // 1366 x 768 screen; it never shrinks below the size it opened at.
  void smallestViewerShowsEverything() {
    StartProgram();
    UseSixtyYearScenario(*program_);
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {0, 1, 0}});
    QCOMPARE(RunReports(kOutputScreen), ReportRun::kDone);
    FrmReportForm* viewer = Viewers(*main_).value(0);
    QVERIFY(viewer);
    const QSize opened = viewer->size();
    const QStringList squeezed = test::SqueezedAtSmallest(*viewer);
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join("; ")));
    QCOMPARE(viewer->size(), opened);
  }

  void choiceDialogThroughTheQtDialogs() {
    QtReportDialogs ui;
    ReportChoice choice{1, 1, 1};
    QString title;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<DlgRptChoices*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      title = dialog->windowTitle();
      dialog->Box(kInputsReport)->click();
      dialog->btnOK->click();
    });
    QCOMPARE(ui.ReportChoices("Select Reports (Print)", choice), ChoiceEnd::kOk);
    QCOMPARE(title, QString("Select Reports (Print)"));
    QCOMPARE(choice, ReportChoice({0, 1, 1}));
  }

  void oneViewerPerReport() {
    StartProgram();
    UseSixtyYearScenario(*program_);
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 1}});
    QCOMPARE(RunReports(kOutputScreen), ReportRun::kDone);
    QList<FrmReportForm*> viewers = Viewers(*main_);
    QCOMPARE(viewers.size(), 3);
    // Each viewer's title ends with the scenario's file; the Detailed Analysis' caption names
    // it already.
    const QString file = QString::fromStdString(Scenario().CurrentFile);
    QCOMPARE(viewers[0]->windowTitle(), "Detailed Analysis Report - " + file);
    QCOMPARE(viewers[1]->windowTitle(), "Roth Vs. Regular IRA Analysis Summary - " + file);
    QCOMPARE(viewers[2]->windowTitle(), "Inputs Report - " + file);
    // None opens on top of another, and each is whole on the screen.
    QCOMPARE(QSet<QPoint>({viewers[0]->pos(), viewers[1]->pos(), viewers[2]->pos()}).size(), 3);
    for (FrmReportForm* viewer : viewers) {
      QVERIFY(viewer->screen()->availableGeometry().contains(viewer->geometry()));
    }
    QVERIFY(viewers[0]->ReportText().startsWith("  Pat Owner\n  Sixty years\n"));
    QVERIFY(viewers[0]->ReportText().contains("TRADITIONAL CASHFLOW REPORT"));
    QVERIFY(!viewers[0]->ReportText().contains('\r'));
    QVERIFY(viewers[2]->ReportText().contains("  Spread rollover over 2011 & 2012: Yes"));
    Shot(viewers[0], "viewer_detailed");
    Shot(viewers[1], "viewer_summary");
    Shot(viewers[2], "viewer_inputs");

    FrmReportForm* viewer = viewers[1];
    QVERIFY(viewer->txtReport->isReadOnly());
    QCOMPARE(viewer->txtReport->font().family(), QString("Courier New"));
    QVERIFY(QFontInfo(viewer->txtReport->font()).fixedPitch());
    const QString before = viewer->ReportText();
    QTest::keyClicks(viewer->txtReport, "typed");
    QTest::keyClick(viewer->txtReport, Qt::Key_Delete);
    QCOMPARE(viewer->ReportText(), before);
    const QSize opened = viewer->size();
    viewer->resize(opened.width() / 2, opened.height() / 3);
    QCOMPARE(viewer->size(), opened);
    viewer->resize(opened.width() + 40, opened.height() + 30);
    QCOMPARE(viewer->size(), QSize(opened.width() + 40, opened.height() + 30));

    // Running again leaves two viewers per report; "exit" closes one.
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 1}});
    RunReports(kOutputScreen);
    QCOMPARE(Viewers(*main_).size(), 6);
    viewer->tbToolbar->actions().at(1)->trigger();
    QCOMPARE(viewer->tbToolbar->actions().at(1)->objectName(), QString("exit"));
    QCOMPARE(Viewers(*main_).size(), 5);
  }

  // From the keyboard: Ctrl+End and Ctrl+Home go to the report's end and start, Esc closes
  // the viewer.
  void viewerKeys() {
    StartProgram();
    UseSixtyYearScenario(*program_);
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {0, 0, 1}});
    RunReports(kOutputScreen);
    FrmReportForm* viewer = Viewers(*main_).value(0);
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QPlainTextEdit* text = viewer->txtReport;
    text->setFocus();
    QScrollBar* bar = text->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(text->textCursor().atEnd());
    QVERIFY(bar->value() > bar->maximum() / 2);
    QVERIFY(text->viewport()->rect().contains(text->cursorRect()));
    QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(text->textCursor().atStart());
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(Viewers(*main_).isEmpty());
  }

  // The print buttons show the icon theme's printer, or a drawn one: never Save's disk.
  void printButtonsShowAPrinter() {
    QTemporaryDir themes;
    const QString theme = themes.path() + "/plain";
    QDir().mkpath(theme + "/32x32/actions");
    QFile index(theme + "/index.theme");
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=plain\nDirectories=32x32/actions\n\n"
        "[32x32/actions]\nSize=32\nType=Fixed\n");
    index.close();
    QPixmap square(32, 32);
    square.fill(Qt::red);
    QVERIFY(square.save(theme + "/32x32/actions/document-print.png"));
    const QStringList paths = QIcon::themeSearchPaths();
    const QString name = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName("plain");
    FrmMain with_theme;
    FrmReportForm viewer;
    QCOMPARE(with_theme.findChild<QAction*>("tbPrint")->icon().name(), QString("document-print"));
    QCOMPARE(viewer.tbToolbar->actions().at(0)->icon().name(), QString("document-print"));
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(name);

    QIcon::setThemeName("no such theme");
    FrmMain without;
    const QImage print = without.findChild<QAction*>("tbPrint")->icon().pixmap(32).toImage();
    const QImage save = without.findChild<QAction*>("tbSave")->icon().pixmap(32).toImage();
    QVERIFY(!print.isNull());
    QVERIFY(print != save);
    QVERIFY(print != without.style()->standardIcon(QStyle::SP_DriveFDIcon).pixmap(32).toImage());
    QIcon::setThemeName(name);
  }

  void viewerPrintButtonRunsTheWholePrintCommand() {
    StartProgram();
    UseSixtyYearScenario(*program_);
    RecordingPrinter printer;
    SetPrinter(&printer);
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {0, 1, 0}});
    RunReports(kOutputScreen);
    QList<FrmReportForm*> viewers = Viewers(*main_);
    QCOMPARE(viewers.size(), 1);
    QAction* print = viewers[0]->tbToolbar->actions().at(0);
    QCOMPARE(print->objectName(), QString("print"));
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 0}});
    program_->ui.copies = {2};
    print->trigger();
    QCOMPARE(program_->ui.choice_requests.back().first, std::string("Select Reports (Print)"));
    QCOMPARE(program_->ui.print_dialogs.size(), size_t(1));
    QCOMPARE(printer.documents().size(), size_t(2));
    QCOMPARE(printer.documents()[0].pages.at(0).lines.at(8),
             std::string("         Inputs - Vantrell"));
  }

  // View > Reports, File > Print Preview and the toolbar's Preview open viewers; File >
  // Print and the toolbar's Print print.
  void mainWindowReportCommands() {
    program_ = std::make_unique<test::Program>();
    FrmMain frm;
    InstallReportWindows(&frm);
    ProgramSettings().IniFile = program_->Ini();
    ProgramSettings().ReportFontName = "Courier New";
    ProgramSettings().ReportFontSize = 10;
    UseSixtyYearScenario(*program_);
    RecordingPrinter printer;
    SetPrinter(&printer);
    for (int i = 0; i < 5; ++i) program_->ui.report_choices.push_back({ChoiceEnd::kOk, {0, 1, 0}});

    frm.findChild<QAction*>("mnuViewReports")->trigger();
    frm.findChild<QAction*>("mnuFilePrintPreview")->trigger();
    frm.ToolbarClick("Preview");
    QCOMPARE(Viewers(frm).size(), 3);
    for (FrmReportForm* viewer : Viewers(frm)) {
      QCOMPARE(viewer->windowTitle(),
               QString::fromStdString("Roth Vs. Regular IRA Analysis Summary - " +
                                      Scenario().CurrentFile));
    }
    frm.findChild<QAction*>("mnuFilePrint")->trigger();
    frm.ToolbarClick("Print");
    QCOMPARE(printer.documents().size(), size_t(2));
    QCOMPARE(program_->ui.choice_requests.size(), size_t(5));
    QCOMPARE(program_->ui.choice_requests[2].first, std::string("Select Reports (View)"));
    QCOMPARE(program_->ui.choice_requests[4].first, std::string("Select Reports (Print)"));
  }

  void aReportWithNoDataLeavesNoViewer() {
    StartProgram();
    Scenario().CurrentOwner = std::make_shared<corvessa::Owner>();
    Scenario().CurrentOwner->BeginEdit();
    Scenario().CurrentOwner->SetRolloverAmount("1000");
    Scenario().CurrentOwner->SetRetirementPayoutYrs("5");
    Scenario().CurrentOwner->SetRetirementYear("2040");
    Scenario().CurrentOwner->SetEstateTaxYr("2050");
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 1}});
    RunReports(kOutputScreen);
    QCOMPARE(program_->ui.messages.size(), size_t(1));
    QCOMPARE(program_->ui.messages[0].title, std::string("Notice"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(main_->findChildren<FrmReportForm*>().size(), 0);
  }

  void qtPrinterKnowsWhichFontsAreThere() {
    QtPrinter printer;
    const std::string before = printer.FontName();
    for (const char* missing : {"Vantrell Missing Face", ""}) {
      try {
        printer.SetFontName(missing);
        QFAIL(qPrintable(QString("accepted: '%1'").arg(missing)));
      } catch (const corvessa::Error& e) {
        QCOMPARE(e.number(), corvessa::err::kInvalidProperty);
      }
      QCOMPARE(printer.FontName(), before);
    }
    printer.SetFontName("Courier New");  // an alias of the metric-compatible face
    QCOMPARE(printer.FontName(), std::string("Courier New"));
    printer.SetFontSize(12);
    QVERIFY(QFontInfo(printer.CurrentFont()).fixedPitch());
    QVERIFY_THROWS_EXCEPTION(corvessa::Error, printer.SetFontSize(0));
    QCOMPARE(printer.FontSize(), 12.0f);
  }

  void aPrinterThatCannotStartGivesAMessage() {
    StartProgram();
    UseSixtyYearScenario(*program_);
    QtPrinter& printer = ProgramPrinter();
    const std::string target = program_->Path("no such folder/print.pdf");
    printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
    printer.qprinter().setOutputFileName(QString::fromStdString(target));
    printer.StartPrintRun();
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 0, 0}});
    QCOMPARE(RunReports(kOutputPrinter), ReportRun::kDone);
    QCOMPARE(program_->ui.messages.size(), size_t(1));
    QCOMPARE(program_->ui.messages[0].text, "The reports could not be sent to " + target + ".");
    QCOMPARE(nLinesPrinted(), int16_t(0));
    // The next print run starts afresh.
    printer.qprinter().setOutputFileName(QString::fromStdString(program_->Path("ok.pdf")));
    printer.StartPrintRun();
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 0, 0}});
    RunReports(kOutputPrinter);
    QCOMPARE(program_->ui.messages.size(), size_t(1));
    QVERIFY(QFile::exists(QString::fromStdString(program_->Path("ok.pdf"))));
  }

  // The printer's own font is put back after a print run, cancelled or not, without a
  // warning: only the report font is the person's choice.
  void noFontWarningAfterPrinting() {
    StartProgram();
    UseSixtyYearScenario(*program_);
    QtPrinter printer;  // as it starts, with the system's font
    SetPrinter(&printer);
    printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
    printer.qprinter().setOutputFileName(QString::fromStdString(program_->Path("fonts.pdf")));
    printer.StartPrintRun();
    const std::string own_font = printer.FontName();
    for (int16_t copies : {0, 1}) {
      program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 0, 0}});
      program_->ui.copies = {copies};
      QCOMPARE(RunReports(kOutputPrinter), ReportRun::kDone);
      QCOMPARE(program_->ui.warnings, std::vector<std::string>{});
      QCOMPARE(printer.FontName(), own_font);
    }
  }

  // The real Print dialog: the printer starts on US Letter, and three copies printed to a
  // PDF file are three files, the second and third named "-2" and "-3".
  void threeCopiesThroughThePrintDialog() {
    FIND_POPPLER_TOOL(pdfinfo, "pdfinfo");
    StartProgram();
    UseSixtyYearScenario(*program_);
    QtPrinter printer;
    SetPrinter(&printer);
    QCOMPARE(printer.qprinter().pageLayout().pageSize().id(), QPageSize::Letter);
    const QString pdf = QString::fromStdString(program_->Path("copies.pdf"));
    printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
    printer.qprinter().setOutputFileName(pdf);
    QString title;
    QTimer::singleShot(0, [&title] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      title = dialog->windowTitle();
      auto* copies = dialog->findChild<QSpinBox*>("copies");
      if (copies) copies->setValue(3);
      dialog->accept();
    });
    const int16_t copies = RunPrintDialogOn(printer, "Print Reports");
    QCOMPARE(title, QString("Print Reports"));
    QCOMPARE(copies, int16_t(3));
    program_->ui.copies = {copies};
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {0, 1, 0}});
    QCOMPARE(RunReports(kOutputPrinter), ReportRun::kDone);
    for (const QString& name :
         {pdf, QString(pdf).replace(".pdf", "-2.pdf"), QString(pdf).replace(".pdf", "-3.pdf")}) {
      QProcess info;
      info.start(pdfinfo, {name});
      QVERIFY(info.waitForFinished(30000));
      QVERIFY2(info.exitCode() == 0, qPrintable(name));
      const QString text = QString::fromUtf8(info.readAllStandardOutput());
      QVERIFY2(text.contains("(letter)"), qPrintable(text));
    }
    QVERIFY(!QFile::exists(QString(pdf).replace(".pdf", "-4.pdf")));
  }

  // A real print through QPrinter into a PDF file, read back page by page.
  void printToPdfFile() {
    FIND_POPPLER_TOOL(pdftotext, "pdftotext");
    StartProgram();
    UseSixtyYearScenario(*program_);
    QtPrinter& printer = ProgramPrinter();
    const QString pdf = ShotFolder().isEmpty() ? QString::fromStdString(program_->Path("print.pdf"))
                                               : ShotFolder() + "/print.pdf";
    QFile::remove(pdf);
    printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
    printer.qprinter().setOutputFileName(pdf);
    printer.qprinter().setPageSize(QPageSize(QPageSize::Letter));
    printer.SetOrientation(PageOrientation::kPortrait);
    printer.StartPrintRun();  // as after the Print dialog
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 1}});
    program_->ui.copies = {2};
    QCOMPARE(RunReports(kOutputPrinter), ReportRun::kDone);
    // Two copies into a file: the second goes beside the first instead of over it.
    QVERIFY(QFile::exists(pdf));
    QString second = pdf;
    second.replace(".pdf", "-2.pdf");
    QVERIFY(QFile::exists(second));
    QCOMPARE(QFileInfo(second).size(), QFileInfo(pdf).size());

    // The same run on a recording printer with the same lines per page gives the pages
    // expected.
    SetPrinter(&printer);
    const int16_t portrait = nLinesPerPage();
    printer.SetOrientation(PageOrientation::kLandscape);
    const int16_t landscape = nLinesPerPage();
    printer.SetOrientation(PageOrientation::kPortrait);
    RecordingPrinter recording;
    recording.portrait_height = portrait * 240;
    recording.landscape_height = landscape * 240;
    SetPrinter(&recording);
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 1}});
    RunReports(kOutputPrinter);
    const auto& expected = recording.documents().at(0).pages;

    QProcess process;
    process.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    QCOMPARE(pages.size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < pages.size(); ++i) {
      QStringList lines = pages[i].split('\n');
      while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
      QVERIFY2(!lines.isEmpty(), qPrintable(QString("page %1 is empty").arg(i + 1)));
      // The page number is the last line of every page.
      // (pdftotext places words by their position, so the blanks between may vary.)
      QCOMPARE(lines.last().simplified(), QString("Page %1").arg(i + 1));
      // Every printed line of the recording is on the page, whole (no wrapped rows).
      for (const std::string& line : expected[i].lines) {
        const QString text = QString::fromStdString(line).simplified();
        if (text.isEmpty()) continue;
        QVERIFY2(pages[i].simplified().contains(text),
                 qPrintable(QString("page %1 lacks: %2").arg(i + 1).arg(text)));
      }
    }
    QVERIFY(pages[0].contains("Inputs - Vantrell"));
    QVERIFY(pages[1].contains("Roth Vs. Regular IRA Analysis Summary"));
    QVERIFY(pages[2].contains("ROTH IRA ACTIVITY REPORT"));
  }

  // At a report font too large for the page, the reports are printed smaller and every line
  // is on paper whole ("-$12,00" and "estimat" were cut at the right edge at 16 point).
  void printAtALargeFontCutsNoLine() {
    FIND_POPPLER_TOOL(pdftotext, "pdftotext");
    StartProgram();
    UseSixtyYearScenario(*program_);
    ProgramSettings().ReportFontSize = 16;
    // The lines of the three reports as the screen shows them.
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 1}});
    QCOMPARE(RunReports(kOutputScreen), ReportRun::kDone);
    QStringList lines;
    for (FrmReportForm* viewer : Viewers(*main_)) {
      for (const QString& line : viewer->ReportText().split('\n')) {
        if (!line.trimmed().isEmpty()) lines << line.simplified();
      }
      viewer->close();
    }
    QVERIFY(lines.size() > 100);

    QtPrinter& printer = ProgramPrinter();
    const QString pdf = QString::fromStdString(program_->Path("large.pdf"));
    printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
    printer.qprinter().setOutputFileName(pdf);
    printer.qprinter().setPageSize(QPageSize(QPageSize::Letter));
    printer.SetOrientation(PageOrientation::kPortrait);
    printer.StartPrintRun();
    program_->ui.report_choices.push_back({ChoiceEnd::kOk, {1, 1, 1}});
    program_->ui.copies = {1};
    std::string said;
    Windows().show_status_message = [&said](const std::string& text) { said = text; };
    QCOMPARE(RunReports(kOutputPrinter), ReportRun::kDone);
    Windows().show_status_message = nullptr;

    QProcess process;
    process.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(process.waitForFinished(30000));
    const QString printed = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const QString& line : lines) {
      QVERIFY2(printed.contains(line), qPrintable("not printed whole: " + line));
    }
    QVERIFY2(said.rfind("Printed the Inputs at ", 0) == 0, said.c_str());
    QCOMPARE(ProgramSettings().ReportFontSize, 16.0f);
  }
};

}  // namespace tallowin

// Whether every check passed but some could not run for want of poppler-utils: the test then
// ends with kSkippedStatus, which CTest shows as skipped (tests/CMakeLists.txt).
int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  tallowin::ReportWindowsTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  const int failed = QTest::qExec(&test, argc, argv);
  if (failed != 0) return std::min(failed, tallowin::kSkippedStatus - 1);
  return tallowin::PopplerSkipped() ? tallowin::kSkippedStatus : 0;
}
#include "report_windows_test.moc"
