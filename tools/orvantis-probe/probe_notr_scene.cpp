// orvantis-probe scene notr OP... [--load IMG] [--image OUT] [--path P]
// [--lang L] [headless options]: the Noterra document layer on the firmware
// thread. Main memory and SETUP as after a reset (or --load), "@NOTR" the
// running application, doc_path P (default "\\fls0\NOTE.g3e"); then the
// OPs in order, one line each, and every call of the call table. Texts use
// the {XX} notation; the text of a calculation or 2-D strip (kinds 03 and
// 82, memo bit aside) is program text. Kinds are hex.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "firmware/expr/format/progtext/progtext_text.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/mem_call_args.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_notr_calc.h"
#include "tools/orvantis-probe/probe_notr_doccmd.h"
#include "tools/orvantis-probe/probe_notr_memo.h"
#include "tools/orvantis-probe/probe_notr_text.h"
#include "tools/orvantis-probe/probe_notr_view.h"

namespace {
// Runs a list of document operations against one Noterra state and prints a result line for each.
// prepare_notr sorts the command line into the shared run() record and returns notr_entry, which
// hands the operations to probe_scene_run_calls; that calls set_up once and then run_op for each
// operation, until one returns non-zero. run_op tries its own forms, then the view, calculation,
// text, memo and document modules, and last the call table. The operations share g_notr_state and
// main memory, so each one sees what the earlier ones left behind.
struct NotrRun {
  ProbeArgs ops;
  std::string path = "\\\\fls0\\NOTE.g3e";
  int lang = 0;
};
// Carries the parsed arguments from prepare_notr to notr_entry and set_up, which take no
// parameters.
NotrRun& run() {
  static NotrRun r;
  return r;
}

using Words = std::vector<std::string>;
// These sets hold the names the operation modules answer to. run_op consults them only after every
// module has returned -1, so a new module operation has to be added here as well, or its bad
// arguments would be passed to the call table.
const std::set<std::string> kViewOps = {"draw",     "move",        "scroll", "picstrip", "picture",
                                        "has-memo", "strip-flags", "fkeys",  "end-word"};
const std::set<std::string> kCalcOps = {"run", "format", "show", "ans", "listans", "matans", "layout"};
const std::set<std::string> kTextOps = {"clip", "load", "anchor", "key", "split", "join", "delrow", "line"};
const std::set<std::string> kMemoOps = {"memo-add",    "memo-edit", "memo-list",
                                        "memo-detail", "memo-wrap", "confirm-delete"};
const std::set<std::string> kDocOps = {"confirm", "ask-save", "sizes", "save"};

// True only when the whole word is a number. The output is written even on failure, and a value
// too large for long comes back as the largest long, so callers that narrow the result check its
// range first.
bool number(const std::string& w, long* out, int base = 10) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, base);
  return !w.empty() && !*end;
}
// Negative numbers pass, and the limit of a million either way keeps the cast within 32 bits. The
// output is left alone when the word is refused.
bool index_arg(const std::string& w, int32_t* out) {
  long v = 0;
  if (!number(w, &v) || v < -1000000 || v > 1000000) return false;
  *out = static_cast<int32_t>(v);
  return true;
}
// The word is read in base 16, so 82 gives 130 and 100 is refused as 256.
bool kind_arg(const std::string& w, uint8_t* out) {
  long v = 0;
  if (!number(w, &v, 16) || v < 0 || v > 255) return false;
  *out = static_cast<uint8_t>(v);
  return true;
}
bool program_kind(uint8_t kind) {
  const uint8_t base = kind & ~kNotrMemoBit;
  return base == kNotrKindCalc || base == kNotrKind2D;
}

// A quoted text: program text for calculation and 2-D strips, else {XX} notation.
bool text_arg(const std::string& w, bool program, std::vector<uint8_t>* out) {
  // A single quote character is both front and back of its word, so the length is tested first.
  if (w.size() < 2 || w.front() != '"' || w.back() != '"') return false;
  if (!program) return call_parse_text(w, *out);
  // Program text takes two steps: the {XX} notation is resolved to bytes, then those bytes are
  // turned into tokens.
  std::vector<uint8_t> raw;
  if (!call_parse_text(w, raw)) return false;
  if (!expr_line_tokens(std::string(raw.begin(), raw.end()), false, out)) return false;
  // Without this the terminator would count towards the size that strip_op checks and copies.
  out->pop_back();  // its terminator
  return true;
}

std::string text_out(const char* text, bool program) {
  // A null pointer has to be caught before strlen or the quoting reads it; it prints as the bare
  // word null.
  if (!text) return "null";
  if (!program) return call_quote_string(text);
  StringSink sink;
  uint32_t length = 0;
  prog_write_text(&sink, &length, reinterpret_cast<const uint8_t*>(text), static_cast<uint32_t>(std::strlen(text)), 2,
                  nullptr);
  return "\"" + sink.text + "\"";
}

void line(const char* name, const std::string& rest) { std::printf("%s -> %s\n", name, rest.c_str()); }

// insert / replace N KIND "T" [c=HEX] [m="M"/COL]
bool strip_op(const Words& w, bool replace) {
  int32_t n = 0;
  uint8_t kind = 0;
  if (w.size() < 4 || !index_arg(w[1], &n) || !kind_arg(w[2], &kind)) return false;
  static NotrLineBuffer buffer;
  static NotrMemoBuffer memo;
  // The buffers are static and keep the bytes of the previous operation, so text, colours and memo
  // are all reset before anything is read into them.
  std::memset(&buffer, 0, sizeof buffer);
  std::memset(buffer.colors, kNotrPlainColor, sizeof buffer.colors);
  memo = {{}, kNotrNoMemoColor, 0};
  std::vector<uint8_t> text;
  // The text must be shorter than the buffer, so that a zero from the memset stays behind it as
  // its terminator.
  if (!text_arg(w[3], program_kind(kind), &text) || text.size() >= kNotrTextBuffer) return false;
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!text.empty()) std::memcpy(buffer.text, text.data(), text.size());
  for (size_t k = 4; k < w.size(); ++k) {
    if (w[k].rfind("c=", 0) == 0) {
      const std::string hex = w[k].substr(2);
      // Two digits make one colour byte, so an odd count is refused. For example c=0102 sets the
      // first two colours to 1 and 2, and the others keep the plain colour.
      if (hex.size() % 2 || hex.size() / 2 > kNotrTextBuffer) return false;
      for (size_t b = 0; b < hex.size(); b += 2) {
        long v = 0;
        if (!number(hex.substr(b, 2), &v, 16)) return false;
        buffer.colors[b / 2] = static_cast<uint8_t>(v);
      }
      buffer.has_colors = 1;
    } else if (w[k].rfind("m=", 0) == 0) {
      // The last slash is the separator, so the memo text may contain slashes itself. In m="ab"/3
      // it stands at index 6, and the four characters from index 2 are the quoted text.
      const size_t slash = w[k].rfind('/');
      long colour = 0;
      std::vector<uint8_t> memo_text;
      if (slash == std::string::npos || !call_parse_text(w[k].substr(2, slash - 2), memo_text) ||
          memo_text.size() >= kNotrTextBuffer || !number(w[k].substr(slash + 1), &colour) || colour < 0 || colour > 255)
        return false;
      if (!memo_text.empty()) std::memcpy(memo.text, memo_text.data(), memo_text.size());
      memo.color = static_cast<uint8_t>(colour);
      // Without an m= word the flag stays 0 and the colour stays kNotrNoMemoColor; the memo buffer
      // is passed on in either case.
      memo.flag = 1;
    } else {
      return false;
    }
  }
  NotrStripDesc desc = notr_desc(kind, 0, 0);
  // The descriptor starts with zero width and height and is measured here, before the insert or
  // replace below receives it.
  notr_measure_strip(&desc, reinterpret_cast<const char*>(buffer.text));
  const void* content = &buffer;
  // An application strip, with or without the memo bit, is handed its bare text instead of the
  // whole line buffer with its colours.
  if ((kind & ~kNotrMemoBit) == kNotrKindApp) content = buffer.text;
  const int r =
      replace ? notr_replace_strip(&memo, n, desc, content) : notr_insert_strip(desc, &memo, content, n, nullptr, 1);
  line(w[0].c_str(), std::to_string(r));
  return true;
}

// value N V: V read as `mem` calls read values, a zero display record.
bool value_op(const Words& w) {
  int32_t n = 0;
  if (w.size() < 3 || !index_arg(w[1], &n)) return false;
  MemArg v;
  v.value.assign(w.begin() + 2, w.end());
  // The size test above guarantees at least one value word, so element 0 exists.
  if ((v.value[0] == "L" || v.value[0] == "Lc") && v.value.size() >= 2) {
    long count = 0;  // the count must name every element that follows
    // The marker and the count are two words themselves: L 3 1 2 3 has five words, which equals 3
    // + 2.
    if (!number(v.value[1], &count) || v.value.size() != static_cast<size_t>(count + 2)) return false;
  }
  // Only the front of the header is overwritten below; the bytes after the list or value stay zero
  // and form the empty display record.
  uint8_t header[kNotrValueHeaderSize] = {};
  ListRef list;
  CalcValue value;
  const CalcValue* p = nullptr;
  // The list reading is tried first, and the words are read as a single value only if it fails.
  if (mem_list_value(v, list)) {
    std::memcpy(header, list.b, sizeof list.b);
  } else if (mem_calc_value(v, value, p)) {
    std::memcpy(header, value.b, sizeof value.b);
  } else {
    return false;
  }
  line("value", std::to_string(notr_insert_strip(notr_desc(kNotrKindValue, 0, 0), nullptr, header, n, nullptr, 1)));
  return true;
}

bool info_op(int32_t n) {
  // Zeroed so that the width and height printed below are defined even if the call leaves them
  // unset.
  NotrStripDesc desc = {};
  notr_get_strip_extent(0, &desc, n);
  const uint32_t kind = notr_strip_kind(n);
  char head[160];
  std::snprintf(head, sizeof head, "kind=%X size=%d height=%d w=%u h=%u colors=%d text=", kind, notr_strip_size(n),
                notr_strip_height(n), desc.width, desc.height, notr_strip_has_colors(n, nullptr));
  // The text is appended as a string because its length is not bounded by the 160 bytes of head.
  line("info", head + text_out(notr_strip_text(n), program_kind(static_cast<uint8_t>(kind))));
  return true;
}

// Prints the wrap in both directions: first the column and row of each character offset, then the
// offset for each cell of the wrapped rows. Comparing the two parts shows where the mappings
// disagree, as at dropped blanks or in cells beyond the end of a row.
void wrap_op(const std::vector<uint8_t>& bytes) {
  std::vector<char> text(bytes.begin(), bytes.end());
  text.resize(text.size() + 2, 0);  // a last lead byte still ends inside
  const char* t = text.data();
  const int rows = notr_wrap_count_rows(t);
  line("wrap", "rows=" + std::to_string(rows));
  for (int at = 0;;) {
    int column = 0, row = 0;
    notr_wrap_offset_to_pos(t, at, &column, &row);
    std::printf("at %d %d %d %d\n", at, column, row, notr_wrap_is_dropped_blank(t, at));
    if (!t[at]) break;
    // Steps over whole characters, so no line is printed for the second byte of a two-byte
    // character.
    at += str_is_lead_byte(static_cast<uint8_t>(t[at])) ? 2 : 1;
  }
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < kNotrWrapColumns; ++column) {
      int offset = 0;
      notr_wrap_pos_to_offset(t, &offset, column, row);
      std::printf("pos %d %d %d\n", column, row, offset);
    }
}

// Returns 0 when the operation ran and 2 when it was refused, which ends the scene's run of calls.
// Most branches test the word count and arguments along with the name, so a form that does not fit
// goes on to the later branches.
int run_op(const std::string& op) {
  Words w;
  if (!call_split(op, w) || w.empty()) return 2;
  const std::string& name = w[0];
  int32_t n = 0, y = 0;
  std::vector<uint8_t> text;
  bool ok = true;
  if (name == "open" && w.size() == 2) {
    const uint32_t key = notr_open_document(w[1].c_str());
    line("open", std::to_string(key) + " strips=" + std::to_string(g_notr_state.strip_count));
  } else if (name == "insert" || name == "replace") {
    ok = strip_op(w, name == "replace");
  } else if (name == "value") {
    ok = value_op(w);
  } else if ((name == "remove" || name == "delete") && w.size() == 2 && index_arg(w[1], &n)) {
    name == "remove" ? notr_remove_strip(n) : notr_delete_strip(n);
    // The printed 0 is fixed; neither call's outcome is looked at.
    line(name.c_str(), "0");
  } else if (name == "extent" && w.size() == 5) {
    uint8_t kind = 0;
    long width = 0, height = 0;
    // The limits matter because both sizes are cast to 16 bits: 65536 would otherwise become 0.
    ok = index_arg(w[1], &n) && kind_arg(w[2], &kind) && number(w[3], &width) && number(w[4], &height) && width >= 0 &&
         width <= 0xFFFF && height >= 0 && height <= 0xFFFF;
    if (ok)
      line("extent", std::to_string(notr_set_strip_extent(
                         n, notr_desc(kind, static_cast<uint16_t>(width), static_cast<uint16_t>(height)))));
  } else if (name == "set" && w.size() == 3 && index_arg(w[1], &n) && index_arg(w[2], &y)) {
    // Only the position in the state changes; the editor's buffers keep their strip until a load.
    g_notr_state.cur_strip = n;
    g_notr_state.cur_strip_y = y;
    line("set", "0");
  } else if (name == "info" && w.size() == 2 && index_arg(w[1], &n)) {
    info_op(n);
  } else if (name == "state" && w.size() == 1) {
    const NotrState& s = g_notr_state;
    char b[160];
    std::snprintf(b, sizeof b, "strips=%d cur=%d y=%d app=%d modified=%d", s.strip_count, s.cur_strip, s.cur_strip_y,
                  s.app_strip, s.modified);
    line("state", b);
  } else if ((name == "wrap" || name == "linear" || name == "basen") && w.size() == 2 && call_parse_text(w[1], text)) {
    // The two zeros terminate the text even when it ends in a lone lead byte.
    text.resize(text.size() + 2, 0);
    const char* t = reinterpret_cast<const char*>(text.data());
    if (name == "wrap") wrap_op(text);
    if (name == "linear") line("linear", std::to_string(notr_text_is_linear(t)));
    if (name == "basen") line("basen", std::to_string(notr_text_has_base_n(t)));
  } else if (name == "index" && w.size() == 3 && call_parse_text(w[1], text) && index_arg(w[2], &n) && n >= 0 &&
             static_cast<size_t>(n) <= text.size()) {
    // The offset was compared with the length before this padding, so a three-byte text accepts 0
    // to 3, the end included.
    text.resize(text.size() + 2, 0);
    line("index", std::to_string(notr_char_index(reinterpret_cast<const char*>(text.data()), n)));
  } else if (name == "bits" && w.size() == 3) {
    long byte = 0, mask = 0;
    // The byte is read as hex but the mask as decimal, so a mask written 10 means ten.
    ok = number(w[1], &byte, 16) && number(w[2], &mask) && byte >= 0 && byte <= 255 && mask >= 0 && mask <= 255;
    uint8_t record[kNotrAnswerRecordSize] = {};
    record[ANSWER_SETUP_BITS] = static_cast<uint8_t>(byte);
    if (ok) line("bits", std::to_string(notr_get_setup_bits(record, static_cast<uint8_t>(mask))));
  } else if (probe_notr_view_op(w) == 0) {
    return 0;
  } else if (probe_notr_calc_op(w) == 0) {
    return 0;
  } else if (probe_notr_text_op(w) == 0) {
    return 0;
  } else if (probe_notr_memo_op(w) == 0) {
    return 0;
  } else if (probe_notr_doccmd_op(w) == 0) {
    return 0;
  } else if (kViewOps.count(name) || kCalcOps.count(name) || kTextOps.count(name) || kMemoOps.count(name) ||
             kDocOps.count(name)) {
    // A module returns -1 both for a foreign name and for bad arguments. A name found in the sets
    // must be the second case: draw 300 0 exceeds the view's limit of 255 and is reported here,
    // not sent to the call table.
    ok = false;
  } else {
    return call_run(op);  // every call of the call table and every mem op
  }
  if (!ok) {
    std::fprintf(stderr, "bad operation: %s\n", op.c_str());
    return 2;
  }
  return 0;
}

void set_up() {
  // probe_scene_start has already run and set the language to 0, so the chosen language can only
  // be applied from here. The folders also have to wait for it, since it resets main memory and
  // may read an image over it.
  msg_set_language(run().lang);
  // "@NOTR" runs, as a launch leaves it; the folders of its documents exist.
  mm_create_folder("@NOTR", nullptr);
  mm_create_folder("@ROVUV", nullptr);
  // Clearing the whole field first leaves no bytes of an earlier name behind the new one.
  std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
  std::strcpy(g_kern_app_folder, "@NOTR");
  // This has to come before the path copy, which relies on the zeros: the loop stops one unit
  // short of kNotrPathUnits, so a longer path is cut and still terminated.
  g_notr_state = {};
  const std::vector<StorageUnit> path = fls_path_from_text(run().path);
  for (size_t k = 0; k < path.size() && k + 1 < kNotrPathUnits; ++k) g_notr_state.doc_path[k] = path[k];
}

// Asks for a reset of main memory, gives no SETUP changes and puts run_op in place of the plain
// call_run.
void notr_entry() { probe_scene_run_calls(run().ops, true, {}, run_op, set_up); }

FirmwareEntryFn prepare_notr(const ProbeArgs& own) {
  // Back to the default path and language, so nothing from an earlier preparation remains.
  run() = {};
  for (size_t i = 0; i < own.size(); ++i) {
    if (own[i] == "--path" && i + 1 < own.size()) {
      run().path = own[++i];
      continue;
    }
    if (own[i] == "--lang") {
      long lang = 0;
      // The index is checked before it is advanced. A missing, malformed or out-of-range language
      // returns null, so no entry is given.
      if (i + 1 >= own.size() || !number(own[++i], &lang) || lang < 0 || lang > 7) return nullptr;
      run().lang = static_cast<int>(lang);
      continue;
    }
    // Anything else counts as an operation and is not examined until run_op reaches it, when
    // earlier operations have already taken effect.
    run().ops.push_back(own[i]);
  }
  return notr_entry;
}
ProbeScene reg_scene("notr", prepare_notr, "OP... [--load IMG] [--image OUT] [--path P] [--lang L] [headless options]");
ProbeSceneOptions reg_options("notr", {"--path", "--lang"});
}  // namespace
