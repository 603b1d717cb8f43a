#pragma once
// The engine's procedures on a scenario object, under their inherited names: each reads the
// scenario's inputs once (input_values.h) and runs the calculation on them. Each procedure
// passes a failure on with "c_calcs." + its name in front of the source trail.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "corvessa/input_values.h"
#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"

namespace corvessa::c_calcs {

// The conversion tax is paid out of money kept back in the traditional IRA only for a
// rollover whose owner ticked "Pay Rollover Tax Using IRA Funds"; the tick alone, left over
// from a rollover the person then cleared, changes nothing.
bool PaysRolloverTaxFromIRA(const Owner& owner);

// The year of a text that converts to a date (input_values.h).
using corvessa::YearOfDate;

// The whole calculation of the scenario, whatever its flags (Owner::RunCalculation): new
// result collections and summaries, the analysis years from the first (the rollover year, or
// the contribution start year) to the estate-tax year, the schedule of paying the conversion
// tax from money kept back in the traditional IRA when asked for, then the traditional and
// the Roth alternative year by year, their taxes at death in the estate-tax year, and each
// one's cash-flow total and net present value. No year at all when the first year comes
// after the estate-tax year.
void RothCalcMaster(Owner& owner);
// Appends an empty record per analysis year, with its year and the ages, to both collections.
void RothAddYears2Collections(Owner& owner, int16_t first_year);
// The present value of a record's net cash flow, discounted at the cost of capital to the
// first analysis year (year_index 1 is not discounted), rounded to whole units: the figure
// the NPV sums. Used by the chart and the yearly CSV for each year's own value; the second
// form, for many years, takes the inputs read once.
Currency IRACalcPV(const Owner& owner, const IraAnnualResult& record, int16_t year_index);
Currency IRACalcPV(const InputValues& values, const IraAnnualResult& record, int16_t year_index);

// The six annual procedures, each on one record's stored texts; each returns the text of a
// currency amount in whole units. RothCalcMaster does not call them: it computes the same
// formulas (the very same functions inside) on amounts it holds as numbers. They stay for the
// tests, which check each formula against its worked figures.
std::string IraCalcAnnualContrib(const Owner& owner, int16_t year_index);
std::string IraCalcIncome(const Owner& owner, const IraAnnualResult& record);
std::string IraCalcDist(const Owner& owner, const IraAnnualResult& record, int16_t year_index,
                        int16_t first_year);
std::string IraCalcDistInc(const Owner& owner, const IraAnnualResult& record, int16_t calendar_year,
                           int16_t year_index, const IraPdRolloverTaxes& schedule);
std::string IRACalcRolloverInc2010(const Owner& owner, const IraAnnualResult& record,
                                   int16_t calendar_year, int16_t year_index,
                                   const IraPdRolloverTaxes& schedule);
std::string IraCalcIncTax(const Owner& owner, const IraAnnualResult& record,
                          const IraPdRolloverTaxes& schedule, int16_t calendar_year);

}  // namespace corvessa::c_calcs
