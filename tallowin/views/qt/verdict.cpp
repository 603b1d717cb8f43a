#include "views/qt/verdict.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "corvessa/error.h"
#include "corvessa/what_if.h"
#include "views/qt/plot_support.h"

namespace tallowin {

using corvessa::Currency;

QString VerdictSentence(Currency difference) {
  const int sign = corvessa::VerdictSign(difference);
  if (sign == 0) return "The Roth and regular IRAs are even.";
  QString by;
  try {
    by = MoneyText(sign > 0 ? difference : -difference);
  } catch (const corvessa::Error&) {
    by = MoneyText(difference);  // the one amount without a twin
  }
  return QString(sign > 0 ? "The Roth IRA is ahead by %1." : "The regular IRA is ahead by %1.")
      .arg(by);
}

QColor VerdictColor(double share) {
  // A diverging ramp from dark orange through white to dark blue; each side darkens evenly,
  // so the strength of a verdict reads from lightness alone.
  static constexpr std::array<QRgb, 9> kRamp = {0xb35806, 0xe08214, 0xfdb863, 0xfee0b6, 0xf7f7f7,
                                                0xd1e5f0, 0x92c5de, 0x4393c3, 0x2166ac};
  if (!std::isfinite(share)) share = 0;
  const double at = (std::clamp(share, -1.0, 1.0) + 1) / 2 * (kRamp.size() - 1);
  const auto low = static_cast<size_t>(std::floor(at));
  const size_t high = std::min(low + 1, kRamp.size() - 1);
  const double t = at - static_cast<double>(low);
  auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  const QColor a(kRamp[low]);
  const QColor b(kRamp[high]);
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace tallowin
