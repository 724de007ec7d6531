// orvantis-probe msg ...: message texts by number and language, label
// images, entries of language files, and the message drawers.
//   msg get [--lang L|--region R] N...   N lang=L cp=C "text" | N none
//   msg label [--set S] N                the image as rows of # and .
//   msg addin FILE N...                  N cp=C "text" | N none
//   msg draw CALL... [--shot F] [--trace F]   calls of the probe's call table
//                                        (msg_* and every other) on a white screen

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/screen/messages/msg_addin_file.h"
#include "firmware/screen/messages/msg_labels.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/messages/msg_tables.h"
#include "host/core/host_settings.h"
#include "tools/orvantis-probe/call_session.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_msg_text.h"

namespace {
// Base 0 lets a word be decimal, hex or octal, so 0x10 gives 16 and 010 gives 8. The result is
// stored only on success, so a default the caller put in out survives a bad word.
bool parse_int(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 0);
  if (*end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Options come first and numbers after them. A language of -2 and a region of -1 mean not given;
// -1 itself still goes to msg_set_language as a value.
int get(const ProbeArgs& args) {
  size_t i = 0;
  long lang = -2, region = -1;
  while (i < args.size() && args[i].rfind("--", 0) == 0) {
    if (i + 1 >= args.size()) return probe_usage("msg");
    // The empty bodies are intended: parse_int stores the value while the condition is tested, and
    // a value out of range falls through to the usage message.
    if (args[i] == "--lang" && parse_int(args[i + 1], -1000000, 1000000, lang)) {
    } else if (args[i] == "--region" && parse_int(args[i + 1], 0, 0xFFFFFFFF, region)) {
    } else {
      return probe_usage("msg");
    }
    i += 2;
  }
  std::vector<long> numbers;
  for (; i < args.size(); ++i) {
    long n;
    // Every number is parsed before the first lookup, so a bad word gives the usage message and no
    // partial output.
    if (!parse_int(args[i], INT32_MIN, INT32_MAX, n)) return probe_usage("msg");
    numbers.push_back(n);
  }
  if (numbers.empty()) return probe_usage("msg");
  if (region >= 0) host_region.store(static_cast<uint32_t>(region));
  msg_init_language();
  // The language is set after msg_init_language so that --lang wins over what the start-up choice
  // left.
  if (lang != -2 && !msg_set_language(static_cast<int32_t>(lang))) {
    std::fprintf(stderr, "msg: no language %ld (0..7)\n", lang);
    return 2;
  }
  for (long n : numbers) {
    MsgText t;
    int32_t from = -1;
    if (!msg_get_from(static_cast<int32_t>(n), &t, &from)) {
      std::printf("%ld none\n", n);
      continue;
    }
    // The language printed is the one the lookup reported in from, not the one asked for with
    // --lang.
    std::printf("%ld lang=%d cp=%u \"%s\"\n", n, from, t.code_page,
                probe_msg_text_utf8(t.text, kMsgTextMax, t.code_page).c_str());
  }
  return 0;
}

int label(const ProbeArgs& args) {
  size_t i = 0;
  long set = -1, n;
  if (args.size() >= 2 && args[0] == "--set") {
    if (!parse_int(args[1], 0, INT32_MAX, set)) return probe_usage("msg");
    i = 2;
  }
  // Exactly one word must be left. With "--set 1 5", i is 2 and the size 3; with "--set 1" alone
  // the size test fails first, so args[2] is not read.
  if (i + 1 != args.size() || !parse_int(args[i], 0, INT32_MAX - 1, n)) return probe_usage("msg");
  msg_init_language();
  msg_init_label_set();
  // This follows msg_init_label_set, which would otherwise have the last word. Sets other than 0
  // and 1 keep the header that call left.
  if (set >= 0) g_msg_label_set = static_cast<int32_t>(set);
  if (set == 0 || set == 1) g_msg_label_header = &kMsgLabelSetHeaders[set];  // a built-in set in use
  // 24 rows of 8 bytes, one bit for each of the 64 pixels in a row.
  uint8_t image[192];
  if (!msg_fkey_label(static_cast<int32_t>(n), image)) {
    std::printf("%ld none\n", n);
    return 0;
  }
  for (int y = 0; y < 24; ++y) {
    std::string row;
    // The top bit of a byte is its leftmost pixel. For x=10, y=2 the byte is 2*8+1 = 17 and the
    // shift is 7-2 = 5.
    for (int x = 0; x < 64; ++x) row += image[y * 8 + x / 8] >> (7 - x % 8) & 1 ? '#' : '.';
    std::printf("%s\n", row.c_str());
  }
  return 0;
}

// The read callback of MsgByteSource, with the open FILE as context. A read past the end returns a
// short count, possibly 0; only a failed seek or read gives -1.
int64_t file_read(void* context, uint32_t position, void* buffer, uint32_t count) {
  FILE* f = static_cast<FILE*>(context);
  if (std::fseek(f, static_cast<long>(position), SEEK_SET) != 0) return -1;
  size_t got = std::fread(buffer, 1, count, f);
  return std::ferror(f) ? -1 : static_cast<int64_t>(got);
}

int addin(const ProbeArgs& args) {
  if (args.size() < 2) return probe_usage("msg");
  std::vector<long> numbers;
  for (size_t i = 1; i < args.size(); ++i) {
    long n;
    // Parsing comes before fopen, so this return leaves no file open.
    if (!parse_int(args[i], INT32_MIN, INT32_MAX, n)) return probe_usage("msg");
    numbers.push_back(n);
  }
  FILE* f = std::fopen(args[0].c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "msg: cannot open %s\n", args[0].c_str());
    return 1;
  }
  MsgByteSource source{f, file_read};
  for (long n : numbers) {
    // Zeroed anew for each number and one byte longer than an entry, so a full-length text still
    // ends in 0.
    uint8_t entry[kMsgAddinEntryBytes + 1] = {};
    uint16_t cp = 0;
    if (!msg_addin_parse_entry(source, static_cast<int32_t>(n), entry, &cp)) {
      std::printf("%ld none\n", n);
      continue;
    }
    std::printf("%ld cp=%u \"%s\"\n", n, cp,
                probe_msg_text_utf8(reinterpret_cast<const char*>(entry), kMsgAddinEntryBytes, cp).c_str());
  }
  std::fclose(f);
  return 0;
}

int draw(const ProbeArgs& args) {
  return call_session_run_shot_trace(args);
}

int msg(const ProbeArgs& args) {
  if (args.empty()) return probe_usage("msg");
  // The subcommand word is dropped, so each handler counts its arguments from 0.
  ProbeArgs rest(args.begin() + 1, args.end());
  if (args[0] == "get") return get(rest);
  if (args[0] == "label") return label(rest);
  if (args[0] == "addin") return addin(rest);
  if (args[0] == "draw") return draw(rest);
  return probe_usage("msg");
}

ProbeCommand reg_msg("msg", msg,
                     "get [--lang L|--region R] N... | label [--set S] N | addin FILE N... | "
                     "draw CALL... [--shot FILE.png] [--trace FILE]");
}  // namespace
