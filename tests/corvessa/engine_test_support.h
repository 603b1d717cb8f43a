#pragma once
// Building scenarios for the engine's tests and catching the failures it raises.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "corvessa/error.h"
#include "corvessa/owner.h"

namespace corvessa::engine_test {

using Inputs = std::initializer_list<std::pair<const char*, const char*>>;

// A scenario whose inputs are written inside an edit, as the input form writes them; the
// edit stays open so a test can change more inputs.
inline std::unique_ptr<Owner> MakeScenario(Inputs texts) {
  auto owner = std::make_unique<Owner>();
  owner->BeginEdit();
  for (const auto& [name, text] : texts) owner->LetProperty(name, text);
  return owner;
}

// The error raised by `body`; fails the test when nothing is raised.
template <class F>
Error ErrorOf(F&& body) {
  try {
    body();
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << "no error raised";
  return Error(0, "", "");
}

}  // namespace corvessa::engine_test
