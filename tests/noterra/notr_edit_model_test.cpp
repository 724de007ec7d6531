// Seeded key sequences on calculation lines, text strips and 2-D lines,
// checked against a small model of the strip bytes and the clipboard:
// insertion at the cursor, one token taken by DEL, the undo copy taken
// before each key and exchanged by undo, splits (EXE) and joins (DEL at a
// strip's start) that undo turns into each other, UP and DOWN over digit
// strips wrapped in rows of 21 columns, and the clipboard of COPY, CUT and
// PASTE, whose selections clip-mode DEL takes away too.
#include <random>
#include <sstream>

#include "tests/noterra/notr_keys.h"

namespace {
using Texts = std::vector<std::string>;

// "1 FRAC 2 RIGHT 3": 1 over 2, then a 3 behind the fraction.
const std::string kFraction =
    "\xBB\x1D\x1A"
    "1\x1B\x1A"
    "2\x1B\x1E";
const std::string kHead = "\xBB\x1D\x1A", kDivider = "\x1B\x1A", kEnd = "\x1B\x1E";
constexpr char kPlaceholder = '\xD8';
constexpr size_t kColumns = 21;  // a row of digits

bool lead_byte(uint8_t b) { return b == 0x7F || b == 0xE5 || b == 0xE6 || b == 0xE7 || b == 0xF7 || b == 0xF9; }

enum class Line { Calc, Text, Strips };

struct Model {
  Texts strips{""};
  size_t cur = 0;
  size_t cursor = 0;
  std::string undo_text;
  size_t undo_cursor = 0;
  char step = 0;     // 'S' after a split, 'J' after a join: what undo takes back
  std::string clip;  // kind byte and text
  bool calc = false;

  std::string& text() { return strips[cur]; }

  size_t before(size_t at) const {
    size_t p = 0;
    for (;;) {
      const size_t next = p + (lead_byte(static_cast<uint8_t>(strips[cur][p])) ? 2 : 1);
      if (next >= at) return p;
      p = next;
    }
  }
  size_t after(size_t at) const { return at + (lead_byte(static_cast<uint8_t>(strips[cur][at])) ? 2 : 1); }
  size_t chars_before_cursor() const {
    size_t n = 0;
    for (size_t p = 0; p < cursor; p = after(p)) ++n;
    return n;
  }
  size_t chars_after_cursor() {
    size_t n = 0;
    for (size_t p = cursor; p < text().size(); p = after(p)) ++n;
    return n;
  }

  void keep_undo() {
    undo_text = text();
    undo_cursor = cursor;
  }
  // A strip taken afresh (entered, split, joined): undo starts from it.
  void taken() {
    keep_undo();
    step = 0;
  }
  // Every key but undo: the undo copy first.
  void key() {
    keep_undo();
    step = 0;
  }
  void type(const std::string& token) {
    key();
    text().insert(cursor, token);
    cursor += token.size();
  }
  void left() {
    key();
    if (cursor > 0) {
      cursor = before(cursor);
    } else if (calc) {
      cursor = text().size();
    } else if (cur > 0) {
      --cur;
      cursor = text().size();
      taken();
    }
  }
  void right() {
    key();
    if (cursor < text().size()) {
      cursor = after(cursor);
    } else if (calc) {
      cursor = 0;
    } else if (cur + 1 < strips.size()) {
      ++cur;
      cursor = 0;
      taken();
    }
  }
  // UP and DOWN over digit strips: the same column one row away, or the
  // last row of the strip above, the first row of the strip below.
  void up() {
    key();
    const size_t row = cursor / kColumns, column = cursor % kColumns;
    if (row > 0) {
      cursor = (row - 1) * kColumns + column;
    } else if (cur > 0) {
      --cur;
      cursor = std::min(text().size(), text().size() / kColumns * kColumns + column);
      taken();
    }
  }
  void down() {
    key();
    const size_t row = cursor / kColumns, column = cursor % kColumns;
    if (row < text().size() / kColumns) {
      cursor = std::min(text().size(), (row + 1) * kColumns + column);
    } else if (cur + 1 < strips.size()) {
      ++cur;
      cursor = std::min(text().size(), column);
      taken();
    }
  }
  void split() {
    strips.insert(strips.begin() + static_cast<long>(cur) + 1, text().substr(cursor));
    text().erase(cursor);
    ++cur;
    cursor = 0;
    taken();
    step = 'S';
  }
  void join() {
    cursor = strips[cur - 1].size();
    strips[cur - 1] += text();
    strips.erase(strips.begin() + static_cast<long>(cur));
    --cur;
    taken();
    step = 'J';
  }
  void del() {
    if (!calc && text().empty() && cur == 0 && strips.size() > 1) {
      // The empty first strip goes by the join of the strip below.
      strips.erase(strips.begin());
      taken();
      step = 'J';
      return;
    }
    if (!calc && cursor == 0 && cur > 0) return join();
    key();
    if (cursor == 0) return;
    const size_t from = before(cursor);
    text().erase(from, cursor - from);
    cursor = from;
  }
  void undo() {
    if (step == 'J') return split();
    if (step == 'S') return join();
    std::swap(text(), undo_text);
    std::swap(cursor, undo_cursor);
  }
  // CLIP, `count` clip-mode LEFTs (right: RIGHTs), then COPY, CUT or DEL.
  void select(size_t count, bool right, char finish) {
    key();  // CLIP
    const size_t anchor = cursor;
    for (size_t k = 0; k < count; ++k) cursor = right ? after(cursor) : before(cursor);
    key();  // the last arrow, then the finishing key's own copy
    if (count == 0) {
      if (finish == 'D') del();
      return;
    }
    const size_t from = std::min(anchor, cursor), to = std::max(anchor, cursor);
    if (finish != 'D') clip = std::string(1, calc ? '\x02' : '\x01') + text().substr(from, to - from);
    if (finish == 'C') return;
    text().erase(from, to - from);
    cursor = from;
  }
  void paste() {
    key();
    const std::string t = clip.substr(1);
    text().insert(cursor, t);
    cursor += t.size();
  }
};

// One fraction's bytes: its head, the two boxes (lo..hi) and its end.
struct Frac {
  size_t head = 0, num_lo = 0, num_hi = 0, den_lo = 0, den_hi = 0, end = 0;
};
std::vector<Frac> fractions(const std::string& t) {
  std::vector<Frac> out;
  std::vector<size_t> open;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, kHead.size(), kHead) == 0) {
      out.push_back({i, i + 3});
      open.push_back(out.size() - 1);
      i += 2;
    } else if (t.compare(i, kDivider.size(), kDivider) == 0 && !open.empty()) {
      out[open.back()].num_hi = i;
      out[open.back()].den_lo = i + 2;
      ++i;
    } else if (t.compare(i, kEnd.size(), kEnd) == 0 && !open.empty()) {
      out[open.back()].den_hi = i;
      out[open.back()].end = i + 2;
      open.pop_back();
      ++i;
    }
  }
  return out;
}

// A calculation line or 2-D text holding fractions of digits: the cursor
// moves, types and selects inside the box it stands in, clip UP or DOWN
// in a numerator takes the fraction whole.
struct MathLine {
  std::string text, undo_text, clip;
  size_t cursor = 0, undo_cursor = 0;
  bool calc = true;

  // The box the cursor stands in (the line outside every fraction).
  struct Box {
    size_t lo, hi;
    bool in, numerator;  // in a fraction's numerator or denominator
    Frac frac;
  };
  Box box() const {
    Box b{0, text.size(), false, false, {}};
    for (const Frac& f : fractions(text)) {
      if (f.num_lo <= cursor && cursor <= f.num_hi && f.num_lo >= b.lo) b = {f.num_lo, f.num_hi, true, true, f};
      if (f.den_lo <= cursor && cursor <= f.den_hi && f.den_lo >= b.lo) b = {f.den_lo, f.den_hi, true, false, f};
    }
    return b;
  }
  static bool plain(char c) {
    const uint8_t b = static_cast<uint8_t>(c);
    return b != 0xBB && b != 0x1D && b != 0x1A && b != 0x1B && b != 0x1E && b != 0xD8;
  }
  bool empty_box() const {
    const Box b = box();
    return b.in && b.hi - b.lo == 1 && text[b.lo] == kPlaceholder;
  }
  bool can_left() const {
    const Box b = box();
    return (cursor > b.lo && plain(text[cursor - 1])) || (b.in && !b.numerator && cursor == b.lo && !empty_box());
  }
  bool can_right() const {
    const Box b = box();
    return (cursor < b.hi && plain(text[cursor])) || (b.in && cursor == b.hi && !empty_box());
  }
  // Plain characters on either side within the box.
  size_t plain_run(bool right) const {
    const Box b = box();
    size_t n = 0;
    if (right)
      for (size_t p = cursor; p < b.hi && plain(text[p]); ++p) ++n;
    else
      for (size_t p = cursor; p > b.lo && plain(text[p - 1]); --p) ++n;
    return n;
  }
  char clip_kind() const { return calc || !fractions(text).empty() ? '\x02' : '\x01'; }

  void key() {
    undo_text = text;
    undo_cursor = cursor;
  }
  void insert(const std::string& t) {
    key();
    const Box b = box();
    if (b.in && b.hi - b.lo == 1 && text[b.lo] == kPlaceholder) text.erase(b.lo, 1);  // the placeholder gives way
    text.insert(cursor, t);
    cursor += t.size();
  }
  void left() {
    const Box b = box();
    key();
    cursor = cursor > b.lo ? cursor - 1 : b.frac.num_hi;  // the denominator's start: the numerator's end
  }
  void right() {
    const Box b = box();
    key();
    cursor = cursor < b.hi ? cursor + 1 : b.numerator ? b.frac.den_lo : b.frac.end;
  }
  // Bytes from..to taken away; a box left empty gets the placeholder.
  void remove(size_t from, size_t to) {
    text.erase(from, to - from);
    cursor = from;
    const Box b = box();
    if (b.in && b.lo == b.hi) text.insert(b.lo, 1, kPlaceholder);
  }
  void del() {
    key();
    remove(cursor - 1, cursor);
  }
  void undo() {
    std::swap(text, undo_text);
    std::swap(cursor, undo_cursor);
  }
  // CLIP, clip arrows (count 0 with whole: clip UP or DOWN), then COPY,
  // CUT or DEL.
  void select(size_t count, bool right, bool whole, char finish) {
    key();  // CLIP
    size_t anchor = cursor;
    if (whole) {
      const Frac f = box().frac;
      anchor = f.head;
      cursor = f.end;
    } else {
      cursor = right ? cursor + count : cursor - count;
    }
    key();
    const size_t from = std::min(anchor, cursor), to = std::max(anchor, cursor);
    if (finish != 'D') clip = std::string(1, clip_kind()) + text.substr(from, to - from);
    if (finish != 'C') remove(from, to);
  }
};

std::mt19937 g_rng(206);
int pick(int n) { return static_cast<int>(g_rng() % static_cast<unsigned>(n)); }
const char* digit_key(std::string* typed) {
  static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const int d = pick(10);
  *typed = std::string(1, static_cast<char>('0' + d));
  return kDigits[d];
}

// CLIP, arrows and the finishing key as the keys name them.
void clip_keys(std::ostringstream& keys, size_t count, const char* arrow, char finish) {
  keys << " SHIFT 8";
  for (size_t k = 0; k < count; ++k) keys << " " << arrow;
  keys << (finish == 'C' ? " F1" : finish == 'X' ? " F2" : " DEL");
}

// One seeded sequence on a calculation line or text strips: its keys and
// what the model says they leave.
std::string sequence(Line line, Model* m) {
  std::ostringstream keys;
  m->calc = line == Line::Calc;
  if (line == Line::Calc) keys << "CODE:6";
  if (line == Line::Strips) {
    // Two or three digit strips of 1 to 62 characters.
    const int count = 2 + pick(2);
    for (int s = 0; s < count; ++s) {
      if (s > 0) keys << " EXE", m->split();
      for (int n = 1 + pick(62); n > 0; --n) {
        std::string typed;
        keys << " " << digit_key(&typed);
        m->type(typed);
      }
    }
  }
  static const char* const kTyped[][2] = {
      {"1", "1"}, {"7", "7"}, {"ADD", "\x89"}, {"MUL", "\xA9"}, {"T:41", "A"}, {"T:7F54", "\x7F\x54"}, {"0", "0"}};
  for (int op = 0; op < 28; ++op) {
    const int kind = pick(line == Line::Strips ? 8 : 10);
    if (kind <= 2 && m->text().size() < 40) {
      // Digits only on digit strips; characters and tokens elsewhere.
      std::string typed;
      if (line == Line::Strips) {
        keys << " " << digit_key(&typed);
      } else {
        const auto& t = kTyped[pick(7)];
        keys << " " << t[0];
        typed = t[1];
      }
      m->type(typed);
    } else if (kind == 3) {
      keys << " LEFT";
      m->left();
    } else if (kind == 4) {
      keys << " RIGHT";
      m->right();
    } else if (kind == 5) {
      keys << " DEL";
      m->del();
    } else if (kind == 6 && line == Line::Strips) {
      keys << " UP";
      m->up();
    } else if (kind == 7 && line == Line::Strips) {
      keys << " DOWN";
      m->down();
    } else if (kind == 6) {
      keys << " ALPHA DEL";
      m->undo();
    } else if (kind == 7 && line == Line::Text) {
      keys << " EXE";
      m->split();
    } else if (kind == 8) {
      const bool right = pick(2) == 1;
      const size_t room = right ? m->chars_after_cursor() : m->chars_before_cursor();
      const size_t count = static_cast<size_t>(pick(static_cast<int>(std::min<size_t>(room, 3)) + 1));
      const char finish = "CXD"[pick(3)];
      clip_keys(keys, count, right ? "RIGHT" : "LEFT", finish);
      m->select(count, right, finish);
    } else if (kind == 9 && !m->clip.empty() && m->text().size() < 40) {
      keys << " SHIFT 9";
      m->paste();
    }
  }
  return keys.str();
}

// One seeded sequence on a line with a fraction: a calculation line whose
// fraction comes after "7+" or alone, or the 2-D text 1/2 3.
std::string math_sequence(bool calc, MathLine* m) {
  std::ostringstream keys;
  m->calc = calc;
  if (calc) {
    keys << "CODE:6";
    if (pick(2)) keys << " 7 ADD", m->text = "7\x89";
    keys << " FRAC";
    m->cursor = m->text.size();
    m->key();
    m->text += kHead + kPlaceholder + kDivider + kPlaceholder + kEnd;
    m->cursor += kHead.size();
  } else {
    keys << "1 FRAC 2 RIGHT 3";
    m->text = kFraction;
    m->cursor = m->text.size();
    m->insert("3");
  }
  for (int op = 0; op < 28; ++op) {
    const int kind = op == 0 && calc ? 0 : pick(10);  // a digit first: DEL right after FRAC takes it back
    if (kind <= 2 && m->text.size() < 40) {
      std::string typed;
      keys << " " << digit_key(&typed);
      m->insert(typed);
    } else if (kind == 3 && m->can_left()) {
      keys << " LEFT";
      m->left();
    } else if (kind == 4 && m->can_right()) {
      keys << " RIGHT";
      m->right();
    } else if (kind == 5 && m->can_left() && m->cursor > m->box().lo) {
      keys << " DEL";
      m->del();
    } else if (kind == 6) {
      keys << " ALPHA DEL";
      m->undo();
    } else if (kind == 7 && m->box().in && m->box().numerator) {
      const char finish = "CXD"[pick(3)];
      const bool up = pick(2) == 1;
      clip_keys(keys, 1, up ? "UP" : "DOWN", finish);
      m->select(0, false, true, finish);
    } else if (kind == 8) {
      const bool right = pick(2) == 1;
      const size_t room = m->plain_run(right);
      if (room == 0) continue;
      const size_t count = 1 + static_cast<size_t>(pick(static_cast<int>(std::min<size_t>(room, 3))));
      const char finish = "CXD"[pick(3)];
      clip_keys(keys, count, right ? "RIGHT" : "LEFT", finish);
      m->select(count, right, false, finish);
    } else if (kind == 9 && !m->clip.empty() && m->text.size() < 40 && (!m->box().in || fractions(m->clip).empty())) {
      // A fraction is pasted only outside one.
      keys << " SHIFT 9";
      m->insert(m->clip.substr(1));
    }
  }
  return keys.str();
}

TEST_F(NotrKeys, SeededSequencesLeaveTheModelsStripsAndClipboard) {
  // 16 calculation lines, 12 with a fraction, 8 2-D texts, 20 sets of
  // digit strips, 10 texts.
  g_rng.seed(206);
  for (int n = 0; n < 66; ++n) {
    std::string keys;
    Texts strips;
    std::string clip;
    if (n >= 16 && n < 36) {
      MathLine m;
      keys = math_sequence(n < 28, &m);
      strips = {m.text}, clip = m.clip;
    } else {
      Model m;
      keys = sequence(n < 16 ? Line::Calc : n < 56 ? Line::Strips : Line::Text, &m);
      strips = m.strips, clip = m.clip;
    }
    const Result r = press(keys);
    EXPECT_EQ(r.strips, strips) << n << ": " << keys;
    EXPECT_EQ(r.clip, clip) << n << ": " << keys;
  }
}
}  // namespace
