// The settings file from outside: the profile file the window keeps its
// values in (Brenu/qel.conf under the user's configuration folder), read and
// written again as the view does.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/qt/view_profile.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_root_in_memory();
  static const std::filesystem::path file = [] {
    // A configuration folder of its own beside the storage memory.
    const auto config = std::filesystem::path(fuzz_storage_root()).parent_path() / "config";
    std::filesystem::create_directories(config / "Brenu");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    return config / "Brenu" / "qel.conf";
  }();
  fuzz_write_file(file, data, size);
  // A time of its own for each input: Qt keeps the values it read while a
  // profile's size and time stay, and two inputs of one size may come within
  // the same millisecond.
  static time_t input = 0;
  ++input;
  const timespec times[2] = {{input, 0}, {input, 0}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
  const ViewProfile p = view_profile_read();
  view_profile_write(p);
  view_profile_write_log_dialog(1);
  // The next input makes the profile anew: nothing of this one stays, and
  // no written file is cut back (which a file system may write out).
  ::unlink(file.c_str());
  ::unlink((file.string() + ".damaged").c_str());
  return 0;
}
