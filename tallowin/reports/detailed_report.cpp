#include "reports/detailed_report.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "app/failure_guard.h"
#include "corvessa/c_calcs.h"
#include "corvessa/money.h"
#include "reports/run_reports.h"

namespace tallowin {
namespace {

using corvessa::Currency;

// The rules every section of this report shares.
struct Rules {
  std::string wide = "  " + GetPrintLine(60);
  std::string r3 = GetPrintLine(3);
  std::string r4 = GetPrintLine(4);
  std::string r10 = GetPrintLine(10);
};
const Rules& SharedRules() {
  static const Rules rules;
  return rules;
}

std::string TypeWord(corvessa::eIraType type) {
  return type == corvessa::ROTH ? "ROTH" : "TRADITIONAL";
}

// A section's failure ends the program through the error reporter with its name.
template <class Body>
void Section(const char* location, Body&& body) {
  ReportErrorLoggedGuard(location, std::forward<Body>(body), kStatusOfFailure);
}

// The first year is always shown; a later one only while its account holds more than 1.
bool PassesRowFilter(const corvessa::IraAnnualResult& record, bool first) {
  return first || Currency::FromText(record.BalanceBeg()) > Currency::FromUnits(1);
}

// One row of a year table: the year, then each cell right-aligned in its width and followed
// by its gap; built in one string, as the longest spans have tens of thousands of rows.
struct Cell {
  std::string_view text;
  size_t width;
  std::string_view gap;
};
std::string TableRow(std::string_view year, std::initializer_list<Cell> cells) {
  std::string row;
  row.reserve(128);
  row.append("  ").append(year).append(" ");
  for (const Cell& cell : cells) {
    AppendRightAligned(row, cell.text, cell.width);
    row.append(cell.gap);
  }
  return row;
}

// "##,###,##0" of the negated amount: a payment shown as a negative cash flow.
std::string Negated(const std::string& amount_text) {
  return corvessa::NumberForm(-Currency::FromText(amount_text));
}

// The Roth alternative of a rollover whose conversion tax is paid out of the traditional
// IRA: its sections say how.
bool IsRothPayingTaxFromIRA(const corvessa::Owner& owner, corvessa::eIraType type) {
  return type == corvessa::ROTH && corvessa::c_calcs::PaysRolloverTaxFromIRA(owner);
}

Currency TaxAtDeath(const std::shared_ptr<corvessa::TaxOnEstate>& estate) {
  return estate ? Currency::FromText(estate->TaxAtDeath()) : Currency();
}

// The rows of a table on their way out, a block each; the last two are held back and go out
// in one block with the lines that close the table, so that on paper those lines never begin
// a page alone. A table may break its pages after rows at given places among the records:
// after a held row too, which then goes out with the rows before it, and the closing lines
// begin the new page. The text is the same whatever the destination.
class TableRows {
 public:
  // `breaks_after(position)`: whether `page_break` comes after the row at that place.
  TableRows(ReportWriter& report, std::function<bool(int position)> breaks_after = {},
            std::function<void()> page_break = {})
      : report_(report),
        breaks_after_(std::move(breaks_after)),
        page_break_(std::move(page_break)) {}

  void Add(int position, std::string text) {
    held_.push_back({position, std::move(text)});
    if (held_.size() <= kKeptWithTheEnd) return;
    const Held row = std::move(held_.front());
    held_.pop_front();
    report_.Line(row.text);
    report_.Emit(1);
    if (BreaksAfter(row.position)) page_break_();
  }

  // The held rows and `closing`, `closing_lines` lines ending in CR LF, as one block.
  void Close(const std::string& closing, int16_t closing_lines) {
    size_t before_break = 0;  // held rows up to the last one a break comes after
    for (size_t i = 0; i < held_.size(); ++i) {
      if (BreaksAfter(held_[i].position)) before_break = i + 1;
    }
    if (before_break > 0) {
      for (size_t i = 0; i < before_break; ++i) report_.Line(held_[i].text);
      report_.Emit(static_cast<int16_t>(before_break));
      page_break_();
    }
    for (size_t i = before_break; i < held_.size(); ++i) report_.Line(held_[i].text);
    report_.Append(closing);
    const auto lines =
        static_cast<int16_t>(held_.size() - before_break + static_cast<size_t>(closing_lines));
    held_.clear();
    report_.Emit(lines);
  }

 private:
  static constexpr size_t kKeptWithTheEnd = 2;
  struct Held {
    int position;
    std::string text;
  };
  bool BreaksAfter(int position) const { return breaks_after_ && breaks_after_(position); }

  ReportWriter& report_;
  std::function<bool(int position)> breaks_after_;
  std::function<void()> page_break_;
  std::deque<Held> held_;
};

}  // namespace

void RunDetailReport(const corvessa::Owner& owner, const std::string& file_name,
                     ReportDestination& destination) {
  Guarded(
      [&] {
        ReportWriter report(destination, {owner.OwnerName(), owner.Line2(), kDetailTitle});
        report.Begin("Detailed Analysis Report - " + file_name);
        DispActivityByYr(owner, *owner.colAnnualResultsRoth(), report);
        DispActivityByYr(owner, *owner.colAnnualResultsRegular(), report);
        DisplayCashflows(owner, *owner.colAnnualResultsRoth(), *owner.oSummaryRoth(), report);
        DisplayCashflows(owner, *owner.colAnnualResultsRegular(), *owner.oSummaryRegular(), report);

        const Currency one = Currency::FromUnits(1);
        const Currency roth_tax = TaxAtDeath(owner.oTaxOnEstateRoth());
        const Currency reg_tax = TaxAtDeath(owner.oTaxOnEstateRegular());
        if (roth_tax > one || reg_tax > one) {
          if (roth_tax > one) DispEstateTaxes(*owner.oTaxOnEstateRoth(), report);
          if (reg_tax > one) DispEstateTaxes(*owner.oTaxOnEstateRegular(), report);
          report.Line("  Assumptions:");
          report.Line("  The deduction for IRD to the beneficiary is the product of IRD");
          report.Line("   and the estate tax rate.");
          report.Line("  The IRA is distributed to the beneficiary at death.  Actually");
          report.Line("   the beneficiary will have the option to spread the IRA");
          report.Line("   distribution over a number of years.");
          report.Emit(6);
          report.EndPage();
        }
        report.Finish();
      },
      [] { HandleReportFailure("DetailedReport.RunDetailReport"); });
}

void DispActivityByYr(const corvessa::Owner& owner, const corvessa::IraAnnualResults& results,
                      ReportWriter& report) {
  Section("DetailedReport.DispActivityByYr", [&] {
    const Rules& rule = SharedRules();
    const corvessa::eIraType type = results.Item(1)->IRAType();

    std::string heading;
    AddLine(heading, rule.wide);
    AddLine(heading, "");
    AddLine(heading, "  " + TypeWord(type) + " IRA ACTIVITY REPORT");
    AddLine(heading, "");
    AddLine(heading,
            "  "
            "     OWN SP'SE  BEGINNING    CONTRI-              DISTRI-     ENDING");
    AddLine(heading,
            "  "
            "YEAR AGE  AGE    BALANCE      BUTION     INCOME   BUTIONS    BALANCE");
    AddLine(heading, "  " + rule.r4 + " " + rule.r3 + "  " + rule.r3 + "  " + rule.r10 + " " +
                         rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + rule.r10);
    AddLine(heading, "");
    report.Append(heading);
    report.Emit(8);
    report.SetTableHeading(heading, 8);

    TableRows rows(report);
    int position = 0;
    for (const auto& record : results) {
      if (PassesRowFilter(*record, position == 0)) {
        const auto& r = *record;
        rows.Add(position, TableRow(r.Yr(), {{r.AgeOwner(), 3, "  "},
                                             {r.AgeSpouse(), 3, "  "},
                                             {r.BalanceBeg(), 10, " "},
                                             {r.Contrib(), 10, " "},
                                             {r.Income(), 10, " "},
                                             {r.Distribution(), 10, " "},
                                             {r.BalanceEnd(), 10, " "}}));
      }
      ++position;
    }

    std::string closing;
    int16_t closing_lines = 6;
    if (IsRothPayingTaxFromIRA(owner, type)) {
      const std::string kept = owner.KeptInIRA();
      const std::string net = owner.NetRollAmt();
      AddLine(closing, "");
      AddLine(closing,
              "    "
              " The rollover tax is to be paid from IRA funds. The best way to accomplish ");
      AddLine(closing, "    this is to retain " + kept + " in the Regular IRA and rollover " + net +
                           " to a");
      AddLine(closing,
              "    Roth IRA. This program has determined that by retaining " + kept + " in the");
      AddLine(closing,
              "    "
              "Regular IRA, Regular IRA distributions can be made at a level that will");
      AddLine(closing,
              "    "
              "pay the tax on the IRA rollover, and tax and any penalties on the Regular");
      AddLine(closing,
              "    IRA distributions. With a " + net + " rollover the Regular IRA balance will be");
      AddLine(closing, "    used up at the end of the rollover year(s).");
      closing_lines += 8;
    }
    AddLine(closing, "");
    AddLine(closing, "  ASSUMPTIONS:");
    AddLine(closing, "  Contributions are made on January 1.");
    AddLine(closing, "  Distributions are made on December 31.");
    AddLine(closing, "  Annual income is earned on the Beginning Balance plus the Contributions.");
    AddLine(closing, "");
    rows.Close(closing, closing_lines);

    report.EndPage();
    // The cash-flow sections that follow the traditional IRA's activity are wide.
    if (type == corvessa::TRADITIONAL) report.SetLandscape(true);
  });
}

void DisplayCashflows(const corvessa::Owner& owner, const corvessa::IraAnnualResults& results,
                      const corvessa::IraSummary& summary, ReportWriter& report) {
  Section("DetailedReport.DisplayCashflows", [&] {
    const Rules& rule = SharedRules();
    const corvessa::eIraType type = results.Item(1)->IRAType();

    std::string heading;
    AddLine(heading, GetPrintLine(112));
    AddLine(heading, "");
    AddLine(heading, "  " + TypeWord(type) + " CASHFLOW REPORT");
    AddLine(heading, "");
    AddLine(heading, "  Cash received by IRA owner is positive, and cash paid is negative.");
    AddLine(heading, "  Increases in Tax Change are negative, and reductions in tax are positive.");
    AddLine(heading, "");
    AddLine(
        heading,
        "  "
        "     OWN SP'SE   IRA       IRA     ROLLOVER  CHANGE IN      TAX       IRA       IRA    "
        "   ESTATE       NET");
    AddLine(
        heading,
        "  "
        "YEAR AGE AGE     DED.   DIST INC    INCOME   TAX. INC.    CHANGE    DISTRIB   CONTRIB  "
        "     TAX     CASHFLOW");
    AddLine(heading, "  " + rule.r4 + " " + rule.r3 + "  " + rule.r3 + "  " + GetPrintLine(7) +
                         " " + rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + GetPrintLine(9) +
                         " " + rule.r10 + " " + rule.r10 + " " + rule.r10 + " " + rule.r10);
    AddLine(heading, "");
    auto header = [&] {
      report.Append(heading);
      report.Emit(11);
      report.SetTableHeading(heading, 11);
    };
    header();

    // On paper the column headings are repeated after rows 20 and 40, where a page of US
    // Letter is full; on a shorter page the table has already gone on to the next page under
    // its headings, and a break here would leave a page of a row or two.
    TableRows rows(
        report, [](int position) { return position == 20 || position == 40; },
        [&] {
          if (report.BreakPage()) header();
        });
    int position = 0;
    for (const auto& record : results) {
      if (PassesRowFilter(*record, position == 0)) {
        const auto& r = *record;
        rows.Add(position, TableRow(r.Yr(), {{r.AgeOwner(), 3, "  "},
                                             {r.AgeSpouse(), 3, "  "},
                                             {r.IraDeduction(), 7, " "},
                                             {r.IraDistributionIncome(), 10, " "},
                                             {r.RolloverIncome(), 10, " "},
                                             {r.TaxableIncChg(), 10, " "},
                                             {r.IncTax(), 9, " "},
                                             {r.Distribution(), 10, " "},
                                             {Negated(r.Contrib()), 10, " "},
                                             {Negated(r.EstTax()), 10, " "},
                                             {r.NetCashflow4Yr(), 10, " "}}));
      }
      ++position;
    }

    std::string closing;
    int16_t closing_lines = 4;
    AddLine(closing, std::string(101, ' ') + rule.r10);
    AddLine(closing, std::string(104, ' ') + summary.Cashflow());
    AddLine(closing, std::string(101, ' ') + "==========");
    AddLine(closing, "");
    if (IsRothPayingTaxFromIRA(owner, type)) {
      AddLine(closing, "");
      AddLine(closing,
              "    "
              " During the years where there is rollover income, amounts in the IRA DIST INC");
      AddLine(closing,
              "    "
              "column refers to amounts left in the Regular IRA that are used to fund the "
              "payment of the rollover tax.");
      AddLine(closing,
              "    "
              "The NET CASHFLOW is zero for those years since the IRA distribution equals "
              "the tax change.");
      closing_lines += 4;
    }
    rows.Close(closing, closing_lines);

    report.EndPage();
    // Back to portrait after the traditional IRA's cash flows, the last wide section.
    if (type == corvessa::TRADITIONAL) report.SetLandscape(false);
  });
}

void DispEstateTaxes(const corvessa::TaxOnEstate& estate, ReportWriter& report) {
  Section("DetailedReport.DispEstateTaxes", [&] {
    const Rules& rule = SharedRules();

    report.Line(rule.wide);
    report.Line("");
    report.Line("  " + TypeWord(estate.IRAType()) + " IRA ESTATE AND BENEFICIARY TAXES");
    report.Line("");
    report.Emit(4);

    if (estate.IRAType() == corvessa::ROTH) {
      report.Line("  There is no IRD income and no IRD deduction for Roth IRA beneficiaries.");
      report.Line("");
      report.Emit(2);
    }

    const std::string dashes = "----------";
    const std::string blank31(31, ' ');
    const std::string blank42(42, ' ');
    report.Line("  IRA Balance at Death           " + RightAlign(estate.IraValueDateOfDeath(), 10));
    report.Line("  Estate Tax Rate                " + RightAlign(estate.TaxRateEstate() + "%", 10));
    report.Line("  " + blank31 + dashes);
    report.Line("  Estate Tax                                " +
                RightAlign(estate.EstateTax(), 10));
    report.Line("  Income in respect of decedent  " + RightAlign(estate.IRD_Income(), 10));
    report.Line("  Less, deduction for IRD at");
    report.Line("    estate tax rate              " + RightAlign(estate.IRD_Deduction(), 10));
    report.Line("");
    report.Line("  " + blank31 + dashes);
    report.Line("  Taxable income to benficiary   " + RightAlign(estate.BeneficiaryIncome(), 10));
    report.Line("  Beneficiary's tax rate         " +
                RightAlign(estate.TaxRateBeneficiary() + "%", 10));
    report.Line("  " + blank31 + dashes);
    report.Line("  Tax to beneficiary                        " +
                RightAlign(estate.BeneficiaryIncTax(), 10));
    report.Line("  " + blank42 + dashes);
    report.Line("  Estate related taxes                      " +
                RightAlign(estate.TaxAtDeath(), 10));
    report.Line("  " + blank42 + "==========");
    report.Line("");
    report.Emit(17);
  });
}

}  // namespace tallowin
