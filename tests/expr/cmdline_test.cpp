// The command-line executor: tails, Ans of every kind, Rnd and the SETUP
// bytes a line borrows.
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "tests/expr/line_fixture.h"

namespace {
using CommandLine = LineTest;

TEST_F(CommandLine, ResultsAndErrorsOfLines) {
  // A failing line returns 0 and its value carries the error, shown as "E" and the number.
  const struct {
    const char* line;
    int ret;
    const char* value;
  } cases[] = {
      {"2+3", 1, "R 5E0"},
      {"2->A", 1, "R 2E0"},
      {"5->C~A", 0, "E 2"},
      {"5-><r>~A", 0, "E 62"},
      {"SortA(List 1)", 0, "E 2"},
      {"2)", 0, "E 2"},
      {"1frac2>Simp0", 0, "E 62"},
      {"1frac2>Simp10000", 0, "E 62"},
      {"(1+Imaginary)>Simp", 0, "E 67"},
      {"-1->Xscl", 0, "E 16"},
  };
  for (const auto& c : cases) {
    LineRun r = run(c.line);
    EXPECT_EQ(r.ret, c.ret) << c.line;
    EXPECT_EQ(r.value, c.value) << c.line;
  }
  // Both refused ranges end in A with the value 5, so a store made before the range check would
  // show here.
  EXPECT_EQ(show("A"), "R 2E0");
  EXPECT_EQ(show("Ans"), "R 2E0");  // no failing line stored anything
}

TEST_F(CommandLine, SetupBytesComeBackOnEveryPath) {
  g_setup_record[98] = 7;
  g_setup_record[95] = 1;
  // A line that fails in its conversion tail must put byte 98 back to 7; the plain line further
  // down checks the same on success.
  EXPECT_EQ(run("1frac2>Simp0").ret, 0);
  EXPECT_EQ(g_setup_record[98], 7);
  EXPECT_EQ(g_setup_record[59] & 0x08, 0);
  EXPECT_EQ(g_setup_record[96], 1);  // left as the line set it
  EXPECT_EQ(run("1").ret, 1);
  EXPECT_EQ(g_setup_record[98], 7);
}

TEST_F(CommandLine, ConversionTails) {
  LineRun r = run("1frac2>a+bi");
  // The tail is reported in r.conversion, apart from the value.
  EXPECT_EQ(r.ret, 1);
  EXPECT_EQ(r.conversion, CONV_RECTANGULAR);
  EXPECT_EQ(g_setup_record[96], 0);
  r = run("2>re^Theta");
  EXPECT_EQ(r.conversion, CONV_POLAR);
  r = run("30>DMS");
  EXPECT_EQ(r.conversion, CONV_DMS);
  g_setup_record[SETUP_COMPLEX] = 2;
  EXPECT_EQ(run("-30>DMS").value, "E 62");
}

TEST_F(CommandLine, RndRoundsTheLastResultByTheDisplayFormat) {
  EXPECT_EQ(run("Rnd").value, "R 0");  // no last result: zero
  EXPECT_EQ(show("Ans"), "R 0");
  EXPECT_EQ(run("Rnd 1").value, "E 2");  // tokens after Rnd
  // Static because the callback below is a lambda without captures, which can only reach a local
  // that is static.
  static CalcValue last;
  last = evaluate("2/3", EXPR_MODE_ANY).raw;
  g_notebook.last_result = [](CalcValue* out) {
    *out = last;
    return 1;
  };
  g_setup_record[SETUP_DISPLAY_FORMAT] = 0x22;  // Fix 2
  // 2/3 rounded to two decimals is 0.67, and Ans receives the rounded value, not the full one.
  EXPECT_EQ(run("Rnd").value, "R 6.7E-1");
  EXPECT_EQ(show("Ans"), "R 6.7E-1");
}

TEST_F(CommandLine, ListAnsHasRealAndImaginaryParts) {
  CalcValue list = make_value(kValListKind, 3, 1, {1, 2, 3}, {4, 5, 6});
  ASSERT_EQ(cmd_store_ans(&list), 1);
  EXPECT_EQ(var_list_dim(0, 0), 3u);
  // Element 2 pairs the second real part, 2, with the second imaginary part, 5.
  CalcValue e;
  ASSERT_EQ(var_list_get(0, 0, 2, &e), 0);
  EXPECT_EQ(text_of(e), "C 2E0 5E0");
  val_release(&list);
}

TEST_F(CommandLine, ComplexListAnsWithoutRoomLeavesNoHalfMadeAns) {
  // Main memory is filled so that the list fits as reals but not with its imaginary parts.
  const uint32_t n = 400;
  std::vector<int> re(n, 1), im(n, 2);
  CalcValue list = make_value(kValListKind, static_cast<uint16_t>(n), 1, re, im);
  // As reals the list needs 16 + 12 x 400 = 4816 bytes, with imaginary parts 9616. A room of 5016
  // lies between the two; the further 64 bytes allow for what the filler item itself takes.
  const uint32_t room = 16 + 12 * n + 200;
  // Guards the unsigned subtraction below, which would wrap to a huge filler size if memory were
  // already short.
  ASSERT_GT(mm_free_space(), room + 64);
  std::vector<uint8_t> filler(mm_free_space() - room - 64, 0);
  ASSERT_EQ(var_create_item(kVarKindList, "FILLER", static_cast<uint32_t>(filler.size()), filler.data()), 0);
  ASSERT_LT(mm_free_space(), 16 + 24 * n);
  EXPECT_EQ(cmd_store_ans(&list), 0);
  EXPECT_EQ(text_of(list), "E 4");
  // The list becomes error 4, and list Ans must not exist at all, not even with its real parts
  // alone.
  EXPECT_EQ(var_list_dim(0, 0), 0u);
}

TEST_F(CommandLine, OneRowMatrixAnsIsVectorAnsToo) {
  CalcValue m = make_value(kValMatrixKind, 1, 3, {7, 8, 9});
  ASSERT_EQ(cmd_store_ans(&m), 1);
  uint32_t rows = 0, cols = 0;
  // The last argument picks the kind: 1 the matrix, 0 the vector. A single store must fill both.
  EXPECT_EQ(var_mat_dims(kMatAns, &rows, &cols, 1), 0);
  EXPECT_EQ(var_mat_dims(kMatAns, &rows, &cols, 0), 0);
  EXPECT_EQ(cols, 3u);
  CalcValue e;
  ASSERT_EQ(var_mat_get(kMatAns, &e, 1, 3, 0), 0);
  EXPECT_EQ(text_of(e), "R 9E0");
  val_release(&m);
}

TEST_F(CommandLine, BreakDuringALineStoresNothing) {
  // The break arrives at the second poll, while the line is still running. Had the sum been
  // stored, Ans would show 5.
  expr_break_at_poll(2);
  LineRun r = run("2+3");
  expr_break_at_poll(0);
  g_break_request = 0;  // as the notebook's loop does after a line
  EXPECT_EQ(r.value, "E 1");
  EXPECT_EQ(show("Ans"), "R 0");
}

}  // namespace
