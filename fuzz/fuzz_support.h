#pragma once
// Small helpers shared by the fuzz targets.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// A file name in this process's own scratch folder (on a memory file system when there is
// one, so that the profile file's flushes cost nothing).
std::string ScratchFile(const std::string& name);

// Replaces the file's content by the given bytes.
void WriteBytes(const std::string& file, const uint8_t* data, size_t size);

// Stops the run so that libFuzzer keeps the input: a property of the code did not hold.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
