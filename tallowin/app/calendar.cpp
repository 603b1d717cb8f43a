/*
 * Floors the system clock's current time to whole days and narrows that date's year to int16_t.
 */
#include "app/calendar.h"

#include <chrono>

namespace tallowin {

int16_t SystemYear() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int16_t>(static_cast<int>(std::chrono::year_month_day(today).year()));
}

}  // namespace tallowin
