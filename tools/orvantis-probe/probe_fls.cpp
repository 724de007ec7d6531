// orvantis-probe fls --documents D OP ARGS: one operation of the storage
// memory on the root D/Brenu/Sample Tavrox/, printing `result <code>` last.
//   create PATH [SIZE|folder]   delete PATH   rename A B
//   stat PATH (type <t> size <n>)   find PATTERN (entry <type> <size> <name>)
//   write PATH HEX   free (free <n>)   workfile-prepare
// Paths are written as on the calculator: '\\fls0\a.txt'.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/storage/fls/fls.h"
#include "host/core/host_storage_paths.h"
#include "platform/paths.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_storage.h"

// Runs a single storage operation against a host directory and offers its directory and hex
// helpers to other probes. The directory option is consumed first: its two words are removed from
// the arguments, so the operation name becomes args[0] whatever the option's position. Then
// fls_probe matches name and argument count, converts the paths and calls the storage functions. A
// storage failure shows only in the final result line, with exit status 0; bad arguments end in
// the usage message instead.
bool probe_storage_documents(ProbeArgs& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] != "--documents") continue;
    // The whole root is made when missing, the Documents folder included.
    std::error_code ignored;
    std::filesystem::create_directories(args[i + 1], ignored);
    plat_set_documents_dir(args[i + 1]);
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    host_documents_path(1);
    host_make_storage_folders();
    return true;
  }
  return false;
}

// Empty text is valid and gives no bytes; an odd length is refused. "4a6F" gives the two bytes
// "Jo". On a bad pair, out keeps the bytes converted before it.
bool probe_parse_hex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    char* end = nullptr;
    std::string two = hex.substr(i, 2);
    long v = std::strtol(two.c_str(), &end, 16);
    if (*end) return false;
    out += static_cast<char>(v);
  }
  return true;
}

std::string probe_hex(const std::string& bytes) {
  std::string out;
  char b[4];
  // The unsigned loop variable matters: a signed 0xFF would widen to a negative int and print as
  // "ffffffff", overrunning the two digits expected.
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}

namespace {
// Stops at 0 or 0xFFFF, so the buffer must hold one of them. Only the low byte of each unit is
// kept.
std::string units_text(const StorageUnit* u) {
  std::string s;
  for (int i = 0; u[i] != 0 && u[i] != 0xFFFF; ++i) s += static_cast<char>(u[i] & 0xFF);
  return s;
}

int fls_probe(const ProbeArgs& in) {
  ProbeArgs args = in;
  if (!probe_storage_documents(args) || args.empty()) return probe_usage("fls");
  const std::string op = args[0];
  // The returned buffer is a temporary, but it lives to the end of the full expression, so
  // path(1).data() is valid during the call it is passed to.
  auto path = [&](size_t i) { return fls_path_from_text(args[i]); };
  int r;
  if (op == "create" && (args.size() == 2 || args.size() == 3)) {
    auto p = path(1);
    if (args.size() == 3 && args[2] == "folder") {
      r = fls_create(p.data(), kStorageModeFolder, nullptr);
    } else {
      // Base 0 accepts "0x100" as 256 and reads "010" as octal 8; no size means 0.
      int32_t size = args.size() == 3 ? static_cast<int32_t>(std::strtol(args[2].c_str(), nullptr, 0)) : 0;
      r = fls_create(p.data(), 0, &size);
    }
  } else if (op == "delete" && args.size() == 2) {
    r = fls_delete(path(1).data());
  } else if (op == "rename" && args.size() == 3) {
    r = fls_rename(path(1).data(), path(2).data());
  } else if (op == "stat" && args.size() == 2) {
    StorageFileInfo info{};
    r = fls_stat(path(1).data(), &info);
    if (r == 0) std::printf("type 0x%x size %u\n", info.type, info.file_size);
  } else if (op == "find" && args.size() == 2) {
    StorageFileInfo info{};
    std::vector<StorageUnit> name(kStoragePathLimit + 1, 0);
    // Starting at -1 keeps the close below from running when no search was opened.
    int32_t search = -1;
    r = fls_find_first(path(1).data(), &info, name.data(), &search);
    while (r == 0) {
      std::printf("entry 0x%x %u %s\n", info.type, info.file_size, units_text(name.data()).c_str());
      // The loop ends on the first non-zero code, so the result line after a listing shows that
      // code, not 0.
      r = fls_find_next(search, &info, name.data(), 1);
    }
    if (search >= 0) fls_find_close(search);
  } else if (op == "write" && args.size() == 3) {
    std::string bytes;
    if (!probe_parse_hex(args[2], bytes)) return probe_usage("fls");
    StorageHandle h = fls_open(path(1).data(), 2);
    r = h;
    if (h >= 0) {
      r = fls_seek(h, 0);
      // A failed seek skips the write but not the close. On success r is what fls_write returned.
      if (r >= 0) r = fls_write(h, bytes.data(), static_cast<int32_t>(bytes.size()));
      fls_close(h);
    }
  } else if (op == "free" && args.size() == 1) {
    uint32_t free_bytes = 0;
    r = fls_free_space(&free_bytes);
    std::printf("free %u\n", free_bytes);
  } else if (op == "workfile-prepare" && args.size() == 1) {
    r = fls_work_file_prepare();
  } else {
    return probe_usage("fls");
  }
  std::printf("result %d\n", r);
  return 0;
}

ProbeCommand reg("fls", fls_probe,
                 "--documents D (create PATH [SIZE|folder] | delete PATH | rename A B | stat PATH | find PATTERN |"
                 " write PATH HEX | free | workfile-prepare)");
}  // namespace
