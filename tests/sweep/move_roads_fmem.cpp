// The function memories: STORE and RECALL through the dialog the list,
// matrix and function list lines open, the program editor's own STORE and
// RECALL in its key loop, and the two calculations that read a memory
// (Exp>Str into a Str, a memory evaluated by its reference).
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/python/exam_list/pylist.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/progedit/progedit_item.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "host/core/calc_ram.h"
#include "registry/key_codes.h"
#include "tests/sweep/move_tally.h"

using namespace std::string_literals;

namespace {
constexpr char kProgram[] = "FMEM";
constexpr uint8_t kF1 = 0x14, kComma = ',', kClose = ')';
const std::string kStrLen = "\xF9\x31"s, kExpToStr = "\xF9\x37"s, kStr = "\xF9\x3F"s;

// The first `n` bytes of function memory 1 as its item holds them, "-"
// without one.
std::string memory_bytes(size_t n) {
  char name[9];
  var_fmem_name(1, name);
  MmItemInfo info;
  if (mm_find_item("main", name, &info) != MM_OK || info.size < n) return "-";
  return std::string(reinterpret_cast<const char*>(mm_area() + info.data), n);
}

// The dialog over a line of `capacity` bytes holding `line`, the cursor at
// `cursor`, on `key` with memory 1 typed and EXE (then EXIT for the list a
// store shows, or the box of a refusal): the line afterwards.
std::string dialog(uint32_t key, std::string line, int cursor, int capacity) {
  std::vector<char> buf(static_cast<size_t>(capacity) + 2, 0);
  std::memcpy(buf.data(), line.data(), line.size());
  move_queue_keys({'1', KEY_EXE});
  fmem_popup_input(key, buf.data(), &cursor, capacity);
  return std::string(buf.data(), static_cast<size_t>(str_length(buf.data())));
}

// A token text evaluated as a calculation: its value's bytes, or the
// error it gives.
std::string evaluated(const std::string& text) {
  const std::string s = text + std::string(4, '\0');
  TokCursor c = tok_cursor_n(reinterpret_cast<const uint8_t*>(s.data()), s.size());
  CalcValue v = {};
  const int ok = expr_evaluate(&c, &v, EXPR_MODE_SCALAR);
  const bool error = !ok || val_is_error(v.b);
  return error ? "error " + std::to_string(v.b[1]) : move_hex(std::string(reinterpret_cast<char*>(v.b), 12));
}

std::string str1() {
  const uint32_t handle = var_str_find(1);
  if (!handle) return "-";
  const char* text = static_cast<const char*>(hnd_to_ptr(handle));
  return std::string(text, static_cast<size_t>(str_length(text)));
}
}  // namespace

void move_fmem_dialog_roads(MoveTally& tally, const MoveText& t) {
  const std::string& text = t.bytes;
  const int n = static_cast<int>(text.size());
  if (n > 255) return;  // a line holds 255 bytes
  const std::string what = ": " + t.what;
  const std::string kept = dialog(KEY_FMEM_STORE, text, n, 255);
  tally.road("function memory STORE from a line" + what, kept == text && memory_bytes(text.size() + 1) == text + '\0',
             move_hex(text) + " -> " + move_hex(memory_bytes(text.size())));
  const std::string empty = dialog(KEY_FMEM_RECALL, "", 0, 255);
  tally.road("function memory RECALL into an empty line" + what, empty == text,
             move_hex(text) + " -> " + move_hex(empty));
  // Between two characters, on a line of exactly the room it needs.
  const std::string between = dialog(KEY_FMEM_RECALL, "(9", 1, n + 2);
  tally.road("function memory RECALL between two characters" + what, between == "(" + text + "9",
             move_hex(text) + " -> " + move_hex(between));
  // One byte short: refused whole (its box closed by EXIT), the line kept.
  const std::string refused = dialog(KEY_FMEM_RECALL, "(9", 1, n + 1);
  tally.road("function memory RECALL refused one byte short" + what, refused == "(9",
             move_hex(text) + " -> " + move_hex(refused));
}

void move_fmem_exp_to_str_road(MoveTally& tally, const MoveText& t) {
  const std::string& text = t.bytes;
  if (text.size() > 255) return;
  var_fmem_store(1, text.c_str());
  // StrLen(Exp>Str(f1,Str1)): the memory's text whole into Str 1.
  var_str_store(1, "");
  const std::string answer = evaluated(kStrLen + kExpToStr + static_cast<char>(kF1) + static_cast<char>(kComma) + kStr +
                                       "1" + static_cast<char>(kClose) + static_cast<char>(kClose));
  tally.road("Exp>Str of a function memory: " + t.what, str1() == text,
             move_hex(text) + " -> " + move_hex(str1()) + " (" + answer + ")");
}

void move_fmem_reference_roads(MoveTally& tally) {
  // f1 gives what its text gives: expressions with Xmin (its second byte 0)
  // first, inside and last, up to a memory's 255 bytes.
  std::string sum;
  for (int k = 0; k < 126; ++k) sum += "1\x89"s;
  const std::pair<const char*, std::string> kExpressions[] = {
      {"Xmin", "\x7F\x00"s},
      {"1+Xmin+2",
       "1\x89\x7F\x00\x89"
       "2"s},
      {"Xmin x 2",
       "\x7F\x00\xA9"
       "2"s},
      {"254 bytes ending in Xmin", sum + "\x7F\x00"s},
  };
  for (const auto& [what, text] : kExpressions) {
    var_fmem_store(1, text.c_str());
    const std::string direct = evaluated(text), by_reference = evaluated(std::string(1, static_cast<char>(kF1)));
    tally.road("function memory evaluated by reference: " + std::string(what),
               by_reference == direct && direct.compare(0, 5, "error") != 0,
               by_reference + ", the text itself " + direct);
  }
}

void move_program_fmem_roads(MoveTally& tally, const MoveText& t) {
  const std::string what = ": " + t.what;
  mm_delete_item(kPyProgramFolder, kProgram);
  std::vector<uint8_t> data(pedit_item_size(static_cast<uint32_t>(t.bytes.size())), 0);
  std::memcpy(data.data() + kProgHeader, t.bytes.data(), t.bytes.size());
  mm_write_item(kPyProgramFolder, kProgram, kPyProgramType, static_cast<uint32_t>(data.size()), data.data());
  PyListWindow window{};
  pylist_load_window(kProgram, &window, 0, 1);
  if (!window.selected) return tally.road("program editor function memory STORE" + what, false, "no program");
  var_fmem_store(1, "");
  // STORE in memory 1 (the list it shows closed by EXIT), then RECALL of
  // memory 1 at the cursor at the program's start; EXIT leaves.
  move_queue_keys({KEY_FMEM_STORE, '1', KEY_EXE, KEY_EXIT, KEY_FMEM_RECALL, '1', KEY_EXE, KEY_EXIT});
  pyapp_program_editor(0, &window);
  std::string program;
  uint8_t mode = 0;
  if (!pedit_read(kProgram, &program, &mode)) program = "-";
  tally.road("program editor function memory STORE" + what, memory_bytes(t.bytes.size() + 1) == t.bytes + '\0',
             move_hex(t.bytes) + " -> " + move_hex(memory_bytes(t.bytes.size())));
  tally.road("program editor function memory RECALL" + what, program == t.bytes + t.bytes,
             move_hex(t.bytes) + " -> " + move_hex(program));
}
