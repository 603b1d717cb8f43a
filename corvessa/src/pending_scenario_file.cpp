// Temporary: the scenario file is being written; until then saving and reading fail with
// "Path/File access error". This file is removed when the scenario file lands.
#include "corvessa/error.h"
#include "corvessa/owner.h"

namespace corvessa {
void Owner::SaveImpl(const std::string&) const { Raise(err::kPathFileAccess); }
void Owner::FetchImpl(const std::string&) { Raise(err::kPathFileAccess); }
}  // namespace corvessa
