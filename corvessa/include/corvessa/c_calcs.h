#pragma once
// The engine: both alternatives year by year. Each procedure passes a failure on with
// "c_calcs." + its name in front of the source trail.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"

namespace corvessa::c_calcs {

// The conversion tax is paid out of money kept back in the traditional IRA only for a
// rollover whose owner ticked "Pay Rollover Tax Using IRA Funds"; the tick alone, left over
// from a rollover the person then cleared, changes nothing.
bool PaysRolloverTaxFromIRA(const Owner& owner);

// The year of a text that converts to a date (M/d/yyyy: one or two digits for month and
// day, four for the year, a real calendar date); nothing otherwise.
std::optional<int16_t> YearOfDate(std::string_view text);

void RothCalcMaster(Owner& owner);
void RothAddYears2Collections(Owner& owner, int16_t first_year);
Currency IRACalcPV(const Owner& owner, const IraAnnualResult& record, int16_t year_index);

// The six annual procedures; each returns the text of a currency amount in whole units.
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
