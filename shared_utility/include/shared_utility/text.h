#pragma once
// Small text helpers with the profile-file rules: blanks are spaces and tabs, and letter case
// is compared in ASCII (names of sections, keys, switches and file extensions).
#include <string>
#include <string_view>

namespace shared_utility {

// `text` without the blanks (spaces and tabs) at either end.
std::string_view Trim(std::string_view text);

// Equal without regard to the letter case of ASCII letters.
bool EqualNoCase(std::string_view a, std::string_view b);

// `text` ends in `tail`, without regard to letter case.
bool EndsWithNoCase(std::string_view text, std::string_view tail);

}  // namespace shared_utility
