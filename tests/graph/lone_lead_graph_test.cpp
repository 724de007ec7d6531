// A stored function whose text ends in a lone lead byte (an item from a
// memory file: the byte its item's last, or one padding 0 behind it) is
// entered, evaluated and drawn as the function list reads it: the byte
// dropped, the rest kept. Xmin and If (7F 00, F7 00) before a terminator
// inside the item stay whole.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/graph/count/graph_count.h"
#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/vwin/vwin.h"
#include "registry/error_codes.h"
#include "tests/graph/draw_fixture.h"

namespace {
using Bytes = std::vector<uint8_t>;
constexpr uint8_t kLeads[] = {0x7F, 0xF7, 0xF9, 0xE5, 0xE6, 0xE7};

// What the engine makes of function 1.
struct Seen {
  int entries = 0, code = -1;
  Bytes value, layer;
  bool operator==(const Seen&) const = default;
};

class LoneLeadGraphTest : public GraphDrawFixture {
 protected:
  void SetUp() override {
    GraphDrawFixture::SetUp();
    ASSERT_EQ(graph_point_records_take(&screen_, 1), 0);
  }
  void TearDown() override { std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "@GRAPH"); }

  // Function 1's item: a Y= header selected by `flag`, the text, padded
  // with zeros to whole words as main memory keeps items.
  static void put_function(const Bytes& text, uint8_t flag) {
    Bytes item = {0x08, 0x01, flag, 0x02};
    item.insert(item.end(), text.begin(), text.end());
    item.resize((item.size() + 3) & ~size_t{3}, 0);
    put_bytes("main", "1", 200, item.data(), static_cast<uint32_t>(item.size()));
  }
  // The table of `selector`, entry 0 evaluated at X = 2 and, in the Graph
  // application, every graph drawn on a cleared layer.
  Seen engine(const Bytes& text, uint8_t flag, int selector, bool draw) {
    put_function(text, flag);
    Seen s;
    EXPECT_EQ(vwin_setup(&screen_, 1), 0);
    graph_load_display_options(&screen_);
    s.entries = graph_build_func_table(&screen_, selector);
    if (s.entries < 1) return s;
    const BcdReal x = num_real_from_text("2");
    CalcValue v = {};
    s.code = graph_eval_func_at(&x, &v, &screen_, graph_func_table(&screen_), 0);
    s.value.assign(v.b, v.b + sizeof v.b);
    if (draw) {
      std::memset(layer_, 0xFF, kGraphLayerSize);  // every nibble empty
      int count = 0;
      EXPECT_EQ(graph_count_graphs(&screen_, &count), 0);
      EXPECT_EQ(graph_draw_all(&screen_), 0);
      s.layer.assign(layer_, layer_ + kGraphLayerSize);
    }
    return s;
  }
};

Bytes with(Bytes t, std::initializer_list<uint8_t> tail) {
  t.insert(t.end(), tail);
  return t;
}

TEST_F(LoneLeadGraphTest, EnteredEvaluatedAndDrawnAsTheListReadsIt) {
  // With its header and the lead byte each text takes whole words (the
  // byte its item's last) or one byte less (a padding 0 behind it).
  struct Case {
    const char* what;
    Bytes text;
    const char* value;  // at X = 2; null: a Syntax ERROR
  } cases[] = {
      {"X+1", {0x90, 0x89, '1'}, "3"},
      {"1X", {'1', 0x90}, "2"},
      {"X+12X", {0x90, 0x89, '1', '2', 0xA9, 0x90}, "26"},
      {"X+122X", {0x90, 0x89, '1', '2', '2', 0xA9, 0x90}, "246"},
      {"X+ (7F 00 its item's last two bytes)", {0x90, 0x89}, nullptr},
  };
  struct App {
    const char* folder;
    uint8_t flag;
    int selector;
    bool draw;
  } apps[] = {{"@GRAPH", GFUNC_SEL_GRAPH, kGraphSelGraph, true},
              {"@STAT", GFUNC_SEL_STAT, GFUNC_SEL_STAT, false},
              {"@TABLE", GFUNC_SEL_TABLE, kGraphSelTable, false}};
  for (const App& app : apps) {
    std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", app.folder);
    for (const Case& c : cases) {
      const std::string what = std::string(app.folder) + " " + c.what;
      const bool draw = app.draw && c.value;
      const Seen want = engine(with(c.text, {0}), app.flag, app.selector, draw);
      ASSERT_EQ(want.entries, 1) << what;
      EXPECT_EQ(want.code, c.value ? 0 : ERR_SYNTAX) << what;
      if (c.value) {
        EXPECT_TRUE(is(want.value.data(), c.value)) << what;
      }
      if (draw) {
        EXPECT_NE(want.layer, Bytes(kGraphLayerSize, 0xFF)) << what;
      }
      if (!c.value) {
        // No terminator: the 7F whose second byte is the item's last is
        // dropped, and a 0 put in its place.
        EXPECT_EQ(engine(with(c.text, {0x7F, 0}), app.flag, app.selector, draw), want) << what;
        EXPECT_EQ(item("main", "1"), (Bytes{0x08, 0x01, app.flag, 0x02, 0x90, 0x89, 0, 0})) << what;
        continue;
      }
      for (uint8_t lead : kLeads)
        EXPECT_EQ(engine(with(c.text, {lead}), app.flag, app.selector, draw), want) << what << " + " << int{lead};
    }
    // A text filling its item without a terminator: X+11.
    const Bytes filled = {0x90, 0x89, '1', '1'};
    EXPECT_EQ(engine(filled, app.flag, app.selector, app.draw),
              engine(with(filled, {0}), app.flag, app.selector, app.draw))
        << app.folder;
    EXPECT_TRUE(is(engine(filled, app.flag, app.selector, false).value.data(), "13")) << app.folder;
    // Xmin before a terminator inside the item: X+Xmin.
    const Seen xmin = engine({0x90, 0x89, 0x7F, 0x00, 0x00}, app.flag, app.selector, app.draw);
    EXPECT_EQ(xmin.code, 0) << app.folder;
    EXPECT_TRUE(is(xmin.value.data(), "-4.3")) << app.folder;
  }
}
}  // namespace
