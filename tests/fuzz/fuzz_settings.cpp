// The settings file from outside: the profile file the window keeps its
// values in (Brenu/qel.conf under the user's configuration folder), read and
// written again as the view does.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/qt/view_profile.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file = [] {
    // A configuration folder of its own beside the storage memory.
    const auto config = std::filesystem::path(fuzz_storage_root()).parent_path() / "config";
    std::filesystem::create_directories(config / "Brenu");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    return config / "Brenu" / "qel.conf";
  }();
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const ViewProfile p = view_profile_read();
  view_profile_write(p);
  view_profile_write_log_dialog(1);
  return 0;
}
