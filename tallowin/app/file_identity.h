#pragma once
// What a scenario file was when the program last read or wrote it, so that a save can tell
// whether another program (or another window of this one) has changed the file since. Taken
// when a file is opened and after every save; nothing watches the file in between.
#include <sys/types.h>

#include <ctime>
#include <string>

namespace tallowin {

struct FileIdentity {
  // The file it was taken of, its full name with every link resolved; "" when none was.
  std::string file;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};        // the modification time, to the nanosecond
  timespec status_changed{};  // the status change time: moves with any write or chmod
  timespec taken{};           // when it was taken, on the clock file times are stamped by
  std::string content;
};

// The identity of `file` as it is now: its status and content read through one open
// descriptor. An empty identity (no file) when it is not a regular file that can be read
// whole within the scenario file size limit.
FileIdentity TakeFileIdentity(const std::string& file);

// True when `file` names the file `before` was taken of and that file has changed since:
// another device or inode (replaced), another size or modification time; or, when those
// agree but may not tell (the file was modified within the file system's time resolution
// of being taken, or its status changed since), other content. A file that is gone, cannot
// be read, or that `before` does not know is no change: nothing would be lost by writing it.
bool ChangedOnDisk(const FileIdentity& before, const std::string& file);

}  // namespace tallowin
