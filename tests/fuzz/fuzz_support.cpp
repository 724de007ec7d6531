#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/kernel/boot/install_list.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/host_storage_paths.h"
#include "platform/paths.h"

namespace {
std::filesystem::path g_docs;

void remove_docs() {
  std::error_code ec;
  std::filesystem::remove_all(g_docs, ec);
}
}  // namespace

const std::string& fuzz_storage_root() {
  static const std::string root = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "orv-fuzz-XXXXXX").string();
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

void fuzz_put(const std::string& rel, const uint8_t* data, size_t size) {
  std::filesystem::path p = std::filesystem::path(fuzz_storage_root()) / rel;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void fuzz_put_geo_item(const char* name, const uint8_t* data, size_t size) {
  std::vector<uint8_t> item(data, data + (size < 16384 ? size : 16384));
  item.resize((item.size() + 3) / 4 * 4);
  mm_delete_item(kGeoDocumentFolder, name);
  if (!item.empty())
    mm_write_item(kGeoDocumentFolder, name, kGeoItemType, static_cast<uint32_t>(item.size()), item.data());
}
