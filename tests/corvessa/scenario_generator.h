#pragma once
// Valid scenarios made up from a fixed seed: both money sources, the conversion tax paid from
// outside or from the IRA (single year or spread, with and without the penalty),
// nondeductible parts, both distribution methods, Roth distributions on and off, rates with
// decimals and spans of 1 to 60 years. The same seed gives the same scenarios on every
// machine: only the generator's raw output is used, never a library distribution.
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "corvessa/owner.h"

namespace corvessa::scenarios {

struct Generated {
  std::unique_ptr<Owner> owner;
  int16_t first_year = 0;
  int span = 0;  // analysis years, first year through the estate-tax year
  std::string label;
};

class ScenarioGenerator {
 public:
  explicit ScenarioGenerator(uint32_t seed) : rng_(seed) {}

  // Money amounts stay small enough for every report column to hold them.
  Generated Next() {
    Generated g;
    g.owner = std::make_unique<Owner>();
    Owner& o = *g.owner;
    o.BeginEdit();
    const bool rollover = Chance(2);
    o.SetIsRollover(rollover);
    if (rollover) {
      g.first_year = static_cast<int16_t>(Chance(3) ? 2010 : 2009 + Below(11));
      o.SetRolloverYr(std::to_string(g.first_year));
      const int64_t amount = 1000 + Below(400000);
      o.SetRolloverAmount(Amount(amount));
      o.SetRolloverOfNonDedIRAInTotalRollover(Chance(2) ? "0" : Amount(Below(amount / 2 + 1)));
      o.SetIsIRAUsed4RolloverTax(Chance(2));
      o.SetIsUsingMultiYrSpread(Chance(2));
      o.SetIsEarlyDistributionPenalty(Chance(2));
    } else {
      g.first_year = static_cast<int16_t>(2009 + Below(22));
      o.SetContribStartYr(std::to_string(g.first_year));
      // Now and then a stop year before the start year: no contributions at all.
      o.SetContribStopYr(std::to_string(g.first_year - 2 + Below(35)));
      o.SetContribAnnualAmount(Amount(500 + Below(6501)));
    }
    g.span = 1 + Below(60);
    o.SetEstateTaxYr(std::to_string(g.first_year + g.span - 1));
    o.SetRetirementYear(std::to_string(g.first_year + Below(g.span + 1)));
    const bool fixed_years = Chance(2);
    o.SetIsDistMethodFixedYrs(fixed_years);
    o.SetRetirementPayoutYrs(std::to_string(1 + Below(40)));
    o.SetRetirementPayoutYearlyDollars(Amount(1000 + Below(60000)));
    o.SetIsOwnerGoing2TakeDistFromRoth(Chance(2));
    if (Chance(2))
      o.SetOwnerDOB(std::to_string(1 + Below(12)) + "/" + std::to_string(1 + Below(28)) + "/" +
                    std::to_string(1930 + Below(60)));
    if (Chance(3)) o.SetSpouseDOB("2/29/1960");
    o.SetROR(Rate(7));
    o.SetCostOfCapital(Rate(10));
    o.SetTaxRateCurrent(Rate(46));
    o.SetTaxRateInRetirement(Rate(46));
    o.SetTaxRateEstate(Rate(56));
    o.SetTaxRateBeneficiary(Rate(46));
    g.label = Describe(o, g.span);
    return g;
  }

 private:
  int64_t Below(int64_t n) { return static_cast<int64_t>(rng_() % static_cast<uint64_t>(n)); }
  bool Chance(int one_in) { return Below(one_in) == 0; }

  // Whole amounts, with group separators half of the time.
  std::string Amount(int64_t units) {
    std::string digits = std::to_string(units);
    if (Chance(2)) return digits;
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
      if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
      out += digits[i];
    }
    return out;
  }

  // A percentage below `limit` with no, one or two decimals.
  std::string Rate(int limit) {
    std::string text = std::to_string(Below(limit));
    switch (Below(3)) {
      case 1:
        return text + "." + std::to_string(Below(10));
      case 2:
        return text + "." + std::to_string(Below(10)) + std::to_string(Below(10));
      default:
        return text;
    }
  }

  static std::string Describe(const Owner& o, int span) {
    std::string s = o.IsRollover()
                        ? "rollover " + o.RolloverYr() + " of " + o.RolloverAmount() +
                              " (nondeductible " + o.RolloverOfNonDedIRAInTotalRollover() + ")"
                        : "contributions " + o.ContribStartYr() + "-" + o.ContribStopYr() + " of " +
                              o.ContribAnnualAmount();
    s += ", tax from IRA " + std::to_string(o.IsIRAUsed4RolloverTax()) + " spread " +
         std::to_string(o.IsUsingMultiYrSpread()) + " penalty " +
         std::to_string(o.IsEarlyDistributionPenalty()) + ", " + std::to_string(span) +
         " years to " + o.EstateTaxYr() + ", retirement " + o.RetirementYear() +
         (o.IsDistMethodFixedYrs() ? " over " + o.RetirementPayoutYrs() + " years"
                                   : " at " + o.RetirementPayoutYearlyDollars() + " a year") +
         ", Roth distributions " + std::to_string(o.IsOwnerGoing2TakeDistFromRoth()) + ", ROR " +
         o.ROR() + " cost " + o.CostOfCapital() + " rates " + o.TaxRateCurrent() + "/" +
         o.TaxRateInRetirement() + "/" + o.TaxRateEstate() + "/" + o.TaxRateBeneficiary();
    return s;
  }

  std::mt19937 rng_;
};

}  // namespace corvessa::scenarios
