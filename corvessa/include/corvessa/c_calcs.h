#pragma once
// The engine: both alternatives year by year. Each procedure passes a failure on with
// "c_calcs." + its name in front of the source trail.
#include <cstdint>
#include <string>

#include "corvessa/money.h"
#include "corvessa/owner.h"
#include "corvessa/results.h"

namespace corvessa::c_calcs {

void RothCalcMaster(Owner& owner);
void RothAddYears2Collections(Owner& owner, int16_t first_year);
Currency IRACalcPV(const Owner& owner, const IraAnnualResult& record, int16_t year_index);

// The six annual procedures; each returns the text of a currency amount in whole units.
std::string IraCalcAnnualContrib(const Owner& owner, int16_t year_index);
std::string IraCalcIncome(const Owner& owner, const IraAnnualResult& record);
std::string IraCalcDist(const Owner& owner, const IraAnnualResult& record, int16_t year_index,
                        int16_t first_year);
std::string IraCalcDistInc(const Owner& owner, const IraAnnualResult& record,
                           int16_t calendar_year, int16_t year_index,
                           const IraPdRolloverTaxes& schedule);
std::string IRACalcRolloverInc2010(const Owner& owner, const IraAnnualResult& record,
                                   int16_t calendar_year, int16_t year_index,
                                   const IraPdRolloverTaxes& schedule);
std::string IraCalcIncTax(const Owner& owner, const IraAnnualResult& record,
                          const IraPdRolloverTaxes& schedule, int16_t calendar_year);

}  // namespace corvessa::c_calcs
