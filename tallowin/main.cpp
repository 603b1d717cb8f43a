// Process entry: a silent batch run or the windows. Everything that needs no window (--help,
// a usage error, the silent run, no display) is decided here without loading Qt; the windows
// are a library of their own, opened only when they are wanted.
#include <malloc.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "shell/main_mod.h"
#include "shell/windows_library.h"

namespace {

// Memory the program frees is kept for its next use instead of being handed back to the
// system at once. A break-even search or a what-if analysis makes and drops the records of
// every year some thirty times or more; on a span of thousands of years, fresh pages from the
// system cost several times the calculation itself (74 ms against 8 ms a calculation at
// 30,000 years). The peak stays what one calculation needs.
void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
}

}  // namespace

int main(int argc, char** argv) {
  KeepFreedMemory();
  // A file size limit (`ulimit -f`) fails the write that reaches it, which says so and leaves
  // the file as it was, instead of killing the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  return tallowin::CheckedExitStatus(tallowin::Main(args, [&] {
    // Without a display the windows cannot open: say so instead of aborting.
    if (!tallowin::HasDisplay()) {
      std::cerr << tallowin::NoDisplayMessage();
      return tallowin::kExitFailure;
    }
    return tallowin::RunWindowsLibrary(argc, argv);
  }));
}
