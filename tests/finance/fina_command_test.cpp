// The command layer evaluated from program text: SETUP byte 98 on every
// path, the work blocks it takes, "fina_mem" in and outside an evaluation
// context, and the setting tokens that compute nothing.
#include <cstring>
#include <vector>

#include "firmware/expr/core/expr_core.h"
#include "firmware/finance/commands/fina_command.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/workblock/workblock.h"
#include "tests/finance/finance_fixture.h"
#include "tools/orvantis-probe/expr_driver.h"

namespace {

class FinanceCommandTest : public FinanceTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(expr_prepare(ExprOptions{}));
    g_break_request = 0;
  }
  // The value text of a line (program text, or raw bytes), its block freed.
  std::string run(const std::string& line, bool raw = false) {
    std::vector<uint8_t> tokens;
    if (raw) {
      tokens.assign(line.begin(), line.end());
      tokens.push_back(0);
    } else {
      EXPECT_TRUE(expr_line_tokens(line, false, &tokens)) << line;
    }
    TupleValue value{};
    TokCursor cursor = tok_cursor_own(tokens.data());
    Token token{1, 0, 0};
    expr_run_core(tokens.data(), kExprAnyKind, &value, &cursor, &token);
    const std::string out = expr_value_text(&value);
    held = slots();
    if (val_kind(value.b) == ValKind::List && !val_is_error(value.b)) var_free(val_handle(tuple_calc(&value)));
    return out;
  }
  static int slots() {
    int n = 0;
    for (int s = 0; s < kWorkBlockSlots; ++s) n += g_work_block_size[s] != 0 && g_work_block_addr[s] != 0;
    return n;
  }
  static std::vector<uint8_t> item() {
    uint32_t size = 0;
    if (var_find_named(kFinaFolder, kFinaItem, &size) != VAR_OK) return {};
    std::vector<uint8_t> bytes(size);
    var_read_current(1, size, bytes.data());
    return bytes;
  }
  // The kind letter of a value text: R, L, E ...
  std::string kind(const std::string& line) {
    const std::string out = run(line);
    return out.substr(0, out.find(' '));
  }
  int held = 0;  // work blocks held right after the line
};

// Exact forms are off while a command runs and come back on every path.
TEST_F(FinanceCommandTest, ExactFormSettingRestoredOnEveryPath) {
  const char* lines[] = {
      "Smpl_SI(120,7,2000)",
      "Cnvt_APR(4 12)",
      "Cnvt_EFF(4,(-)100)",
      "Days_Prd(1,1.5,2000,1,1,2001)",
      "Cash_NPV(5,3)",
      "Cash_IRR({100,200})",
      "Amt_SigmaINT(5,5,6,100,-6)",
      "Margin(50,0)",
      "Smpl_SI({1,2},7,2000)",
      "Bond_PRC(1,1,2001,1,1,2000,100,5,5)",
      "Cmpd_I%(-5,1000,-100,0)",
      "Cost(100,1/3)",
  };
  for (const uint8_t exact : {0, 1}) {
    for (const char* line : lines) {
      g_setup_record[98] = exact;
      run(line);
      EXPECT_EQ(g_setup_record[98], exact) << line;
    }
  }
  g_setup_record[98] = 1;
  EXPECT_EQ(run("Cost(100,1/3)").substr(0, 4), "R 9.");  // decimals, not a fraction
}

// A cash-flow list evaluated for the command is freed at its exit, and
// Bond_PRC('s block is freed when the command fails.
TEST_F(FinanceCommandTest, WorkBlocksAreGivenBack) {
  const int before = slots();
  EXPECT_EQ(kind("Cash_NPV(10,{-100,50,60})"), "R");
  EXPECT_EQ(held, before);
  EXPECT_EQ(kind("Cash_IRR({100,200})"), "E");
  EXPECT_EQ(held, before);
  EXPECT_EQ(kind("Bond_PRC(6,15,2000,6,15,2010,100,5,5)"), "L");
  EXPECT_EQ(held, before + 1);  // the result's own block
  EXPECT_EQ(kind("Bond_PRC(1,1,2001,1,1,2000,100,5,5)"), "E");
  EXPECT_EQ(held, before);
  EXPECT_EQ(slots(), before);
}

// After Cmpd_PMT( the item holds the given values, the payment and 12, 12;
// inside a graph or a solve it is neither made nor written.
TEST_F(FinanceCommandTest, CompoundCommandsWriteTheItemOutsideContexts) {
  g_setup_record[SETUP_EVAL_CONTEXT] = 1;
  EXPECT_EQ(kind("Cmpd_PMT(360,6,100000,0)"), "R");
  EXPECT_TRUE(item().empty());

  g_setup_record[SETUP_EVAL_CONTEXT] = 0;
  run("Cmpd_PMT(360,6,100000,0)");
  FinaMemory m;
  fina_mem_load(&m);
  EXPECT_EQ(text(m.n), text(real("360")));
  EXPECT_EQ(text(m.py), text(real("12")));
  EXPECT_TRUE(near(m.pmt, real("-599.5505252"), "1E-9"));
  const std::vector<uint8_t> stored = item();

  for (const uint8_t bits : {1, 2, 4, 8, 16}) {
    g_setup_record[SETUP_EVAL_CONTEXT] = bits;
    EXPECT_EQ(kind("Cmpd_FV(10,5,(-)1000,0,1)"), "R") << int{bits};
    EXPECT_EQ(item(), stored) << int{bits};
  }
  g_setup_record[SETUP_EVAL_CONTEXT] = 0;
  EXPECT_EQ(kind("Cmpd_n(5,1000,0,500)"), "E");  // a failure writes nothing
  EXPECT_EQ(item(), stored);
}

// With no room for "fina_mem" the command fails with 4 and computes nothing.
TEST_F(FinanceCommandTest, CompoundCommandWithoutRoomForTheItem) {
  ASSERT_EQ(var_create_in_folder("main", "FILLER", mm_free_space() - 64, nullptr), VAR_OK);
  EXPECT_EQ(run("Cmpd_PMT(360,6,100000,0)"), "E 4");
  EXPECT_TRUE(item().empty());
  g_setup_record[SETUP_EVAL_CONTEXT] = 2;  // inside a graph the item is not needed
  EXPECT_EQ(kind("Cmpd_PMT(360,6,100000,0)"), "R");
}

// PmtEnd, PmtBgn, DateMode365, DateMode360, PeriodsAnnual and PeriodsSemi
// name settings but change none.
TEST_F(FinanceCommandTest, SettingTokensChangeNoSetting) {
  for (const uint8_t second : {0xB5, 0xB6, 0xB9, 0xBA, 0xBB, 0xBC}) {
    const uint8_t before[3] = {g_setup_record[39], g_setup_record[40], g_setup_record[94]};
    const std::string line = {static_cast<char>(0xF9), static_cast<char>(second)};
    EXPECT_EQ(run(line, true).substr(0, 2), "E ") << std::hex << int{second};
    EXPECT_EQ(g_setup_record[39], before[0]);
    EXPECT_EQ(g_setup_record[40], before[1]);
    EXPECT_EQ(g_setup_record[94], before[2]);
  }
}

// The financial variables (n, I%, ...) read a current "fina_mem" only: an
// item of another size or marker answers as a missing one.
TEST_F(FinanceCommandTest, FinancialVariablesReadOnlyACurrentItem) {
  const std::string n_token = "\x7F\x64";
  EXPECT_EQ(run(n_token, true), "E 77");
  uint8_t bytes[kFinaMemSize] = {0x10, 0x01, 0x23, 0x45};  // n = 1.2345
  ASSERT_EQ(var_create_in_folder(kFinaFolder, kFinaItem, 24, bytes), VAR_OK);
  EXPECT_EQ(run(n_token, true), "E 77");
  ASSERT_EQ(var_delete_named(kFinaFolder, kFinaItem), VAR_OK);
  ASSERT_EQ(var_create_in_folder(kFinaFolder, kFinaItem, kFinaMemSize, bytes), VAR_OK);
  EXPECT_EQ(run(n_token, true), "E 77");  // marker 0
  ASSERT_EQ(var_delete_named(kFinaFolder, kFinaItem), VAR_OK);
  bytes[kFinaOffMarker] = kFinaMarker;
  ASSERT_EQ(var_create_in_folder(kFinaFolder, kFinaItem, kFinaMemSize, bytes), VAR_OK);
  EXPECT_EQ(run(n_token, true), "R 1.2345E0");
}

}  // namespace
