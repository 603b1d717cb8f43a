/*
 * Makes a per-process scratch folder on first use, under /dev/shm when that folder exists and
 * otherwise under the system temporary folder, named after the process id, and removes it at
 * process exit. Scratch files inside it are overwritten with raw bytes, and a failed property
 * prints its message and aborts.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Kept for the whole process (the exit handler removes the folder after static objects are
// gone).
const fs::path* g_folder = nullptr;

const fs::path& ScratchFolder() {
  if (!g_folder) {
    std::error_code ec;
    const fs::path base =
        fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    auto* dir = new fs::path(base / ("vantrell_fuzz_" + std::to_string(::getpid())));
    fs::create_directories(*dir);
    g_folder = dir;
    // Registered only once, because g_folder is set just before.
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(*g_folder, ignored);
    });
  }
  return *g_folder;
}

}  // namespace

std::string ScratchFile(const std::string& name) {
  return (ScratchFolder() / name).string();
}

void WriteBytes(const std::string& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The stream state also catches an open that failed, since writing to an unopened stream sets
  // failbit.
  if (!out) Fail("cannot write the scratch file " + file);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "property failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
