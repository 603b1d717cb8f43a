// Temporary: the calculation engine is being written; until then a calculation fails with
// "Invalid procedure call or argument". This file is removed when the engine lands.
#include "corvessa/c_calcs.h"
#include "corvessa/error.h"
#include "corvessa/results.h"

namespace corvessa {
namespace c_calcs {
void RothCalcMaster(Owner&) { Raise(err::kInvalidCall); }
}  // namespace c_calcs
void TaxOnEstate::CalcTaxAtDeath(const Owner&, Currency, const std::string&, eIraType) {
  Raise(err::kInvalidCall);
}
Currency IraPdRolloverTaxes::CalcIraPdRolloverTax(const Owner&) { Raise(err::kInvalidCall); }
}  // namespace corvessa
