// The string evaluator, the function workers and the function references,
// through the core from program text.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/workers/graph_function_services.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/host_settings.h"
#include "tests/expr/expr_fixture.h"

namespace {
class Functions : public ExprTest {
 protected:
  // The graph services and the examination state are globals that the base class does not restore,
  // so a stub or mode set by one test would otherwise reach the next.
  void TearDown() override {
    g_expr_graph = saved_graph;
    host_exam_state = 0;
    ExprTest::TearDown();
  }
  // Stores the text as function memory n when fmem is set, else as string variable n. A failing
  // ASSERT leaves this helper but not the calling test, which goes on without the stored item.
  void store_program(bool fmem, int n, const std::string& text) {
    std::vector<uint8_t> tokens;
    ASSERT_TRUE(expr_line_tokens(text, false, &tokens));
    const char* t = reinterpret_cast<const char*>(tokens.data());
    ASSERT_LE(fmem ? var_fmem_store(static_cast<uint8_t>(n), t) : var_str_store(static_cast<uint32_t>(n), t), 2);
  }
  // The cases run in order on the same memory; eval renews the parser state but not letters or
  // stored items, so a later case can check what an earlier one left behind.
  void expect_all(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) EXPECT_EQ(eval(c.text).value, c.value) << c.text;
  }
  // Counts the slots with a nonzero address. Tests compare the number before and after an
  // evaluation to find blocks that were not freed.
  static int used_work_blocks() {
    int n = 0;
    for (uint32_t a : g_work_block_addr) n += a != 0;
    return n;
  }
  // Initialised when the fixture object is built, before the test body can replace any service.
  ExprGraphServices saved_graph = g_expr_graph;
};

TEST_F(Functions, StringFunctionsCountCharacters) {
  // StrCmp turns string results into numbers the core can return, with 0 for equal. Rotating four
  // characters by 5 is the same as by 1, "BCDA", while a shift by -9 moves everything out and
  // leaves four blanks. StrSrc counts from 1: searching from 3 finds the second B at 5, and 0
  // means no match.
  expect_all({{"StrLen(\"ABC\")", "R 3E0"},
              {"StrLen(StrLeft(\"ABC\",5))", "R 3E0"},
              {"StrCmp(StrMid(\"ABCDE\",2,2),\"BC\")", "R 0"},
              {"StrLen(StrMid(\"ABC\",4))", "R 0"},
              {"StrCmp(StrRight(\"ABCDE\",2),\"DE\")", "R 0"},
              {"StrCmp(StrRotate(\"ABCD\",-1),\"DABC\")", "R 0"},
              {"StrCmp(StrRotate(\"ABCD\",5),\"BCDA\")", "R 0"},
              {"StrCmp(StrShift(\"ABCD\",1),\"BCD \")", "R 0"},
              {"StrCmp(StrShift(\"ABCD\",-9),\"    \")", "R 0"},
              {"StrCmp(StrUpr(\"aB\")+StrLwr(\"Cd\"),\"ABcd\")", "R 0"},
              {"StrCmp(StrJoin(\"AB\",\"C\")+\"D\",\"ABCD\")", "R 0"},
              {"StrCmp(\"A\",\"B\")", "R -1E0"},
              {"StrCmp(\"AB\",\"A\")", "R 1E0"},
              {"StrSrc(\"ABCABC\",\"B\",3)", "R 5E0"},
              {"StrSrc(\"ABCABC\",\"B\",0)", "R 2E0"},
              {"StrSrc(\"ABC\",\"B\",9)", "R 0"},
              {"StrLen(\"A\\\"B\")", "R 3E0"},
              {"Exp(\"1+2\")", "R 3E0"},
              {"StrLen(\"A\"+\"B\"+\"C\")", "R 3E0"}});
}

TEST_F(Functions, StringFaultsAreRefused) {
  const std::string half(200, 'A');
  expect_all({{"StrLen(Str 21)", "E 16"},
              {"StrLen(Str 1)", "E 77"},
              {"StrLen(Str 123)", "E 62"},
              {"StrLen(StrLeft(\"A\",-1))", "E 16"},
              {"StrLen(StrMid(\"A\",0))", "E 16"},
              {"StrLen(\"A\" \"B\")", "E 2"},
              {"StrLen(StrLeft(\"A\" 1))", "E 2"},
              {"StrLen(StrUpr(StrUpr(StrUpr(StrUpr(\"a\")))))", "E 7"},
              {"StrLen(1)", "E 2"}});
  // Length has two separate errors: joining 200 and 200 characters gives 4, while a single literal
  // of 256 gives 75.
  EXPECT_EQ(eval("StrLen(\"" + half + "\"+\"" + half + "\")").value, "E 4");
  EXPECT_EQ(eval("StrLen(\"" + std::string(256, 'A') + "\")").value, "E 75");
}

TEST_F(Functions, TwoByteCharactersStayWhole) {
  // "A", the two-byte token 0x7F 0x51, "B": inverted as B, the token, A.
  const std::vector<uint8_t> inv = {0xF9, 0x32, 0xF9, 0x3B, 0x22, 'A',  0x7F, 0x51, 'B', 0x22,
                                    0x29, 0x2C, 0x22, 'B',  0x7F, 0x51, 'A',  0x22, 0x29};
  // Reversing byte by byte would give B, 0x51, 0x7F, A and the comparison would not be 0.
  EXPECT_EQ(eval_tokens(inv).value, "R 0");
  // The quoted text has four bytes but counts as three characters, since 0x7F 0x51 is one.
  const std::vector<uint8_t> len = {0xF9, 0x31, 0x22, 'A', 0x7F, 0x51, 'B', 0x22, 0x29};
  EXPECT_EQ(eval_tokens(len).value, "R 3E0");
}

TEST_F(Functions, StringVariablesAndExpRecursion) {
  store_program(false, 1, "ABC");
  EXPECT_EQ(eval("StrLen(Str 1)").value, "R 3E0");
  // The string evaluates itself, so the one call below tries to nest without end.
  store_program(false, 2, "Exp(Str 2)");
  EXPECT_EQ(eval("Exp(Str 2)").value, "E 2");  // argument contexts do not nest
  // With bit 6 of SETUP byte 74 nesting is allowed, and the same recursion now runs until the
  // stack limit stops it with 7.
  g_setup_record[74] |= 0x40;
  EXPECT_EQ(eval("Exp(Str 2)").value, "E 7");
}

TEST_F(Functions, NumericWorkers) {
  // GCD takes two to five numbers or one list. Nested calls work from the inside: GCD(4,6) is 2
  // and GCD(2,8) is 2 again. The deviation divides by n - 1: the squares around 2.5 add up to 5,
  // and the root of 5/3 is 1.29099. A pixel in range gives 77 here, as this test installs no
  // pixel_test.
  expect_all({{"RndFix(1.23456,2)", "R 1.23E0"},
              {"RndFix(1,10)", "E 16"},
              {"RndFix(1,2.5)", "E 64"},
              {"MOD(7,3)", "R 1E0"},
              {"GCD({12,18,24})", "R 6E0"},
              {"GCD(12,18,24,30,36)", "R 6E0"},
              {"GCD(12,18,24,30,36,42)", "E 2"},
              {"GCD(12)", "E 2"},
              {"LCM(GCD(4,6),5)", "E 2"},
              {"GCD({4,6},GCD(2,3))", "E 62"},
              {"GCD(GCD(4,6),8)", "R 2E0"},
              {"GCD(GCD(GCD(GCD(4,6),8),2),2)", "E 7"},
              {"LCM(4,6,10)", "R 6E1"},
              {"StdDev({1,2,3,4},1)", "R 1.29099444873581E0"},
              {"StdDev({1,2,3,4})", "R 1.29099444873581E0"},
              {"StdDev({1,2,3},2)", "E 62"},
              {"PxlTest(188,0)", "E 16"},
              {"PxlTest(0,0)", "E 77"},
              {"Norm([[3,4]])", "R 5E0"}});
}

TEST_F(Functions, VectorFunctionsRefuseTheExaminationMode) {
  // Norm([[3,4]]) gives 5 in the test above, so the 95 here comes from this state alone.
  host_exam_state = 1;
  expect_all({{"DotP([[1,2]],[[3,4]])", "E 95"}, {"Norm([[3,4]])", "E 95"}, {"Angle([[1,0]],[[0,1]])", "E 95"}});
}

TEST_F(Functions, PixelTestAsksTheGraphScreen) {
  // The stub lights one pixel, with row and column different, so exchanged arguments would be
  // noticed. For column 380 it would answer 0; the 16 shows that the range is checked before the
  // screen is asked.
  g_expr_graph.pixel_test = [](int row, int column) { return row == 3 && column == 7 ? 1 : 0; };
  expect_all({{"PxlTest(3,7)", "R 1E0"}, {"PxlTest(3,8)", "R 0"}, {"PxlTest(0,380)", "E 16"}});
}

TEST_F(Functions, WorkBlocksAreFreedAfterFailures) {
  const int before = used_work_blocks();
  for (const char* text :
       {"GCD({1,2},{3,4,5})", "GCD(4,6,{1})", "StdDev({1,2},2)", "MOD({1,2},{1,2,3})", "RndFix({1,2},2.5)",
        "CrossP([[1,2]],[[1,2,3]])", "Norm({1,2})", "logab({2,3},{1})", "Pol({1},2)", "StdDev({1,2},{1})"}) {
    // The result is ignored, as only the slot count matters. Lists and matrices live in work
    // blocks, so a worker that gives up on a bad argument must still free the ones it already
    // holds.
    eval(text);
    EXPECT_EQ(used_work_blocks(), before) << text;
  }
  host_exam_state = 1;
  // The refusal in examination mode is a separate way out and has to free the operands too.
  eval("DotP([[1,2]],[[3,4]])");
  EXPECT_EQ(used_work_blocks(), before);
}

TEST_F(Functions, FunctionMemoriesRunInPlace) {
  store_program(true, 1, "X^2");
  set_letter('X', 5);
  // f1(3) gives X the value 3 for the call, hence 9, and the last case checks that X is 5 again.
  expect_all({{"f1", "R 2.5E1"}, {"f1(3)", "R 9E0"}, {"X", "R 5E0"}});
  store_program(true, 2, "A+1");
  // The argument may name another variable: A becomes 2 and A+1 gives 3.
  EXPECT_EQ(eval("f2(A=2)").value, "R 3E0");
  // This function refers to itself, so the recursion has to end in error 7.
  store_program(true, 3, "f3");
  EXPECT_EQ(eval("f3").value, "E 7");
  store_program(true, 4, "1/0");
  EXPECT_EQ(eval("f4(7)").value, "E 3");
  EXPECT_EQ(eval("X").value, "R 5E0");  // put back after the failure too
  expect_all({{"GraphY21", "E 16"},
              {"GraphY", "E 2"},
              {"GraphY3", "E 77"},
              {"logab(2,8)", "R 3E0"},
              {"logab(2)", "E 2"},
              {"Pol(1)", "E 2"}});
}

// A function memory from a memory file whose text ends in Xmin's lead byte
// before the item's one terminator (4 bytes, no padding after it): the text
// ends there, inside the item. With padding, 0x7F 0x00 is Xmin.
TEST_F(Functions, FunctionMemoryIsReadInsideItsItem) {
  char name[9];
  var_fmem_name(1, name);
  // The length 4 includes the literal's own closing zero: '2', '3', 0x7F, 0.
  ASSERT_EQ(var_create_item(kVarKindText, name, 4, "23\x7F"), VAR_OK);
  EXPECT_EQ(eval("f1").value, "R 2.3E1");
  set_letter('A', 3);
  // A and Xmin (7F 00), its second byte 0 stored too.
  ASSERT_LE(var_fmem_store(2, "A\x7F\0"), 2);
  // Comparing with the same product written out keeps the test independent of the value of Xmin.
  EXPECT_EQ(eval("f2").value, eval("A*Xmin").value);
}

TEST_F(Functions, ChainRuleUnderTheDerivative) {
  store_program(true, 1, "X^2");
  // The inner X^2 is 9 with derivative 6, and the outer derivative is 2 * 9 = 18, so 18 * 6 = 108.
  // Without the inner factor the answer would stay at 18.
  set_letter('X', 3);
  // d/dx f1(X^2) = d/dx X^4 = 4X^3 = 108 at X = 3.
  const ExprRun run = eval("f1(X^2)", EXPR_KIND_SCALAR, 1);
  ASSERT_EQ(run.ret, 1) << run.value;
  BcdReal expected;
  num_from_int32(&expected, 108);
  // Part 0 is the value and part 1 the first derivative; all 12 bytes must match, not just the
  // printed digits.
  EXPECT_EQ(std::memcmp(tuple_part(&run.raw, 1)->bytes, expected.bytes, 12), 0);
}

TEST_F(Functions, GraphReferencesCheckTheType) {
  // 0xF6 separates the X part 2+T from the Y part T^3, so T = 2 gives 4 and 8. The array is static
  // so that the lambda below can use it without a capture, which a plain function pointer needs.
  static const uint8_t parametric[] = {'2', 0x89, 'T', 0xF6, 'T', 0xA8, '3', 0};
  // Functions 1 to 3 share one text, so their different results come from the type: 0x409 fits the
  // Xt and Yt references, 0x40A is refused for GraphY with 2, and 0x999 gives 23.
  g_expr_graph.func_type = [](int n) -> uint32_t { return n == 1 ? 0x409 : n == 2 ? 0x40A : n == 3 ? 0x999 : 0; };
  g_expr_graph.func_text = [](int n) -> const uint8_t* { return n <= 3 ? parametric : nullptr; };
  set_letter('T', 2);
  expect_all({{"GraphXt1", "R 4E0"},
              {"GraphYt1", "R 8E0"},
              {"GraphY2", "E 2"},
              {"GraphY3", "E 23"},
              {"GraphYt1(3)", "R 2.7E1"},
              {"T", "R 2E0"}});
}

// Where an argument-list evaluation that fails leaves the cursor (offset
// into the text), the error code in *code.
long failure_at(const std::string& text, uint8_t* code) {
  std::vector<uint8_t> tokens;
  EXPECT_TRUE(expr_line_tokens(text, false, &tokens));
  TokCursor cursor = tok_cursor_own(tokens.data());
  // Unlike the calls to the core, no token is read ahead here; expr_eval_arg_list gets the cursor
  // at the start of the text.
  Token token = {1, 0, 0};
  CalcValue r = {};
  EXPECT_EQ(expr_eval_arg_list(&cursor, &token, &r, 1, kExprAnyKind), 0) << text;
  *code = r.b[1];
  return cursor.at - tokens.data();
}

TEST_F(Functions, ErrorInsideAFunctionPointsAtTheReference) {
  store_program(true, 1, "1/0");
  uint8_t code = 0;
  // The division fails inside f1's own text, yet the offset must refer to the calling line.
  EXPECT_EQ(failure_at("2+f1+3", &code), 3);  // just behind f1
  EXPECT_EQ(code, 3);
  // A flag left set by the failure would make later evaluations look as if they still ran inside a
  // function reference.
  EXPECT_EQ(g_setup_record[SETUP_EVAL_FLAGS] & kEvalInFunctionRef, 0);
}

TEST_F(Functions, ExpShowsItsErrorInsideTheLiteral) {
  // Exp( is two bytes and the quote one: the literal's text starts at 3. A
  // joined string is no literal: the cursor stays behind the call.
  uint8_t code = 0;
  // The literal starts at 3 and the three characters of 1/0 are read, so the cursor stands at 6,
  // before the closing quote.
  EXPECT_EQ(failure_at("Exp(\"1/0\")", &code), 6);
  // Two bytes for Exp(, three for "A", one for +, five for "1/0" and one for the bracket make 12.
  EXPECT_EQ(failure_at("Exp(\"A\"+\"1/0\")", &code), 12);
}
}  // namespace
