/*
 * Runs the windowed program from a separately loaded library: WindowsLibraryPlaces names the
 * candidate paths, and RunWindowsLibrary opens the first one that is a regular file, looks up its
 * exported entry and returns that entry's result as the exit status. Each failure is written to
 * standard error and ends in kExitFailure.
 */
#include "shell/windows_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>

#include "app/exit_codes.h"

namespace tallowin {

namespace fs = std::filesystem;

std::vector<std::string> WindowsLibraryPlaces(const std::string& program) {
  const fs::path folder = fs::path(program).parent_path();
  return {(folder / VANTRELL_WINDOWS_FOLDER / VANTRELL_WINDOWS_LIBRARY).lexically_normal(),
          (folder / VANTRELL_WINDOWS_LIBRARY).lexically_normal()};
}

int RunWindowsLibrary(int argc, char** argv, const std::string& program) {
  std::string self = program;
  if (self.empty()) {
    std::error_code ec;
    // When the link cannot be read, self stays empty and both places become relative to the
    // current folder.
    self = fs::read_symlink("/proc/self/exe", ec).string();
  }
  const std::vector<std::string> places = WindowsLibraryPlaces(self);
  for (const std::string& place : places) {
    std::error_code ec;
    // A missing place is skipped, but the first existing file decides the run: if it fails to load
    // or lacks the entry, the next place is not tried.
    if (!fs::is_regular_file(place, ec)) continue;
    // Kept open for the life of the process: the windows end it through EndProgram.
    void* library = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      std::cerr << "tallowin: the windows cannot start: " << (why ? why : place) << "\n";
      return kExitFailure;
    }
    const auto entry = reinterpret_cast<WindowsEntry>(dlsym(library, kWindowsEntry));
    if (!entry) {
      const char* why = dlerror();
      std::cerr << "tallowin: the windows cannot start: " << (why ? why : kWindowsEntry) << "\n";
      return kExitFailure;
    }
    return entry(argc, argv);
  }
  std::cerr << "tallowin: the windows cannot start: " << VANTRELL_WINDOWS_LIBRARY
            << " is not installed (looked for";
  for (size_t i = 0; i < places.size(); ++i) std::cerr << (i ? " and " : " ") << places[i];
  std::cerr << "); use /silent to compute without windows (tallowin --help tells more).\n";
  return kExitFailure;
}

}  // namespace tallowin
