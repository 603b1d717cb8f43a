#pragma once
// Small floating-point steps shared by the engine's files. The money rules themselves live
// in money.h; these only decide when a step of a formula cannot go on.
#include <cmath>
#include <limits>

#include "corvessa/error.h"
#include "corvessa/money.h"

namespace corvessa::engine {

// a / b in double precision; a divisor of zero stops the calculation (11).
inline double Quotient(double a, double b) {
  if (b == 0.0) Raise(err::kDivisionByZero);
  return a / b;
}

// a / b in 32-bit float arithmetic; a divisor of zero stops the calculation (11).
inline float QuotientSingle(float a, float b) {
  if (b == 0.0f) Raise(err::kDivisionByZero);
  return a / b;
}

// A double held as a 32-bit float. A value beyond the float range becomes an infinity of
// its sign rather than an undefined conversion.
inline float Single(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::fabs(value) > kMax) {
    // Round to nearest: up to half a step (2^103) past the largest float still gives it.
    const double largest = std::fabs(value) < kMax + 0x1p103 ? kMax : HUGE_VAL;
    return static_cast<float>(value > 0 ? largest : -largest);
  }
  return static_cast<float>(value);
}

// The amount a money field presents (its money form, read back as currency). A stored text
// that is already a whole number presents itself, so it is not formatted first.
inline Currency PresentedAmount(std::string_view stored) {
  const Currency exact = Currency::FromText(stored);
  if (exact.raw() % Currency::kScale == 0) return exact;
  return Currency::FromText(MoneyForm(stored));
}

}  // namespace corvessa::engine
