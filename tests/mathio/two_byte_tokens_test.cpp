// Two-byte tokens in the 2-D editor: each is one token to LEFT, RIGHT, DEL,
// insertion, the selection and paste, whatever its second byte (Xmin is
// 0x7F 0x00). Seeded walks compare the buffer with a model of the text as a
// list of tokens.
#include <random>
#include <string>
#include <vector>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/tokens/token_text.h"
#include "registry/key_codes.h"
#include "tests/mathio/math_line.h"

namespace {
constexpr uint16_t kXmin = 0x7F00, kXmax = 0x7F01, kPlus = 0x89;

// Every two-byte code that names a token.
std::vector<uint16_t> two_byte_tokens() {
  std::vector<uint16_t> codes;
  for (unsigned lead : {0x7Fu, 0xF9u, 0xF7u, 0xE5u, 0xE6u, 0xE7u}) {
    for (unsigned second = 0; second < 256; ++second) {
      char name[kTokenTextSize] = {};
      const unsigned code = lead << 8 | second;
      input_token_text(name, code);
      if (name[0] && std::string(name) != "@") codes.push_back(static_cast<uint16_t>(code));
    }
  }
  return codes;
}

// The model: the text as tokens, the cursor as a token index; arrows wrap,
// DEL takes the token before the cursor, a digit goes in at the cursor.
struct Model {
  std::vector<uint16_t> tokens;
  size_t at = 0;
  static int width(uint16_t t) { return t > 0xFF ? 2 : 1; }
  int bytes(size_t upto) const {
    int n = 0;
    for (size_t i = 0; i < upto; ++i) n += width(tokens[i]);
    return n;
  }
  std::string hex() const {
    std::vector<uint8_t> b;
    for (uint16_t t : tokens) {
      if (t > 0xFF) b.push_back(static_cast<uint8_t>(t >> 8));
      b.push_back(static_cast<uint8_t>(t));
    }
    return expr_hex(b.data(), b.size());
  }
  void key(uint16_t k) {
    if (k == KEY_LEFT) {
      at = at ? at - 1 : tokens.size();
    } else if (k == KEY_RIGHT) {
      at = at < tokens.size() ? at + 1 : 0;
    } else if (k == KEY_DEL) {
      if (at) tokens.erase(tokens.begin() + static_cast<long>(--at));
    } else {
      tokens.insert(tokens.begin() + static_cast<long>(at++), k);
    }
  }
};

Line line_of(const Model& m) {
  Line line(m.hex());
  line.cursor = static_cast<uint16_t>(m.bytes(m.at));
  return line;
}

void press(Line* line, uint16_t k) {
  if (k >= 30000)
    line->edit(k);
  else
    line->key(k);
}

TEST_F(MathioTest, TwoByteTokensEditWhole) {
  const std::vector<uint16_t> codes = two_byte_tokens();
  ASSERT_GT(codes.size(), 800u);
  std::mt19937 random(20261215);
  const uint16_t keys[] = {KEY_LEFT, KEY_RIGHT, KEY_DEL, '7'};
  // Walks of up to six tokens, taken in turn so that every code is walked;
  // Xmin and Xmax join each text, first, last or between.
  for (size_t from = 0; from < codes.size(); from += 6) {
    Model m;
    for (size_t i = from; i < from + 6 && i < codes.size(); ++i) m.tokens.push_back(codes[i]);
    m.tokens.insert(m.tokens.begin() + static_cast<long>(random() % (m.tokens.size() + 1)), kXmin);
    m.tokens.insert(m.tokens.begin() + static_cast<long>(random() % (m.tokens.size() + 1)), kXmax);
    m.at = random() % (m.tokens.size() + 1);
    Line line = line_of(m);
    std::string walked;
    for (int step = 0; step < 30; ++step) {
      const uint16_t k = keys[random() % 4];
      walked += k == KEY_LEFT ? " L" : k == KEY_RIGHT ? " R" : k == KEY_DEL ? " D" : " 7";
      m.key(k);
      press(&line, k);
      ASSERT_EQ(line.hex(), m.hex()) << "codes from " << std::hex << codes[from] << ":" << walked;
      ASSERT_EQ(line.cursor, m.bytes(m.at)) << "codes from " << std::hex << codes[from] << ":" << walked;
      ASSERT_EQ(line.buffer.text[kMathBufferSize - 1], 0);
    }
  }
}

// The lines of a crash report and the ends of the buffer: Xmin first, last,
// alone, twice, beside Xmax, emptied by DEL, the last token of a full buffer.
TEST_F(MathioTest, XminBesideOtherTokens) {
  const struct {
    std::vector<uint16_t> text;
    size_t at;
    std::vector<uint16_t> keys;
  } cases[] = {
      {{'X', kPlus, kXmin, kPlus, '1'}, 5, {KEY_LEFT, KEY_DEL}},
      {{'X', kXmin}, 2, {KEY_LEFT, KEY_DEL}},
      {{'X', kPlus, kXmin, kPlus, '1'}, 0, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DEL}},
      {{'X', kPlus, kXmax, kPlus, '1'}, 0, {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DEL}},
      {{kXmin, kPlus, 'X', kPlus, '1'}, 0, {KEY_RIGHT, KEY_RIGHT, KEY_DEL, KEY_DEL}},
      {{kXmin}, 1, {KEY_DEL, KEY_DEL, '7'}},
      {{kXmin, kXmin}, 1, {KEY_DEL, '5', KEY_RIGHT, '6', KEY_LEFT, KEY_LEFT, KEY_LEFT, KEY_DEL}},
      {{kXmin, kXmax, kXmin}, 3, {KEY_LEFT, KEY_DEL, KEY_RIGHT, KEY_DEL, KEY_RIGHT, KEY_RIGHT, KEY_DEL}},
  };
  for (const auto& c : cases) {
    Model m{c.text, c.at};
    Line line = line_of(m);
    for (uint16_t k : c.keys) {
      m.key(k);
      press(&line, k);
    }
    EXPECT_EQ(line.hex(), m.hex()) << Model{c.text, 0}.hex();
    EXPECT_EQ(line.cursor, m.bytes(m.at)) << Model{c.text, 0}.hex();
  }
  // 253 digits and Xmin fill the buffer's 255 bytes: no digit more goes in.
  Model full;
  full.tokens.assign(253, '1');
  full.tokens.push_back(kXmin);
  full.at = full.tokens.size();
  Line line = line_of(full);
  line.key('7');
  EXPECT_EQ(line.hex(), full.hex());
  for (uint16_t k : {KEY_LEFT, KEY_DEL, KEY_RIGHT, KEY_DEL}) {
    full.key(k);
    press(&line, k);
  }
  EXPECT_EQ(line.hex(), full.hex());
  EXPECT_EQ(line.cursor, full.bytes(full.at));
}

// The selection over a text with Xmin copies it whole, and PASTE puts it
// in whole after a digit.
TEST_F(MathioTest, XminCopiedAndPastedWhole) {
  for (const char* text : {"7F0089583931", "58897F00893931", "7F017F00", "7F00"}) {
    Line source(text);
    source.cursor = 0;
    source.edit(KEY_CLIP);
    for (int i = 0; i < 6; ++i) source.edit(KEY_CLIP_RIGHT);
    ASSERT_EQ(source.edit(KEY_COPY), MATH_EDIT_REDRAW) << text;
    g_math_edit.anchor = -1;
    setup_set_shift_state(0);
    EXPECT_EQ(source.hex(), text);
    Line target;
    target.key('7');
    target.edit(KEY_PASTE);
    EXPECT_EQ(target.hex(), std::string("37") + text);
    EXPECT_EQ(target.cursor, 1 + static_cast<int>(std::string(text).size() / 2)) << text;
  }
}
}  // namespace
