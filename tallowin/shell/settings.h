#pragma once
// Writing the settings file (IniFile). The settings file is not the person's work: when it
// cannot be read or written (an unwritable configuration folder, a folder or FIFO in its
// place, a read-only or damaged file) the person is told once per run and the program
// carries on with the settings it has; such a failure never ends the program.
#include <string>
#include <vector>

#include "shared_utility/profile_file.h"

namespace tallowin {

// Tells the person, the first time in this run, that the settings file cannot be used and
// why; later calls say nothing.
void WarnSettingsProblem(const std::string& why);

// Writes the entries to IniFile in one replacement; nothing when IniFile is empty. A failure
// goes to WarnSettingsProblem.
void WriteSettings(const std::vector<shared_utility::ProfileEntry>& entries);
void WriteSetting(const std::string& section, const std::string& key, const std::string& value);

}  // namespace tallowin
