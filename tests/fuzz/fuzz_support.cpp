#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "firmware/boot/install_list.h"
#include "host/core/host_storage_paths.h"
#include "platform/paths.h"
#include "tests/geometry/geo_test_items.h"

namespace {
std::filesystem::path g_docs;

// Where the storage root goes: TMPDIR when set, else memory-backed
// /dev/shm where there is one. Harnesses write a file per input, and on a
// disk replacing it (truncation, block discards) can cost more than the
// input's whole run.
std::filesystem::path temp_base() {
  if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

void remove_docs() {
  std::error_code ec;
  std::filesystem::remove_all(g_docs, ec);
}
}  // namespace

const std::string& fuzz_storage_root() {
  static const std::string root = [] {
    std::string templ = (temp_base() / "orv-fuzz-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    g_docs = templ;
    std::atexit(remove_docs);
    plat_set_documents_dir(templ);
    host_documents_path(1);
    host_make_storage_folders();
    // What the firmware's start puts in place (language files through the
    // storage memory, the dialogs), as for the firmware itself.
    kern_install_modules();
    return (g_docs / "Brenu" / "Sample Tavrox").string();
  }();
  return root;
}

void fuzz_root_in_memory() {
  static const bool done = [] {
    if (::access("/dev/shm", W_OK | X_OK) == 0) setenv("TMPDIR", "/dev/shm", 0);
    return true;
  }();
  (void)done;
}

void fuzz_write_file(const std::string& path, const uint8_t* data, size_t size) {
  // Plain calls: a file stream's buffer for one write costs more than the
  // write, and the folders are made only when missing.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 && errno == ENOENT) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  if (fd < 0) return;
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

void fuzz_put(const std::string& rel, const uint8_t* data, size_t size) {
  fuzz_write_file(fuzz_storage_root() + "/" + rel, data, size);
}

void fuzz_put_geo_item(const char* name, const uint8_t* data, size_t size) {
  if (size == 0) {
    mm_delete_item(kGeoDocumentFolder, name);
    return;
  }
  geo_test_put_item(name, std::vector<uint8_t>(data, data + (size < 16384 ? size : 16384)));
}
