// The function lists' shared rules: titles, labels, storing and deleting
// an entry, the parametric length rule and the normalisation.
#include <string>

#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/graph/funclist/funclist.h"
#include "firmware/kernel/setup_record.h"
#include "registry/message_ids.h"
#include "tests/graph/funclist_fixture.h"

namespace {
// Checks the rules that the linear and the math function list share, by calling them directly on a
// fresh memory. What a rule gives depends on the application folder, on bytes of the setup record
// and on the stored item, so the tests set these first and then compare labels, return codes and
// item bytes. Byte 2 of an item holds its selection flags, and the text starts at byte 4. For a
// parametric function that text is the Xt part, the separator 0xF6 and the Yt part, and the third
// argument of a store picks the part to replace.
const std::string kGraphY = "\xE5\xB4", kGraphX = "\xE5\xB3", kSelectedEq = "\xE5\xB8";

TEST_F(FuncListTest, TitlePerApplication) {
  struct Case {
    const char* app;
    int dual, table_func;
    int32_t message;
    int column;
  } cases[] = {
      {"@GRAPH", 0, 0, 459, 13}, {"@GRAPH", 1, 0, 303, 15},  {"@GRAPH", 2, 0, 458, 13},   {"@GRAPH", 3, 0, 302, 13},
      {"@DYNA", 0, 0, 172, 13},  {"@TABLE", 0, 1, 703, 13},  {"@TABLE", 0, 0, 458, 13},   {"@RECUR", 0, 0, 305, 13},
      {"@STAT", 0, 0, 302, 13},  {"@SSHEET", 0, 0, 302, 13}, {"@PICTPLT", 0, 0, 302, 13}, {"@D-LOG5", 0, 0, 302, 13},
      {"@CAS", 0, 0, -1, 13},    {"@RUNMAT", 0, 0, -1, 13},
  };
  for (const Case& c : cases) {
    app(c.app);
    g_setup_record[34] = static_cast<uint8_t>(c.dual);
    g_setup_record[49] = static_cast<uint8_t>(c.table_func);
    // Starts at 0 so that the column is seen to be written even when there is no title and the
    // message is -1.
    int column = 0;
    EXPECT_EQ(graph_func_list_title(&column), c.message) << c.app << " " << c.dual;
    EXPECT_EQ(column, c.column) << c.app;
    EXPECT_EQ(graph_func_list_draw_title(), c.message < 0 ? 0 : 1) << c.app;
  }
}

TEST_F(FuncListTest, TitleTextAppendsTheDefaultType) {
  char out[96];
  g_setup_record[SETUP_GRAPH_TYPE] = 6;
  EXPECT_EQ(graph_func_list_title_text("T:", out), 0);
  EXPECT_STREQ(out, "T:Y\x12");
  g_setup_record[SETUP_GRAPH_TYPE] = 2;
  // For this type the name comes back as a message number for the caller to show, where other
  // types append their text and return 0.
  EXPECT_EQ(graph_func_list_title_text("", out), MSG_FUNC_PARAM);
  g_setup_record[SETUP_GRAPH_TYPE] = 40;  // not in the table: nothing appended
  EXPECT_EQ(graph_func_list_title_text("A", out), 0);
  EXPECT_STREQ(out, "A");
}

TEST_F(FuncListTest, LabelsBeforeAndAfterAStore) {
  FuncLabel label;
  graph_func_name_label(3, 0, 0, &label);
  // The sign after the number tells the state: a colon for an empty function, the highlighted sign
  // for a stored and selected one, a plain = for one that is stored but not selected or is being
  // edited.
  EXPECT_EQ(std::string(label.text), kGraphY + "3:");
  store(3, "X");
  graph_func_name_label(3, 0, 0, &label);
  EXPECT_EQ(std::string(label.text), kGraphY + "3" + kSelectedEq);
  EXPECT_EQ(func(3)[2], 0xA0);
  graph_func_name_label(3, 0, 1, &label);  // while edited
  EXPECT_EQ(std::string(label.text), kGraphY + "3=");
  app("@DYNA");  // not selected there
  graph_func_name_label(3, 0, 0, &label);
  EXPECT_EQ(std::string(label.text), kGraphY + "3=");
  app("@RUNMAT");  // no selection bit at all
  graph_func_name_label(3, 0, 0, &label);
  EXPECT_EQ(std::string(label.text), kGraphY + "3=");
}

TEST_F(FuncListTest, LabelsByType) {
  struct Case {
    int type_index;
    int yt;
    std::string label;
  } cases[] = {
      {3, 0, kGraphX + "12="},
      {1, 0,
       "\xE5\xB2"
       "12="},
      {2, 0, kGraphX + "t12="},
      {2, 1, kGraphY + "t12="},
      {5, 0, kGraphY + "12<"},
      {6, 0, kGraphY + "12\x12"},
      {11, 0, kGraphX + "12\x10"},
  };
  for (const Case& c : cases) {
    g_setup_record[SETUP_GRAPH_TYPE] = static_cast<uint8_t>(c.type_index);
    FuncLabel label;
    // Function 12 is not stored, so its type comes from the setup record; the last flag marks it
    // as edited, which gives the type's sign instead of a colon.
    graph_func_name_label(12, c.yt, 1, &label);
    EXPECT_EQ(std::string(label.text), c.label) << c.type_index;
  }
}

TEST_F(FuncListTest, DualScreenMarks) {
  store(1, "X");
  store(2, "X");
  store(3, "X");
  // The store left 0xA0 in the flags. Function 1 now has 0xE0, function 2 is cleared and gets 0x40
  // alone, and function 3 keeps 0xA0. The mark needs 0x40, and its form depends on whether other
  // bits are set with it.
  graph_func_change_flags(1, 1, 0xC0);
  graph_func_change_flags(2, 0, 0xFF);
  graph_func_change_flags(2, 1, 0x40);
  g_setup_record[34] = 0;
  FuncLabel label;
  const uint16_t expected[] = {0xE5B5, 0xE5B6, 0};
  for (int n = 1; n <= 3; ++n) {
    graph_func_name_label(n, 0, 0, &label);
    EXPECT_EQ(label.dual_mark, expected[n - 1]) << n;
  }
  // Function 1 still has its flags, but this setting hides the mark.
  g_setup_record[34] = 3;
  graph_func_name_label(1, 0, 0, &label);
  EXPECT_EQ(label.dual_mark, 0);
}

TEST_F(FuncListTest, StoreSetsTypeStyleAndSelection) {
  g_setup_record[SETUP_GRAPH_TYPE] = 5;  // Y<
  store(5, "X");
  EXPECT_EQ(graph_func_read_type(5), 392);
  EXPECT_EQ(graph_func_read_style(5), 5);
  EXPECT_EQ(func(5)[2], 0xA0);

  g_setup_record[SETUP_GRAPH_TYPE] = 1;  // r=, but Statistics stores Y=
  // The setup type stays at r= for this store and the @D-LOG4 one below, so type 264 shows that
  // both applications override it.
  app("@STAT");
  store(6, "X");
  EXPECT_EQ(graph_func_read_type(6), 264);
  EXPECT_EQ(func(6)[2], 0x08);

  app("@D-LOG4");
  store(7, "X");
  EXPECT_EQ(graph_func_read_type(7), 264);
  EXPECT_EQ(graph_func_read_style(7), 18);

  app("@DYNA");  // a store deselects the function everywhere else
  store(5, "X+1");
  // Function 5 held 0xA0 from its first store, so 0x10 alone shows that the old bits were replaced
  // and not added to.
  EXPECT_EQ(func(5)[2], 0x10);
}

TEST_F(FuncListTest, ParametricLengthRule) {
  put_parametric(1, 200, 1);
  const std::string yt55(55, '3'), yt54(54, '3');
  // The two parts may hold 254 bytes together, which with the separator makes a text of 255. Here
  // 200 + 55 = 255 is one too many and gives 4; 200 + 54 fits.
  EXPECT_EQ(graph_func_store_entry(reinterpret_cast<const uint8_t*>(yt55.c_str()), 1, 1, 0, 1), 4);
  EXPECT_EQ(text_of(1), std::string(200, '1') +
                            "\xF6"
                            "2");  // unchanged
  EXPECT_EQ(graph_func_store_entry(reinterpret_cast<const uint8_t*>(yt54.c_str()), 1, 1, 0, 1), 0);
  EXPECT_EQ(text_of(1).size(), 255u);
  EXPECT_EQ(text_of(1), std::string(200, '1') + "\xF6" + yt54);
  // The Xt line against a stored Yt part; an empty stored text counts the separator.
  const std::string xt201(201, '4');
  // The same limit from the other side: 201 + the stored 54 = 255 is refused.
  EXPECT_EQ(graph_func_store_entry(reinterpret_cast<const uint8_t*>(xt201.c_str()), 1, 0, 0, 1), 4);
  g_setup_record[SETUP_GRAPH_TYPE] = 2;
  const std::string x254(254, '5');
  // Function 2 is empty, and its missing text counts as 1: 1 + 254 = 255 is refused, while the 253
  // bytes from the second character on give 254 and fit.
  EXPECT_EQ(graph_func_store_entry(reinterpret_cast<const uint8_t*>(x254.c_str()), 2, 1, 0, 1), 4);
  EXPECT_EQ(graph_func_store_entry(reinterpret_cast<const uint8_t*>(x254.c_str() + 1), 2, 1, 0, 1), 0);
  EXPECT_EQ(text_of(2), "\xF6" + std::string(253, '5'));
}

TEST_F(FuncListTest, EmptiedParametricLines) {
  put_parametric(1, 3, 2);
  EXPECT_EQ(graph_func_store_empty(1, 1), 0);  // the Xt part stays, then the separator
  EXPECT_EQ(text_of(1), "111\xF6");
  put_parametric(2, 0, 2);
  EXPECT_EQ(graph_func_store_empty(2, 0), 0);
  EXPECT_EQ(text_of(2),
            "\xF6"
            "22");
  put_parametric(3, 0, 0);
  // The result 1 reports that a parametric function went away with its last part. A plain function
  // emptied below is deleted too but returns 0.
  EXPECT_EQ(graph_func_store_empty(3, 1), 1);  // both empty: deleted
  EXPECT_TRUE(func(3).empty());
  store(4, "X");
  EXPECT_EQ(graph_func_store_empty(4, 0), 0);
  EXPECT_TRUE(func(4).empty());
}

TEST_F(FuncListTest, DeleteConfirmation) {
  struct Case {
    std::initializer_list<ListKey> keys;
    int result;
    bool kept;
  } cases[] = {
      {{ctrl(KEY_EXE), chr('1'), ctrl(KEY_F6)}, -2, true},
      {{ctrl(KEY_EXIT)}, -2, true},
      {{ctrl(KEY_QUIT)}, -1, true},
      {{ctrl(KEY_UP), ctrl(KEY_F1)}, 0, false},
  };
  for (const Case& c : cases) {
    // Stored anew for each case, so that none depends on what the one before left.
    store(1, "X");
    queue(c.keys);
    EXPECT_EQ(graph_func_confirm_delete(1), c.result);
    EXPECT_EQ(!func(1).empty(), c.kept);
    EXPECT_EQ(key_queue_count(), 0u);
    EXPECT_EQ(popup_depth(), -1);
  }
}

TEST_F(FuncListTest, VariableOfXThetaT) {
  const struct {
    int type_index;
    uint16_t token;
    int mask;
  } cases[] = {{0, 0x90, 1}, {1, 0xCE, 4}, {2, 0x54, 8}, {3, 0x59, 2}, {10, 0x59, 2}, {7, 0x90, 1}};
  for (const auto& c : cases) {
    g_setup_record[SETUP_GRAPH_TYPE] = static_cast<uint8_t>(c.type_index);
    // Function 9 is not stored, so the type set above decides the variable: X, θ, T, or Y for the
    // types 3 and 10.
    EXPECT_EQ(graph_func_var_token(9), c.token) << c.type_index;
    EXPECT_EQ(graph_func_var_mask(c.token), c.mask);
  }
}

TEST_F(FuncListTest, NormaliseKeepsPlainTextsAndCutsNothing) {
  store(1, "X+1");
  store(2, "2X");
  put_parametric(3, 2, 2);
  const std::string one = text_of(1), two = text_of(2), three = text_of(3);
  // 1 converts the stored texts to the 2-D form and 0 to linear text; texts without a structure
  // must come through both unchanged.
  graph_funcs_normalise(1);
  graph_funcs_normalise(0);
  EXPECT_EQ(text_of(1), one);
  EXPECT_EQ(text_of(2), two);
  EXPECT_EQ(text_of(3), three);
}

TEST_F(FuncListTest, NormaliseWritesImpliedBracketsOut) {
  // A fraction in 2-D form becomes linear text with its brackets, and back.
  std::vector<uint8_t> t = tokens("1/(X+1)");
  ASSERT_GT(expr_prepare_buffer(t.data(), false, 1), 0);
  const std::string two_d(reinterpret_cast<char*>(t.data()));
  ASSERT_EQ(graph_func_store_entry(t.data(), 1, 0, 0, 1), 0);
  graph_funcs_normalise(0);
  const std::string linear = text_of(1);
  // Without this check the comparison at the end would also hold if neither call had changed
  // anything.
  EXPECT_NE(linear, two_d);
  std::vector<uint8_t> back(linear.begin(), linear.end());
  // The zeros give the copied text its terminator, which the string's bytes alone do not carry.
  back.resize(260, 0);
  EXPECT_FALSE(mathio_has_structure(back.data()));
  graph_funcs_normalise(1);
  EXPECT_EQ(text_of(1), two_d);
}
}  // namespace
