// Reading the key table file: one "CODE<TAB>NAME" a line.
#include "host/keylog/script_key_table.h"

#include <cerrno>

#include "host/keylog/script_text_file.h"

namespace {
// Reads key table lines into names indexed by code and notes the codes of a few special names on
// the way. Each line is split at its first tab: the left part must be a hexadecimal number up to
// FF, the rest is the name exactly as it stands. Filling or loading begins with an empty table, so
// nothing of an earlier one remains.
char16_t ascii_lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool is_blank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

int hex_value(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  c = ascii_lower(c);
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// The text before the tab read as one "%x" number that is all of it: blanks,
// a sign, an optional 0x, then digits. -1 when it is not, or above 0xFF.
int read_code(const std::u16string& text) {
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // The prefix is skipped only when a hexadecimal digit follows; a bare "0x" is left to fail at
  // its "x".
  if (i + 2 < text.size() && text[i] == u'0' && ascii_lower(text[i + 1]) == u'x' && hex_value(text[i + 2]) >= 0)
    i += 2;
  if (i >= text.size() || hex_value(text[i]) < 0) return -1;
  unsigned long value = 0;
  for (; i < text.size(); ++i) {
    const int d = hex_value(text[i]);
    if (d < 0) return -1;
    // Growth stops once the value passes 0xFF, so a long number cannot overflow while its
    // remaining digits are still checked: "1234" stays at 0x123 and is refused.
    if (value <= 0xFF) value = value * 16 + static_cast<unsigned>(d);
  }
  // "-0" is accepted as 0, "-1" is refused.
  if (negative && value != 0) return -1;
  return value <= 0xFF ? static_cast<int>(value) : -1;
}
}  // namespace

bool keylog_equal_nocase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

void keylog_fill_key_table(const std::vector<std::u16string>& lines, ScriptKeyTable* table) {
  *table = ScriptKeyTable{};
  for (const std::u16string& line : lines) {
    const size_t tab = line.find(u'\t');
    // A line without a tab, even an empty one, ends the table, whereas a bad code skips just its
    // own line.
    if (tab == std::u16string::npos) break;
    const int code = read_code(line.substr(0, tab));
    if (code < 0) continue;
    const std::u16string name = line.substr(tab + 1);
    // When a code is repeated, the last name wins.
    table->names[static_cast<size_t>(code)] = name;
    if (keylog_equal_nocase(name, u"[Cap.Ans]")) table->answer_capture = code;
    if (keylog_equal_nocase(name, u"[Cap.Screen]")) table->screen_capture = code;
    if (keylog_equal_nocase(name, u"[Cap.Other]")) table->other_capture = code;
    if (keylog_equal_nocase(name, u"[AC]") || keylog_equal_nocase(name, u"[AC/On]")) table->ac = code;
  }
}

int player_load_key_table(const std::u16string& path, ScriptKeyTable* table) {
  *table = ScriptKeyTable{};
  ScriptTextFile file;
  std::vector<std::u16string> lines;
  errno = 0;
  // errno was cleared above, so 0 here means that no reason was given; EIO keeps the failure from
  // looking like success.
  if (!file.open(path) || !file.read_lines(&lines)) return errno ? errno : EIO;
  keylog_fill_key_table(lines, table);
  return 0;
}
