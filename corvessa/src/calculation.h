#pragma once
// The calculation on a scenario's inputs read once (input_values.h): both alternatives year
// by year, their taxes at death, cash flows and present values. It knows no scenario object:
// Owner::Calculate reads its inputs and keeps what the calculation makes, and c_calcs.h gives
// the procedures on a scenario object under their inherited names. Each procedure passes a
// failure on with "c_calcs." + its name in front of the source trail.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "corvessa/input_values.h"
#include "corvessa/money.h"
#include "corvessa/results.h"

namespace corvessa::c_calcs {

// What one calculation makes, for the scenario to keep: set as the calculation goes, so that
// what was made before a failure is there too.
struct CalculationResults {
  // New collections and summaries, made once the first analysis year is known.
  std::shared_ptr<IraAnnualResults> regular;
  std::shared_ptr<IraAnnualResults> roth;
  std::shared_ptr<IraSummary> summary_regular;
  std::shared_ptr<IraSummary> summary_roth;
  // The taxes at death, made when the estate-tax year is reached.
  std::shared_ptr<TaxOnEstate> estate_regular;
  std::shared_ptr<TaxOnEstate> estate_roth;
  // The net rollover and the money kept back, for a rollover whose tax the IRA pays.
  std::optional<std::string> net_roll_amt;
  std::optional<std::string> kept_in_ira;
};

// The conversion tax is paid out of money kept back in the traditional IRA only for a
// rollover whose owner ticked "Pay Rollover Tax Using IRA Funds"; the tick alone, left over
// from a rollover the person then cleared, changes nothing.
bool PaysRolloverTaxFromIRA(const InputValues& values);

// The whole calculation (RothCalcMaster): new result collections and summaries, the analysis
// years from the first (the rollover year, or the contribution start year) to the estate-tax
// year, the schedule of paying the conversion tax from money kept back in the traditional IRA
// when asked for, then the traditional and the Roth alternative year by year, their taxes at
// death in the estate-tax year, and each one's cash-flow total and net present value.
void RothCalcMaster(const InputValues& values, CalculationResults& results);
// Appends an empty record per analysis year, with its year and the ages, to both collections.
void RothAddYears2Collections(const InputValues& values, int16_t first_year, IraAnnualResults& roth,
                              IraAnnualResults& regular);

// (1 + cost of capital) ^ (i - 1) in double precision, held as a 32-bit float.
float DiscountFactor(float cost_of_capital, int16_t year_index);
// A net cash flow divided by its year's discount factor, rounded to whole units.
Currency PresentValue(Currency net_cashflow, float discount_factor);

// The amounts of one year's record that the annual procedures read.
struct YearFigures {
  eIraType type = TRADITIONAL;
  Currency balance_beg;
  Currency nonded_beg;
  Currency contrib;
  Currency income;
  Currency distribution;
};

// The formulas of the six annual procedures, each giving its amount in whole units. The
// calculation runs them on the amounts it holds; c_calcs.h on a record's stored texts.
Currency AnnualContrib(const InputValues& v, int16_t year_index);
Currency Income(const InputValues& v, Currency balance_beg, Currency contrib);
Currency Dist(const InputValues& v, const YearFigures& f, int16_t year_index, int16_t first_year);
Currency DistInc(const InputValues& v, const YearFigures& f, int16_t calendar_year,
                 int16_t year_index, const IraPdRolloverTaxes& schedule);
Currency RolloverInc2010(const InputValues& v, eIraType type, int16_t calendar_year,
                         int16_t year_index, const IraPdRolloverTaxes& schedule);
Currency IncTax(const InputValues& v, eIraType type, Currency taxable_chg,
                const IraPdRolloverTaxes& schedule, int16_t calendar_year);

}  // namespace corvessa::c_calcs
