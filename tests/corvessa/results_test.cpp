// Result records and their collections: initial reads, read forms, positions from 1.
#include "corvessa/results.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corvessa/error.h"

namespace corvessa {
namespace {

// Each record type starts with its own IRA type: the annual result and the estate record start as
// TRADITIONAL and the summary as ROTH. Amounts that start at zero read "0", while the ages, the
// date-of-death value and the rollover row's year and tax texts start empty.
TEST(ResultsTest, NewRecordsReadTheirInitialValues) {
  IraAnnualResult year;
  EXPECT_EQ(year.Yr(), "2010");
  EXPECT_EQ(year.BalanceEnd(), "0");
  EXPECT_EQ(year.NetCashflow4Yr(), "0");
  EXPECT_EQ(year.AgeOwner(), "");
  EXPECT_EQ(year.AgeSpouse(), "");
  EXPECT_EQ(year.IRAType(), TRADITIONAL);

  IraSummary summary;
  EXPECT_EQ(summary.IRAType(), ROTH);
  EXPECT_EQ(summary.NPV(), "0");
  EXPECT_EQ(summary.Cashflow(), "0");

  TaxOnEstate estate;
  EXPECT_EQ(estate.IRAType(), TRADITIONAL);
  EXPECT_EQ(estate.IraValueDateOfDeath(), "");
  EXPECT_EQ(estate.EstateTax(), "0");
  EXPECT_EQ(estate.TaxRateEstate(), "0");
  EXPECT_EQ(estate.TaxRateBeneficiary(), "0");

  IraPdRolloverTax row;
  EXPECT_EQ(row.Year(), "");
  EXPECT_EQ(row.TaxAndPenalty(), "");
  EXPECT_EQ(row.RolloverIncome(), "");
  EXPECT_EQ(row.BalanceEnd(), "0");
  EXPECT_EQ(row.RolloverTax(), "0");

  // A fresh collection holds nothing, and the rollover collection carries its own name in kName.
  EXPECT_EQ(IraAnnualResults().Count(), 0);
  EXPECT_EQ(IraPdRolloverTaxes().Count(), 0);
  EXPECT_EQ(IraPdRolloverTaxes::kName, "IraPdRolloverTaxes");
}

// A money field keeps the typed text for its Stored reader, and its plain reader gives the money
// form. That form is whole dollars with thousands separators, so 1234.5 reads "1,235". Text that
// is not a number, such as "abc", and the empty text both read back unchanged.
TEST(ResultsTest, MoneyFieldsReadInTheMoneyFormAndKeepTheStoredText) {
  struct Row {
    const char* stored;
    const char* read;
  };
  const Row rows[] = {{"1234.5", "1,235"}, {"-2000", "-2,000"}, {"abc", "abc"}, {"", ""}};
  for (const Row& row : rows) {
    IraAnnualResult year;
    year.SetBalanceEnd(row.stored);
    EXPECT_EQ(year.BalanceEnd(), row.read) << row.stored;
    EXPECT_EQ(year.StoredBalanceEnd(), row.stored);
    TaxOnEstate estate;
    estate.SetIraValueDateOfDeath(row.stored);
    EXPECT_EQ(estate.IraValueDateOfDeath(), row.read) << row.stored;
    IraPdRolloverTax tax;
    tax.SetTaxAndPenalty(row.stored);
    EXPECT_EQ(tax.TaxAndPenalty(), row.read) << row.stored;
  }
  // A year is not a money field, so "2,030" is neither rounded nor reformatted.
  IraAnnualResult year;
  year.SetYr("2,030");
  EXPECT_EQ(year.Yr(), "2,030");  // years read as stored
}

// Rates are not cut to hundredths: 45.125 keeps its third decimal.
TEST(ResultsTest, EstateRatesReadExactlyAsStored) {
  TaxOnEstate estate;
  estate.SetTaxRateEstate("45.125");
  estate.SetTaxRateBeneficiary("28.375");
  EXPECT_EQ(estate.TaxRateEstate(), "45.125");
  EXPECT_EQ(estate.TaxRateBeneficiary(), "28.375");
}

// Positions count from 1, so Item(1) is the first record added and Item(Count()) is the last.
TEST(ResultsTest, CollectionsCountPositionsFromOne) {
  IraAnnualResults years;
  std::vector<std::shared_ptr<IraAnnualResult>> added;
  for (const char* yr : {"2010", "2011", "2012"}) {
    auto record = std::make_shared<IraAnnualResult>();
    record->SetYr(yr);
    EXPECT_EQ(years.Add(record), record);  // Add gives the same item back
    added.push_back(record);
  }
  EXPECT_EQ(years.Count(), 3);
  EXPECT_EQ(years.Item(1), added[0]);
  EXPECT_EQ(years.Item(3), added[2]);

  // Removing position 1 shifts the later records down by one, and iteration walks them in that
  // same order.
  years.Remove(1);
  EXPECT_EQ(years.Count(), 2);
  EXPECT_EQ(years.Item(1), added[1]);
  EXPECT_EQ(years.Item(2), added[2]);

  std::string walked;
  for (const auto& record : years) walked += record->Yr() + " ";
  EXPECT_EQ(walked, "2011 2012 ");
}

TEST(ResultsTest, PositionsOutsideTheCollectionRaiseSubscriptOutOfRange) {
  IraPdRolloverTaxes schedule;
  schedule.Add(std::make_shared<IraPdRolloverTax>());
  schedule.Add(std::make_shared<IraPdRolloverTax>());
  // Position 0, a negative position, one past the end (3 with two rows) and 2^40 are each tried
  // with both Item and Remove.
  for (int64_t position : {int64_t{0}, int64_t{-1}, int64_t{3}, int64_t{1} << 40}) {
    for (bool remove : {false, true}) {
      try {
        if (remove) {
          schedule.Remove(position);
        } else {
          schedule.Item(position);
        }
        // Reaching this line means the call returned instead of throwing.
        ADD_FAILURE() << "position " << position << " was accepted";
      } catch (const Error& e) {
        EXPECT_EQ(e.number(), err::kSubscript) << "position " << position;
        EXPECT_EQ(e.source(), "Corvessa");
        EXPECT_EQ(e.description(), "Subscript out of range");
      }
    }
  }
  // Refused removals leave both rows in place.
  EXPECT_EQ(schedule.Count(), 2);  // nothing was removed
}

}  // namespace
}  // namespace corvessa
