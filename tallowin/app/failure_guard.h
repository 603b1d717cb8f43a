#pragma once
// One guard for every procedure of the program that handles its own failures, as the
// library's Guard is for its operations: the body runs and gives its result; the program
// already ending (ProgramExit) passes through untouched; any other failure goes to a route
// with the procedure's location text and ends the program there.
//
//   int16_t copies = ShutdownGuard("GetCopies", [&] { ... });
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/error_routes.h"
#include "app/program.h"

namespace tallowin {

template <Route route, class Body>
std::invoke_result_t<Body&> RouteGuard(std::string_view location, Body&& body, int status) {
  try {
    return body();
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    EndThroughRoute(route, location, status);
  }
}

// A failure ends the program through ErrorShutdown.
template <class Body>
std::invoke_result_t<Body&> ShutdownGuard(std::string_view location, Body&& body,
                                          int status = kExitFailure) {
  return RouteGuard<Route::kErrorShutdown>(location, std::forward<Body>(body), status);
}

// A failure ends the program through the reporter's ReportError.
template <class Body>
std::invoke_result_t<Body&> ReportErrorGuard(std::string_view location, Body&& body,
                                             int status = kExitFailure) {
  return RouteGuard<Route::kReportError>(location, std::forward<Body>(body), status);
}

// A failure ends the program through the reporter's ReportErrorLogged.
template <class Body>
std::invoke_result_t<Body&> ReportErrorLoggedGuard(std::string_view location, Body&& body,
                                                   int status = kExitFailure) {
  return RouteGuard<Route::kReportErrorLogged>(location, std::forward<Body>(body), status);
}

// A failure goes to `on_failure`, called inside the catch block (it may read the failure in
// flight with CurrentFailure), whose result is then the result.
template <class Body, class OnFailure>
std::invoke_result_t<Body&> Guarded(Body&& body, OnFailure&& on_failure) {
  try {
    return body();
  } catch (const ProgramExit&) {
    throw;
  } catch (...) {
    return on_failure();
  }
}

// A step that may fail without consequence (the steps of EndProgram): every failure is
// passed over, the program's own end included.
template <class Body>
void IgnoringFailure(Body&& body) {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace tallowin
