#pragma once
// The scenario in use: the one scenario object the program edits, calculates and reports,
// the file it belongs to, and whether its inputs have been saved.
#include <memory>
#include <string>

#include "app/file_identity.h"
#include "corvessa/owner.h"

namespace tallowin {

struct ScenarioInUse {
  // Replaced by a new object by a new scenario and by every file opened.
  std::shared_ptr<corvessa::Owner> CurrentOwner = std::make_shared<corvessa::Owner>();
  // Full name of its scenario file.
  std::string CurrentFile;
  // The scenario has no unsaved changes.
  bool InputsSaved = false;
  // The scenario's file as this program last read or wrote it, to ask before a save replaces
  // changes another program made to it since.
  FileIdentity FileOnDisk;
};

ScenarioInUse& Scenario();

}  // namespace tallowin
