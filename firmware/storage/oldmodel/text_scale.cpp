// Programs of earlier models place Text on a screen a third the size: the
// first two arguments of every Text command are rewritten as (x)×3, (y)×3.
// A comma counts only outside brackets, so exactly one ")" closes each
// scaled argument; texts in double quotes are taken as they stand.
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/oldmodel/oldmodel.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/tokens/token_text.h"

namespace {
constexpr uint32_t kProgramHeader = 10;
constexpr unsigned kTextToken = 0xF7A5;
constexpr uint8_t kNewLine = 0x0D, kDisplay = 0x0C, kMultiply = 0xA9;
enum State { Outside, FirstArgument, SecondArgument, Comment };

bool opens(unsigned token) {
  if (token == '(' || token == '{' || token == '[') return true;
  if (token < 0x80) return false;
  char name[kTokenTextSize] = {};
  input_token_text(name, token);
  // The name's last character, whole: a second byte that reads "(" opens nothing.
  const char* last = nullptr;
  const int n = str_length_n(name, sizeof name);
  for (const char* p = name; p < name + n; p = str_next_char(p)) last = p;
  return last && str_char_code(last) == '(';
}
bool closes(unsigned token) { return token == ')' || token == '}' || token == ']'; }
bool ends_statement(unsigned token) { return token == kNewLine || token == kDisplay || token == ':'; }

// The rewritten text, or false when the program is to stay as it is.
bool rewrite(const uint8_t* text, uint32_t length, std::vector<uint8_t>& out, bool& changed) {
  State state = Outside;
  int depth = 0;
  bool quoted = false, line_start = true;
  for (uint32_t k = 0; k < length;) {
    uint32_t bytes = str_is_lead_byte(text[k]) && k + 1 < length ? 2 : 1;
    unsigned token = bytes == 2 ? (text[k] << 8 | text[k + 1]) : text[k];
    bool at_line_start = line_start, entered = false;
    line_start = token == kNewLine;
    if (token == kNewLine) quoted = false;
    if (quoted || (token == '"' && state != Comment)) {
      if (token == '"') quoted = !quoted;
    } else if (state == Comment) {
      if (ends_statement(token)) state = Outside;
    } else if (state == Outside) {
      if (token == '\'' && at_line_start) state = Comment;
      if (token == kTextToken) state = FirstArgument, depth = 0, entered = true;
    } else if (ends_statement(token)) {
      return false;  // Text without its second coordinate
    } else if (opens(token)) {
      ++depth;
    } else if (closes(token)) {
      if (--depth < 0) return false;
    } else if (token == ',' && depth == 0) {
      out.insert(out.end(), {')', kMultiply, '3', ','});
      if (state == FirstArgument) out.push_back('(');
      state = state == FirstArgument ? SecondArgument : Outside;
      k += bytes;
      continue;
    }
    out.insert(out.end(), text + k, text + k + bytes);
    if (entered) out.push_back('('), changed = true;
    k += bytes;
  }
  return state == Outside || state == Comment;
}
}  // namespace

int prog_import_scale(const char* folder, const char* name) {
  MmItemInfo info;
  if (!folder || !name || mm_find_item(folder, name, &info) != MM_OK || info.size < kProgramHeader) return 0;
  const uint8_t* text = mm_area() + info.data + kProgramHeader;
  uint32_t room = info.size - kProgramHeader;
  // Xmin's second byte (0x7F 0x00) is no end of the program.
  uint32_t length = static_cast<uint32_t>(str_length_n(reinterpret_cast<const char*>(text), static_cast<int>(room)));
  std::vector<uint8_t> scaled;
  bool changed = false;
  if (!rewrite(text, length, scaled, changed)) return 0;
  if (!changed) return 1;
  uint32_t grow = static_cast<uint32_t>(scaled.size()) - length;
  if (mm_free_space() < grow) return 0;
  uint32_t end = kProgramHeader + length;
  static constexpr char kSystem[] = "system";
  const bool in_system = str_compare_n(static_cast<int>(sizeof kSystem), folder, kSystem) == 0;
  int code = in_system ? var_insert_text_system(name, end, grow, nullptr)
                       : var_insert_named_bytes(folder, name, end, grow, nullptr);
  if (code != VAR_OK) return 0;
  return mm_overwrite_bytes(folder, name, kProgramHeader, static_cast<uint32_t>(scaled.size()), scaled.data()) == MM_OK
             ? 1
             : 0;
}
