// Storage files from the command line:
//   header TYPE LENGTH [picture]   the 32 header bytes as written on disk
//   hostname HEX / calcname TEXT [headless options]   `result <r> <name hex>`
//   deflate --documents D PATH OFFSET INFILE [scramble]
//   inflate --documents D PATH OFFSET OUTFILE [unscramble]   `result <code>`
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/fls/fls.h"
#include "firmware/storage/fls/fls_names.h"
#include "firmware/storage/sfile/sfile_header.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "host/core/calc_ram.h"
#include "host/headless/driver/run.h"
#include "platform/fs.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_storage.h"

namespace {
// Base 0 lets the prefix choose the radix: "0x10" gives 16, "010" gives 8 and "10" gives 10. The
// whole word must be used up, so "12k" and an empty word are refused, but out is written even
// then; callers use it only after true.
bool number(const std::string& s, long& out) {
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 0);
  return !s.empty() && !*end;
}

int header(const ProbeArgs& args) {
  long type = 0, length = 0;
  if (args.size() < 2 || args.size() > 3 || !number(args[0], type) || !number(args[1], length) ||
      (args.size() == 3 && args[2] != "picture"))
    return probe_usage("header");
  StorageFileHeader h;
  sfile_header_init(&h);
  // Only the low byte of TYPE is kept, so 0x131 is stored as 0x31.
  h.bytes[8] = static_cast<uint8_t>(type);
  if (args.size() == 3) {
    // Pictures: bytes 10 and 11 of their kind, check bytes C and D in their first form.
    h.bytes[10] = 0x10;
    h.bytes[11] = 0x00;
    h.bytes[28] = 0;
    h.bytes[29] = 0;
  }
  // Type and length are in place before the check bytes are set, and the inversion comes last
  // because it turns the finished header into its form on disk.
  sfile_header_set_length(&h, static_cast<uint32_t>(length));
  sfile_header_set_checks(&h);
  sfile_header_invert(&h);
  std::printf("%s\n", probe_hex(std::string(reinterpret_cast<char*>(h.bytes), kSfileHeaderSize)).c_str());
  return 0;
}

int hostname(const ProbeArgs& args) {
  std::string name;
  // A zero byte inside the name is refused because the name is passed on as a C string and would
  // end there.
  if (args.size() != 1 || !probe_parse_hex(args[0], name) || name.find('\0') != std::string::npos)
    return probe_usage("hostname");
  // Leaves room for three output bytes per input byte and a closing zero: a 5-byte name gets 16.
  // The zero fill makes an untouched buffer print as an empty name.
  std::vector<uint8_t> out(name.size() * 3 + 1, 0);
  int r = fls_host_file_name(reinterpret_cast<const uint8_t*>(name.c_str()), out.data());
  std::printf("result %d %s\n", r, probe_hex(reinterpret_cast<char*>(out.data())).c_str());
  return 0;
}

// The name is read back on the firmware thread, where a refused name shows
// the error box 44; --keys EXIT closes it, --trace records it.
std::string g_calcname;

// Runs as the headless entry and takes no arguments, so calcname() must fill g_calcname before it
// starts the run.
void calcname_entry() {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  msg_set_language(0);
  std::vector<uint8_t> out(g_calcname.size() + 1, 0);
  int r = fls_calc_name_from_file(reinterpret_cast<const uint8_t*>(g_calcname.c_str()), out.data());
  std::printf("result %d %s\n", r, probe_hex(reinterpret_cast<char*>(out.data())).c_str());
  // The loop below never returns, so the result is flushed before the wait for keys.
  std::fflush(stdout);
  for (;;) {
    uint32_t code = 0;
    key_read(&code, 0, nullptr);
  }
}

// The first word must be the name, so one starting with "--" is taken for a misplaced option. The
// other words follow a made-up program name in argv; their pointers stay valid because args
// outlives the headless run.
int calcname(const ProbeArgs& args) {
  if (args.empty() || args[0].rfind("--", 0) == 0) return probe_usage("calcname");
  g_calcname = args[0];
  std::vector<char*> argv{const_cast<char*>("calcname")};
  for (size_t i = 1; i < args.size(); ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
  return headless_main(static_cast<int>(argv.size()), argv.data(), 1, calcname_entry);
}

int deflate_probe(const ProbeArgs& in) {
  // A copy, since probe_storage_documents() takes the --documents option out and leaves PATH as
  // args[0].
  ProbeArgs args = in;
  long offset = 0;
  if (!probe_storage_documents(args) || args.size() < 3 || args.size() > 4 || !number(args[1], offset) ||
      offset < 0 || (args.size() == 4 && args[3] != "scramble"))
    return probe_usage("deflate");
  // INFILE is opened and read before PATH is created, so a missing input leaves no new storage
  // file.
  std::ifstream f(args[2], std::ios::binary);
  if (!f) return probe_usage("deflate");
  std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto path = fls_path_from_text(args[0]);
  int r = fls_create(path.data(), 0, nullptr);
  // An existing file is accepted, and the stream is then written into it at OFFSET.
  if (r == FLS_EXISTS) r = 0;
  // A failed create passes its code on in h, so the else branch below reports create and open
  // errors alike.
  StorageHandle h = r == 0 ? fls_open(path.data(), 3) : r;
  if (h >= 0) {
    r = fls_seek(h, static_cast<int32_t>(offset));
    uint32_t total = 0;
    // A failed seek skips the write, yet the handle is still closed and the seek's code printed.
    if (r >= 0) r = sfile_deflate_to_file(h, data.data(), static_cast<uint32_t>(data.size()), &total, args.size() == 4);
    fls_close(h);
  } else {
    r = h;
  }
  std::printf("result %d\n", r);
  // The exit status is 0 even for a failed operation; the outcome is in the printed result.
  return 0;
}

int inflate_probe(const ProbeArgs& in) {
  ProbeArgs args = in;
  long offset = 0;
  if (!probe_storage_documents(args) || args.size() < 3 || args.size() > 4 || !number(args[1], offset) ||
      offset < 0 || (args.size() == 4 && args[3] != "unscramble"))
    return probe_usage("inflate");
  auto path = fls_path_from_text(args[0]);
  StorageHandle h = fls_open(path.data(), 1);
  int r = h;
  if (h >= 0) {
    // Output is limited to 16 << 20 = 16,777,216 bytes, the capacity passed to the inflate call.
    std::vector<uint8_t> out(16u << 20);
    int32_t pos = static_cast<int32_t>(offset);
    uint32_t produced = 0;
    r = sfile_inflate_from_file_counted(h, &pos, out.data(), static_cast<uint32_t>(out.size()), args.size() == 4,
                                        &produced);
    fls_close(h);
    // OUTFILE is written only after a result of 0, and just the produced bytes, not the whole
    // buffer.
    if (r == 0 && plat_write_file_atomic(args[2], out.data(), produced) != 0) r = FLS_WRITE_FAILED;
  }
  std::printf("result %d\n", r);
  return 0;
}

ProbeCommand reg_header("header", header, "TYPE LENGTH [picture]");
ProbeCommand reg_hostname("hostname", hostname, "HEX");
ProbeCommand reg_calcname("calcname", calcname, "TEXT [headless options]");
ProbeCommand reg_deflate("deflate", deflate_probe, "--documents D PATH OFFSET INFILE [scramble]");
ProbeCommand reg_inflate("inflate", inflate_probe, "--documents D PATH OFFSET OUTFILE [unscramble]");
}  // namespace
