// Xmin (7F 00) ends in a 0: every writer and reader of a stored token text
// steps over it whole, so a text holding it keeps what follows (no stale
// bytes, nothing lost) in the function list, its parametric parts and the
// function memories.
#include <vector>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "tests/graph/draw_fixture.h"

namespace {
using Bytes = std::vector<uint8_t>;
constexpr uint8_t kLead = 0x7F, kXmin = 0x00, kXmax = 0x01, kPlus = 0x89, kTimes = 0xA9, kSeparator = 0xF6;
constexpr uint8_t kF1 = 0x14;
constexpr uint16_t kTypeY = 0x108, kTypeParam = 0x409;

// The stored texts and their values at X = 1 (Xmin -6.3, Xmax 6.3).
struct Case {
  const char* what;
  Bytes text;
  const char* value;
};
const Case kCases[] = {
    {"Xmin first", {kLead, kXmin, kPlus, 'X', kPlus, '1'}, "-4.3"},
    {"Xmin inside", {'X', kPlus, kLead, kXmin, kPlus, '1'}, "-4.3"},
    {"Xmin last", {kLead, kXmax, kPlus, kLead, kXmin, kTimes, '2'}, "-6.3"},
    {"Xmin alone", {kLead, kXmin}, "-6.3"},
    {"Xmin twice", {kLead, kXmin, kPlus, kLead, kXmin, kPlus, '1', '2', '.', '6'}, "0"},
};

Bytes terminated(Bytes t) {
  t.push_back(0);
  return t;
}

class XminTextTest : public GraphDrawFixture {
 protected:
  static Bytes read_text(int n) {
    uint8_t buffer[kGraphFuncMaxText + 1] = {};
    graph_func_read_text(n, buffer);
    return Bytes(buffer, buffer + str_length_bytes(buffer));
  }
  static std::string value_of(const Bytes& t) {
    const Bytes s = terminated(t);
    TokCursor c = tok_cursor_n(s.data(), s.size());
    CalcValue v = {};
    if (!expr_evaluate(&c, &v, EXPR_MODE_ANY) || val_is_error(v.b)) return "E " + std::to_string(v.b[1]);
    for (const char* k : {"-6.3", "-5.3", "-4.3", "0", "6", "7"})
      if (is(v.b, k)) return k;
    return "?";
  }
  static void set_x(const char* x) {
    const BcdReal r = num_real_from_text(x);
    uint8_t value[kLetterValueSize] = {};
    std::memcpy(value, r.bytes, sizeof r.bytes);
    var_set_letter('X', value);
  }
};

TEST_F(XminTextTest, AFunctionIsStoredAsTyped) {
  int n = 1;
  for (const Case& c : kCases) {
    // A shorter text after a longer one: nothing of the longer one is kept.
    const Bytes longer = {'X', kPlus, kLead, kXmax, kPlus, '1', '2', '3', '4', '5', '6'};
    ASSERT_EQ(graph_func_store_entry(terminated(longer).data(), n, 0, 0, 1), 0);
    ASSERT_EQ(graph_func_store_entry(terminated(c.text).data(), n, 0, 0, 1), 0) << c.what;
    EXPECT_EQ(read_text(n), c.text) << c.what;
    EXPECT_EQ(graph_func_read_type(n), kTypeY) << c.what;
    ++n;
  }
  // At the length limit: 252 bytes before Xmin make 254, below 255.
  Bytes at_limit(252, '1');
  at_limit.insert(at_limit.end(), {kLead, kXmin});
  ASSERT_EQ(graph_func_store_entry(terminated(at_limit).data(), n, 0, 0, 1), 0);
  EXPECT_EQ(read_text(n), at_limit);
}

TEST_F(XminTextTest, ParametricPartsKeepXmin) {
  g_setup_record[SETUP_GRAPH_TYPE] = 2;  // new functions are parametric
  const Bytes xt = {kLead, kXmin, kPlus, 'T'}, yt = {'T', kPlus, kLead, kXmin};
  ASSERT_EQ(graph_func_store_entry(terminated(xt).data(), 1, 0, 0, 1), 0);
  ASSERT_EQ(graph_func_store_entry(terminated(yt).data(), 1, 1, 0, 1), 0);
  Bytes whole = xt;
  whole.push_back(kSeparator);
  whole.insert(whole.end(), yt.begin(), yt.end());
  EXPECT_EQ(read_text(1), whole);
  EXPECT_EQ(graph_func_read_type(1), kTypeParam);
  uint8_t part[kGraphFuncMaxText + 1] = {};
  graph_func_text_part(terminated(whole).data(), 0, part);
  EXPECT_EQ(Bytes(part, part + str_length_bytes(part)), xt);
  graph_func_text_part(terminated(whole).data(), 1, part);
  EXPECT_EQ(Bytes(part, part + str_length_bytes(part)), yt);
  const Bytes stored = terminated(whole);
  EXPECT_EQ(graph_func_second_part(stored.data()), stored.data() + xt.size() + 1);
  // Editing the Xt line again keeps the Yt part.
  const Bytes xt2 = {kLead, kXmin};
  ASSERT_EQ(graph_func_store_entry(terminated(xt2).data(), 1, 0, 0, 1), 0);
  Bytes whole2 = xt2;
  whole2.push_back(kSeparator);
  whole2.insert(whole2.end(), yt.begin(), yt.end());
  EXPECT_EQ(read_text(1), whole2);
}

TEST_F(XminTextTest, FunctionMemoriesKeepXmin) {
  for (const Case& c : kCases) {
    const Bytes text = terminated(c.text);
    ASSERT_LE(var_fmem_store(1, reinterpret_cast<const char*>(text.data())), 2) << c.what;
    EXPECT_EQ(var_fmem_length(1), c.text.size()) << c.what;
    set_x("1");
    EXPECT_EQ(value_of({kF1}), c.value) << c.what;
    EXPECT_EQ(value_of({kF1}), c.value) << c.what << ", again";
    EXPECT_EQ(value_of(c.text), c.value) << c.what << ", the text itself";
  }
}
}  // namespace
