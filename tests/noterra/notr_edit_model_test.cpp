// Seeded key sequences on calculation lines, text strips and a 2-D text,
// checked against a small model of the strip bytes and the clipboard:
// insertion at the cursor, one token taken by DEL, the undo copy taken
// before each key and exchanged by undo, splits (EXE) and joins (DEL at a
// strip's start) that undo turns into each other, and the clipboard of
// COPY, CUT and PASTE.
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

bool lead_byte(uint8_t b) { return b == 0x7F || b == 0xE5 || b == 0xE6 || b == 0xE7 || b == 0xF7 || b == 0xF9; }

enum class Line { Calc, Text, TwoD };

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
  bool two_d(size_t n) const { return strips[n].compare(0, kFraction.size(), kFraction) == 0; }
  // Where the cursor may go in a 2-D text: behind the fraction.
  size_t floor() const { return two_d(cur) ? kFraction.size() : 0; }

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

  void keep_undo() {
    undo_text = text();
    undo_cursor = cursor;
  }
  // A strip taken afresh (entered, split, joined): undo starts from it.
  void taken() {
    keep_undo();
    step = 0;
  }
  void type(const std::string& token) {
    keep_undo();
    step = 0;
    text().insert(cursor, token);
    cursor += token.size();
  }
  void left() {
    keep_undo();
    step = 0;
    if (cursor > 0) {
      cursor = before(cursor);
    } else if (calc) {
      cursor = text().size();
    } else if (cur > 0 && !two_d(cur - 1)) {
      --cur;
      cursor = text().size();
      taken();
    }
  }
  void right() {
    keep_undo();
    step = 0;
    if (cursor < text().size()) {
      cursor = after(cursor);
    } else if (calc) {
      cursor = 0;
    } else if (cur + 1 < strips.size() && !two_d(cur)) {
      ++cur;
      cursor = 0;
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
    keep_undo();
    step = 0;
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
  // CLIP, `back` clip-mode LEFTs, then COPY, CUT or DEL.
  void select(size_t back, char finish) {
    keep_undo();  // CLIP
    const size_t anchor = cursor;
    for (size_t k = 0; k < back; ++k) cursor = before(cursor);  // the undo copy follows each key
    if (back > 0) keep_undo();
    if (back == 0) {
      if (finish == 'D') del();
      return;
    }
    if (finish != 'D') clip = std::string(1, calc ? '\x02' : '\x01') + text().substr(cursor, anchor - cursor);
    if (finish != 'C') text().erase(cursor, anchor - cursor);
    step = 0;
  }
  void paste() {
    keep_undo();
    step = 0;
    const std::string t = clip.substr(1);
    text().insert(cursor, t);
    cursor += t.size();
  }
};

// One seeded sequence: its keys and what the model says they leave.
std::string sequence(std::mt19937& rng, Line line, Model* m) {
  std::ostringstream keys;
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  m->calc = line == Line::Calc;
  if (line == Line::Calc) keys << "CODE:6";
  if (line == Line::TwoD) {
    keys << "1 FRAC 2 RIGHT 3";
    m->text() = kFraction + "3";
    m->cursor = m->text().size();
    m->undo_text = kFraction;
    m->undo_cursor = kFraction.size();
  }
  static const char* const kTyped[][2] = {
      {"1", "1"}, {"7", "7"}, {"ADD", "\x89"}, {"MUL", "\xA9"}, {"T:41", "A"}, {"T:7F54", "\x7F\x54"}, {"0", "0"}};
  for (int op = 0; op < 28; ++op) {
    const bool two_d = m->two_d(m->cur);
    const int kind = pick(10);
    if (kind <= 2 && m->text().size() < 40) {
      // Digits only in a 2-D text; characters and tokens elsewhere.
      const auto& t = kTyped[two_d ? pick(2) : pick(7)];
      keys << " " << t[0];
      m->type(t[1]);
    } else if (kind == 3 && m->cursor > m->floor()) {
      keys << " LEFT";
      m->left();
    } else if (kind == 4 && (!two_d || m->cursor < m->text().size())) {
      keys << " RIGHT";
      m->right();
    } else if (kind == 5 && (m->cursor > m->floor() || (!two_d && m->cursor == 0))) {
      keys << " DEL";
      m->del();
    } else if (kind == 6) {
      keys << " ALPHA DEL";
      m->undo();
    } else if (kind == 7 && line != Line::Calc) {
      keys << " EXE";
      m->split();
    } else if (kind == 8 && !two_d) {
      const size_t back =
          static_cast<size_t>(pick(static_cast<int>(std::min<size_t>(m->chars_before_cursor(), 3)) + 1));
      const char finish = "CXD"[pick(m->calc ? 2 : 3)];
      if (m->calc && back == 0) continue;
      keys << " SHIFT 8";
      for (size_t k = 0; k < back; ++k) keys << " LEFT";
      keys << (finish == 'C' ? " F1" : finish == 'X' ? " F2" : " DEL");
      m->select(back, finish);
    } else if (kind == 9 && !m->clip.empty() && m->text().size() < 40) {
      keys << " SHIFT 9";
      m->paste();
    }
  }
  return keys.str();
}

TEST_F(NotrKeys, SeededSequencesLeaveTheModelsStripsAndClipboard) {
  std::mt19937 rng(193);
  for (int n = 0; n < 24; ++n) {
    const Line line = n < 8 ? Line::Calc : n < 18 ? Line::Text : Line::TwoD;
    Model m;
    const std::string keys = sequence(rng, line, &m);
    const Result r = press(keys);
    EXPECT_EQ(r.strips, m.strips) << n << ": " << keys;
    EXPECT_EQ(r.clip, m.clip) << n << ": " << keys;
  }
}
}  // namespace
