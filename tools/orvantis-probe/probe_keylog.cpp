// orvantis-probe keylog: the evaluation link's records, the English error
// names, the status data, the key table, and key tables and key-log
// scripts (probe_keylog_script.cpp).
//   record key TYPE COL ROW | record answer RE IM | record status STATE...
//   record screen --depth 0|1 --image F.png [--out F]
//   errname CODE... | answer-text TEXT | status STATE... | keynum N... (a line
//   a CODE or N; "-" reads them from standard input)
//   chars: "HH: CCCC ..." for every character U+0000-U+00FF a dropped file
//   types, the codes of its code-only events (four hexadecimal digits each)
// STATE: --cursor off|text C R|graphic X Y S, --angle B, --insert B,
// --shift S, --colour C, --depth B, --last TEXT, --qr TEXT.
// Records and status data print as hexadecimal bytes; a screen record
// prints "LENGTH HEAD CHECKSUM" (head: its first 7 bytes) and goes to --out.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/helpqr/helpqr.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/testmode/evalstatus.h"
#include "host/core/host_screen.h"
#include "host/keylog/dropkeys/input_key_from_file.h"
#include "host/keylog/eval_record.h"
#include "host/keylog/key_name_table.h"
#include "host/typing/pc_typing.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_keylog_files.h"
#include "tools/orvantis-probe/probe_keylog_script.h"

namespace {
// Used both to register the command and in its usage errors, so the two names agree.
constexpr char kArea[] = "keylog";

// Takes base 10 only, the whole word, and both limits inclusive. A number too big for long is
// clamped by strtol and then fails the range test, as the limits used here are far smaller. out is
// written even when the word is refused.
bool number(const std::string& s, long lo, long hi, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return *end == 0 && out >= lo && out <= hi;
}

// The space goes before each byte but the first, so the line has no trailing blank; no bytes give
// an empty line.
void print_hex(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) std::printf(i ? " %02X" : "%02X", p[i]);
  std::printf("\n");
}

void print_quoted(const char* s) { std::printf("\"%s\"\n", s); }

// Applies the STATE options from args[first]; false on a bad option.
bool apply_state(const ProbeArgs& args, size_t first) {
  // The cursor starts off and in text mode, so a state without --cursor describes none. The other
  // settings keep their values unless an option sets them.
  g_cursor.on = 0;
  g_cursor.pixel_mode = 0;
  for (size_t i = first; i < args.size(); ++i) {
    const std::string& o = args[i];
    // Moves i to the next word and reads it as a number in the given range. i also moves when the
    // number is bad, which does no harm because the option then matches no branch and the function
    // returns false.
    auto next = [&](long lo, long hi, long& v) { return i + 1 < args.size() && number(args[++i], lo, hi, v); };
    long v = 0, a = 0, b = 0;
    if (o == "--cursor" && i + 1 < args.size()) {
      const std::string kind = args[++i];
      if (kind == "off") continue;
      // Text positions count characters, 21 columns by 8 rows; graphic ones count pixels of the
      // 384 x 216 screen, hence 383 and 215.
      if (kind == "text" && next(0, 20, a) && next(0, 7, b)) {
        g_cursor.column = static_cast<int32_t>(a);
        g_cursor.row = static_cast<int32_t>(b);
      } else if (kind == "graphic" && next(0, 383, a) && next(0, 215, b) && next(0, 255, v)) {
        g_cursor.pixel_mode = 1;
        g_cursor.column = static_cast<int32_t>(a);
        g_cursor.row = static_cast<int32_t>(b);
        g_cursor.px_height = static_cast<int32_t>(v);
      } else {
        return false;
      }
      // Reached only after a kind other than off with all its numbers in range.
      g_cursor.on = 1;
    } else if (o == "--angle" && next(0, 255, v)) {
      g_setup_record[SETUP_ANGLE] = static_cast<uint8_t>(v);
    } else if (o == "--insert" && next(0, 255, v)) {
      g_setup_record[SETUP_INSERT] = static_cast<uint8_t>(v);
    } else if (o == "--shift" && next(0, 255, v)) {
      g_setup_record[SETUP_SHIFT_STATE] = static_cast<uint8_t>(v);
    } else if (o == "--colour" && next(0, 255, v)) {
      g_edit_cursor_colour = static_cast<uint8_t>(v);
    } else if (o == "--depth" && next(0, 255, v)) {
      g_display_colour_mode = static_cast<uint8_t>(v);
    } else if (o == "--last" && i + 1 < args.size()) {
      test_record_answer_text(args[++i].c_str());
    } else if (o == "--qr" && i + 1 < args.size()) {
      // snprintf cuts a query that is too long for the buffer and still ends it with a zero.
      std::snprintf(g_help_qr_query, sizeof g_help_qr_query, "%s", args[++i].c_str());
    } else {
      return false;
    }
  }
  return true;
}

// Gives two bytes a pixel, high byte first. The size must match exactly, because
// eval_screen_record gets the pixels as a bare pointer without a length.
bool read_png_rgb565(const std::string& path, std::vector<uint8_t>& video) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  if (image.width != kEvalScreenWidth || image.height != kEvalScreenHeight) {
    // Reading has begun but png_image_finish_read is not reached on this path, so libpng's state
    // is freed here.
    png_image_free(&image);
    return false;
  }
  // The size depends on the format set above: 384 x 216 x 3 = 248832 bytes.
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  video.resize(size_t{kEvalScreenWidth} * kEvalScreenHeight * 2);
  for (size_t i = 0; i < video.size() / 2; ++i) {
    uint8_t r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
    // Keeps the top 5, 6 and 5 bits. Red 255, green 128, blue 0 give 0xF800 | 0x0400 = 0xFC00,
    // stored as FC 00.
    uint16_t p = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    video[i * 2] = static_cast<uint8_t>(p >> 8);
    video[i * 2 + 1] = static_cast<uint8_t>(p);
  }
  return true;
}

int record_screen(const ProbeArgs& args) {
  // -1 marks a missing --depth, since 0 is a valid value.
  long depth = -1;
  std::string image, out;
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--depth" && i + 1 < args.size() && number(args[i + 1], 0, 1, depth)) ++i;
    else if (args[i] == "--image" && i + 1 < args.size()) image = args[++i];
    else if (args[i] == "--out" && i + 1 < args.size()) out = args[++i];
    else return probe_usage(kArea);
  }
  if (depth < 0 || image.empty()) return probe_usage(kArea);
  std::vector<uint8_t> video;
  if (!read_png_rgb565(image, video)) {
    std::fprintf(stderr, "cannot read a 384 x 216 picture from %s\n", image.c_str());
    return 1;
  }
  std::vector<uint8_t> r = eval_screen_record(video.data(), static_cast<int>(depth));
  // The file is written before the summary is printed, so a failed write leaves only the error
  // message.
  if (!out.empty()) {
    FILE* f = std::fopen(out.c_str(), "wb");
    bool ok = f && std::fwrite(r.data(), 1, r.size(), f) == r.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, because buffered bytes may fail only at this point.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
      std::fprintf(stderr, "cannot write %s\n", out.c_str());
      return 1;
    }
  }
  // The summary is the length, the first 7 bytes in hexadecimal and the last two bytes as
  // characters.
  std::printf("%zu ", r.size());
  for (size_t i = 0; i < 7; ++i) std::printf("%02X", r[i]);
  std::printf(" %c%c\n", r[r.size() - 2], r[r.size() - 1]);
  return 0;
}

// The key, answer and status kinds fill r and share the hexadecimal print at the end; screen
// returns early because it has its own output.
int record(const ProbeArgs& args) {
  if (args.size() < 2) return probe_usage(kArea);
  const std::string& kind = args[1];
  std::vector<uint8_t> r;
  if (kind == "key") {
    long type, column, row;
    // Column and row may be -1, while the type must fit a byte.
    if (args.size() != 5 || !number(args[2], 0, 255, type) || !number(args[3], -1, 255, column) ||
        !number(args[4], -1, 255, row))
      return probe_usage(kArea);
    r = eval_key_record(static_cast<uint8_t>(type), static_cast<int32_t>(column), static_cast<int32_t>(row));
  } else if (kind == "answer") {
    if (args.size() != 4) return probe_usage(kArea);
    r = eval_answer_record('C', args[2].c_str(), args[3].c_str());
  } else if (kind == "status") {
    if (!apply_state(args, 2)) return probe_usage(kArea);
    // The builder leaves its data in eval_status_buffer and returns their length, so it has to run
    // after apply_state and before the record is made.
    int n = test_build_status_record();
    r = eval_status_record(eval_status_buffer, static_cast<size_t>(n));
  } else if (kind == "screen") {
    return record_screen(args);
  } else {
    return probe_usage(kArea);
  }
  print_hex(r.data(), r.size());
  return 0;
}

int keylog(const ProbeArgs& args) {
  if (args.empty()) return probe_usage(kArea);
  const std::string& op = args[0];
  if (op == "record") return record(args);
  if (op == "keytable") return probe_keylog_keytable(args);
  if (op == "script") return probe_keylog_script(args);
  // A negative result means that the operation is not one of the file operations and the search
  // goes on; 0 or more is the exit code.
  if (const int r = probe_keylog_files(args); r >= 0) return r;
  if (op == "errname") {
    ProbeArgs codes = probe_inputs(ProbeArgs(args.begin() + 1, args.end()));
    if (codes.empty()) return probe_usage(kArea);
    for (const std::string& word : codes) {
      long code;
      // Words are checked one by one, so the names before a bad word have already been printed.
      if (!number(word, 0, 65535, code)) return probe_usage(kArea);
      test_record_error_name(static_cast<uint32_t>(code));
      char name[96];
      test_error_name(static_cast<uint32_t>(code), name, sizeof name);
      print_quoted(name);
    }
    return 0;
  }
  if (op == "answer-text") {
    if (args.size() != 2) return probe_usage(kArea);
    test_record_answer_text(args[1].c_str());
    // The status data carry the stored text after the 48-byte head.
    int n = test_build_status_record();
    // The text is read back from the built data. The length is tested first, so that the marker
    // byte is looked at only if something follows the head; the text starts 4 bytes after the
    // marker. Without such a block the answer is "".
    if (n > static_cast<int>(kEvalStatusHeadSize) && eval_status_buffer[kEvalStatusHeadSize] == 0x22)
      print_quoted(reinterpret_cast<const char*>(eval_status_buffer + kEvalStatusHeadSize + 4));
    else
      print_quoted("");
    return 0;
  }
  if (op == "status") {
    if (!apply_state(args, 1)) return probe_usage(kArea);
    int n = test_build_status_record();
    print_hex(eval_status_buffer, static_cast<size_t>(n));
    return 0;
  }
  if (op == "chars") {
    if (args.size() != 1) return probe_usage(kArea);
    key_set_typing_hooks(pc_typing_hooks());  // the charset, as every host types
    for (char32_t c = 0; c < 256; ++c) {
      DropKey keys[kDropKeysMax];
      const int n = drop_char_keys(c, keys);
      // Characters that give no keys get no line.
      if (!n) continue;
      std::printf("%02X:", static_cast<unsigned>(c));
      for (int k = 0; k < n; ++k) std::printf(" %04X", keys[k].code);
      std::printf("\n");
    }
    return 0;
  }
  if (op == "keynum") {
    ProbeArgs numbers = probe_inputs(ProbeArgs(args.begin() + 1, args.end()));
    if (numbers.empty()) return probe_usage(kArea);
    for (const std::string& word : numbers) {
      long n;
      if (!number(word, -1000000, 1000000, n)) return probe_usage(kArea);
      int32_t column, row;
      // A number without a key prints "none", so the output keeps one line for each number.
      if (keylog_key_by_number(static_cast<int32_t>(n), &column, &row))
        std::printf("%d %d\n", column, row);
      else
        std::printf("none\n");
    }
    return 0;
  }
  return probe_usage(kArea);
}

// The text also lists operations that keylog passes on to other functions; a new one has to be
// added here by hand.
ProbeCommand reg(kArea, keylog,
                 "record key TYPE COL ROW | record answer RE IM | record status STATE... | "
                 "record screen --depth 0|1 --image F.png [--out F] | errname CODE...|- | answer-text TEXT | "
                 "status STATE... | keynum N...|- | chars | keytable FILE | script KEYTABLE SCRIPT | cpi-count F | "
                 "topng F | decode F --rgb OUT | names SCRIPT | open-close SCRIPT | span SECONDS FORMAT | "
                 "report-line FOLDER PATH | report-name list|log EPOCH_MS\n"
                 "  file operations take --clock virtual|real and --documents D\n"
                 "  STATE: --cursor off|text C R|graphic X Y S --angle B --insert B --shift S --colour C "
                 "--depth B --last TEXT --qr TEXT");
}  // namespace
