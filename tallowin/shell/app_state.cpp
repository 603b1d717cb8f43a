/*
 * Keeps one AppState in a function-local static reached through App. ResetApp replaces it with a
 * default-constructed state, and the version texts are built from the build_version numbers.
 */
#include "shell/app_state.h"

#include <cstdlib>

#include "build_version.h"

namespace tallowin {
namespace {
AppState& Storage() {
  static AppState state;
  return state;
}
}  // namespace

AppState& App() { return Storage(); }

void ResetApp() { Storage() = AppState{}; }

std::string MakeVersionShort() {
  return "QVL" + std::to_string(build_version::kMajor) + "." +
         std::to_string(build_version::kMinor);
}

std::string MakeVersionLong() {
  return MakeVersionShort() + "." + std::to_string(build_version::kRevision);
}

}  // namespace tallowin
