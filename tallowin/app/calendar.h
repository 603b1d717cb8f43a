#pragma once
// Today's year, as the input checks and a new scenario's starting years take it.
#include <cstdint>

namespace tallowin {

// The year of the system's current date, read at each call.
int16_t SystemYear();

}  // namespace tallowin
