// A function text from outside that ends in a lone lead byte (its second
// byte would be the text's terminator, or lie past the text's buffer) is
// stored, normalised and drawn in both list forms as the text without that
// byte: the terminator never completes it, nothing behind the text is read
// (each text lies in a heap block of its own size). Xmin and If (7F 00,
// F7 00) before the terminator stay whole.
#include <string>
#include <vector>

#include "firmware/graph/funclist_linear/funclist_linear.h"
#include "firmware/graph/funclist_math/funclist_math.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "tests/graph/funclist_fixture.h"
#include "tests/graph/placed_text_sink.h"

namespace {
using Bytes = std::vector<uint8_t>;
constexpr uint8_t kLeads[] = {0x7F, 0xF7, 0xF9, 0xE5, 0xE6, 0xE7};
constexpr uint8_t kHeader[] = {0x08, 0x01, 0xA0, 0x02};  // Y=, selected in Graph, style 2

Bytes ones_plus(size_t n) {
  Bytes t;
  while (t.size() < n) t.push_back(t.size() % 2 ? 0x89 : '1');  // 1+1+...
  return t;
}

// The texts before the lead byte, one of each length class.
struct TextCase {
  const char* what;
  Bytes text;
};
const TextCase kTexts[] = {
    {"nothing", {}},
    {"one byte", {'1'}},
    {"1+", {'1', 0x89}},
    {"after Xmin", {'1', 0x89, 0x7F, 0x00}},
    {"after If", {'1', 0x89, 0xF7, 0x00}},
    {"X+Xmin*", {0x90, 0x89, 0x7F, 0x00, 0xA9}},
    {"If between", {'1', 0x89, 0xF7, 0x00, '1', 0x89}},
    {"253 bytes", ones_plus(253)},
    {"254 bytes", ones_plus(254)},
};

Bytes with(Bytes t, std::initializer_list<uint8_t> tail) {
  t.insert(t.end(), tail);
  return t;
}

// What a user sees and keeps of function 1 after its text came in.
struct Outcome {
  int stored;
  Bytes text, item;
  std::vector<std::string> drawn;
  bool operator==(const Outcome&) const = default;
};

class LoneLeadTextTest : public FuncListTest {
 protected:
  void SetUp() override {
    FuncListTest::SetUp();
    host_set_sink(&sink_);
  }
  void TearDown() override {
    host_set_sink(nullptr);
    FuncListTest::TearDown();
  }

  static Bytes text_of_1() {
    uint8_t t[kGraphFuncMaxText + 1];
    graph_func_read_text(1, t);
    return Bytes(t, t + str_length_bytes(t));
  }
  // The list normalised and drawn in a form (1 linear, 0 math) as a screen
  // shows it.
  Outcome shown(int stored, int form) {
    Outcome o{stored, text_of_1(), {}, {}};
    graph_funcs_normalise(form ? 0 : 1);
    o.item = func(1);
    sink_.lines.clear();
    if (form) {
      graph_func_list_draw_app(1, 0, 1, 0);
    } else {
      GraphFuncListEntry e = {};
      graph_func_entry_set(&e, 1);
      e.top_y = kFuncListTop;
      graph_func_list_select_app(&e);
    }
    o.drawn = sink_.lines;
    return o;
  }
  // The bytes stored as the editors store them, from a heap block of their
  // own size with a terminator.
  Outcome stored(const Bytes& text, int form, bool parametric = false, int yt_line = 0) {
    graph_func_delete(1);
    g_setup_record[SETUP_GRAPH_TYPE] = parametric ? 2 : 0;
    const Bytes exact = with(text, {0});
    return shown(graph_func_store_entry_n(exact.data(), exact.size(), 1, yt_line, 0, 1), form);
  }
  // The bytes as the text of an item of exactly that many bytes after its
  // header (an item from a memory file).
  Outcome put(const Bytes& room, int form) {
    g_setup_record[SETUP_GRAPH_TYPE] = 0;
    Bytes bytes(kHeader, kHeader + sizeof kHeader);
    bytes.insert(bytes.end(), room.begin(), room.end());
    put_bytes("main", "1", 200, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return shown(0, form);
  }

  PlacedTextSink sink_;
};

TEST_F(LoneLeadTextTest, StoredAndDrawnWithoutTheLoneLeadByte) {
  for (int form : {0, 1}) {
    for (const TextCase& c : kTexts) {
      const Outcome want = stored(c.text, form);
      ASSERT_EQ(want.stored, 0) << c.what;
      EXPECT_EQ(want.text, c.text) << c.what;
      for (uint8_t lead : kLeads) {
        const std::string what = std::string(c.what) + " + " + std::to_string(lead) + ", form " + std::to_string(form);
        EXPECT_EQ(stored(with(c.text, {lead}), form), want) << what;
        // Parametric lines: the lone byte goes from the Xt part and from
        // the Yt part alike.
        for (int yt : {0, 1}) {
          const Outcome part = stored(c.text, form, true, yt);
          EXPECT_EQ(stored(with(c.text, {lead}), form, true, yt), part) << what << ", parametric line " << yt;
        }
      }
      // Xmin and If before the terminator are tokens, kept whole.
      if (c.text.size() > 253) continue;  // 256 bytes: too long either way
      for (uint8_t lead : {uint8_t{0x7F}, uint8_t{0xF7}}) {
        const Bytes whole = with(c.text, {lead, 0});
        const Outcome o = stored(whole, form);
        EXPECT_EQ(o.stored, 0) << c.what;
        EXPECT_EQ(o.text, whole) << c.what << " + " << int{lead} << " 00, form " << form;
      }
    }
  }
}

TEST_F(LoneLeadTextTest, AStoredItemEndingInALoneLeadByteKeepsItDropped) {
  // Items take whole words: the text before the lead byte is made 2 bytes
  // past a word (the lead byte's second byte is then the item's last) or 3
  // (the lead byte is the item's last).
  for (int form : {0, 1}) {
    for (const TextCase& c : kTexts) {
      for (size_t past : {2u, 3u}) {
        Bytes text = c.text;
        while (text.size() % 4 != past) text.insert(text.begin(), '1');
        if (text.size() > 254) continue;
        Bytes clean = with(text, {0});
        clean.resize((clean.size() + 3) & ~size_t{3}, 0);
        const Outcome want = put(clean, form);
        EXPECT_EQ(want.text, text) << c.what;
        for (uint8_t lead : kLeads) {
          const Bytes room = past == 2 ? with(text, {lead, 0}) : with(text, {lead});
          EXPECT_EQ(put(room, form), want)
              << c.what << " + " << int{lead} << ", " << past << " past a word, form " << form;
        }
      }
    }
  }
}
}  // namespace
