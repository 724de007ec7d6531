// The message-screen test: the step's results and key waits over runs of
// numbers, the builders' case tables, the statistics maps, a whole run of
// 0-1202 through the step, the empty matrix editor that keeps matrix A, the
// last-message runs and the builder of 2199-2400.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/statapp/graphset/graph_types.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/statresult/statresult.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/testmenu/lastmsg/last_messages.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "firmware/testmenu/msgscreens/matrix_editor_view.h"
#include "firmware/testmenu/msgscreens/msg_screen_parts.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
// Every key wait is counted and answered with EXIT.
uint32_t g_waits = 0;
void exit_at_wait() {
  ++g_waits;
  int32_t column = 0, row = 0;
  key_name_position("EXIT", &column, &row);
  key_post_matrix(column, row, 0, 0);
}

struct Step {
  int result;
  uint32_t waits;
};

class MsgTest : public TestMenuRun {
 protected:
  void SetUp() override {
    TestMenuRun::SetUp();
    key_set_wait_hooks(exit_at_wait, nullptr);
    msgtest_last_id = -100;  // no group's neighbour
  }
  static Step step(int id) {
    const uint32_t before = g_waits;
    const int r = msgtest_show_id(id);
    return {r, g_waits - before};
  }
  static std::vector<Step> run(const std::vector<int>& ids) {
    std::vector<Step> out;
    for (int id : ids) out.push_back(step(id));
    return out;
  }
};

std::string describe(const std::vector<Step>& steps) {
  std::string s;
  for (const Step& st : steps) s += std::to_string(st.result) + "/" + std::to_string(st.waits) + " ";
  return s;
}
}  // namespace

TEST_F(MsgTest, RunsShowEachGroupOnceAndNumbersOutsideTheRangesNothing) {
  struct Case {
    std::vector<int> ids;
    const char* expected;  // result/waits per step
  } cases[] = {
      {{67, 68, 69, 66, 68}, "1/1 0/0 0/0 1/1 1/1 "},  // one box for a triple; 68 after 66 shows it
      {{304, 304}, "1/1 0/0 "},                        // the same number twice
      {{304, 305, 304}, "1/1 1/1 1/1 "},               // a single-number "No Data" every time
      {{343, 1, 343}, "1/1 1/1 1/1 "},
      {{70, 71, 72}, "1/1 0/0 0/0 "},
      {{69, 71}, "1/1 1/1 "},  // 69 belongs to the triple before
      {{2401, 3130, 3150, -1, -2147483647}, "0/0 0/0 0/0 0/0 0/0 "},
      {{955, 956, 957, 958}, "1/1 0/0 0/0 0/0 "},  // the label is part of its item's group
      {{954, 955}, "1/1 1/1 "},
      {{972, 973, 974, 955, 956}, "1/1 1/1 0/0 1/1 0/0 "},  // options away from their label
      {{965, 973}, "1/1 1/1 "},
      {{444, 445, 446}, "1/1 0/0 1/1 "},  // the input popups of a pair
      {{606, 607, 611}, "1/1 0/0 1/1 "},  // the application names a page each
      {{25, 32, 25}, "1/1 0/0 0/0 "},
      {{386, 387, 386}, "1/1 0/0 0/0 "},
  };
  for (const Case& c : cases) {
    msgtest_last_id = -100;
    EXPECT_EQ(describe(run(c.ids)), c.expected) << c.ids.front();
  }
}

TEST_F(MsgTest, TheFirstNumberZeroAfterStartShowsNothing) {
  msgtest_last_id = 0;
  const Step s = step(0);
  EXPECT_EQ(s.result, 0);
  EXPECT_EQ(s.waits, 0u);
  EXPECT_EQ(msgtest_last_id, 0);
  msgtest_last_id = 5;
  EXPECT_EQ(step(0).result, 1);  // number 0 itself shows nothing but is a case
  EXPECT_EQ(step(1).waits, 1u);
  EXPECT_TRUE(saw("["));
}

TEST_F(MsgTest, KeyNamesTakeEightPagesAndTheRestOfTheirRunNothing) {
  std::vector<int> ids;
  for (int n = 821; n <= 872; ++n) ids.push_back(n);
  const auto steps = run(ids);
  EXPECT_EQ(steps[0].waits, 8u);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i].result, 0) << ids[i];
  EXPECT_EQ(msgtest_run_pages(52), 8);
  for (auto [count, pages] : {std::pair{1, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 3}, {35, 5}}) {
    EXPECT_EQ(msgtest_run_pages(count), pages) << count;
  }
}

TEST_F(MsgTest, TheRangeTableHasThirteenDisjointRanges) {
  int32_t last = -1;
  for (const MsgRangeEntry& r : msgtest_screen_table) {
    EXPECT_GT(r.first, last);
    EXPECT_LE(r.first, r.last);
    last = r.last;
  }
  EXPECT_EQ(msgtest_screen_table[11].last, 2400);
  EXPECT_EQ(msgtest_screen_table[12].first, 3131);
  EXPECT_EQ(msgtest_screen_table[12].last, 3149);
}

TEST_F(MsgTest, EveryNumberOfZeroTo2258HasExactlyOneCase) {
  struct Table {
    const MsgCase* (*cases)(size_t*);
    int first, last;
  } tables[] = {
      {msgscreens_0_cases, 0, 200},        {msgscreens_201_cases, 201, 401},    {msgscreens_402_cases, 402, 600},
      {msgscreens_601_cases, 601, 804},    {msgscreens_805_cases, 805, 999},    {msgscreens_1000_cases, 1000, 1202},
      {msgscreens_1203_cases, 1203, 1400}, {msgscreens_1401_cases, 1401, 1592}, {msgscreens_1593_cases, 1593, 1800},
      {msgscreens_1801_cases, 1801, 2004}, {msgscreens_2005_cases, 2005, 2198}, {msgscreens_2199_cases, 2199, 2258},
  };
  for (const Table& t : tables) {
    size_t count = 0;
    const MsgCase* cases = t.cases(&count);
    for (int id = t.first; id <= t.last; ++id) {
      int found = 0;
      for (size_t i = 0; i < count; ++i) found += cases[i].first <= id && id <= cases[i].last;
      EXPECT_EQ(found, 1) << id;
    }
    for (size_t i = 0; i < count; ++i) {
      EXPECT_GE(cases[i].first, t.first);
      EXPECT_LE(cases[i].last, t.last);
    }
  }
}

// Each number from 0 to 2258 reaches a screen: no asterisks, a key wait
// unless its group was shown by the number before, and every stand-in
// names its service.
TEST_F(MsgTest, AWholeRunReachesAScreenForEveryNumber) {
  msgtest_last_id = -100;
  int shown = 0;
  for (int id = 0; id <= 2258; ++id) {
    if (id >= 1594 && id <= 1609) continue;  // the unit popups: below
    testmenu::g_sink.clear();
    const int prev = msgtest_last_id;
    const Step s = step(id);
    EXPECT_FALSE(saw("***************")) << id;
    EXPECT_EQ(popup_depth(), -1) << id;  // every popup closed again
    if (s.result == 1 && id != 0) {
      ++shown;
      EXPECT_GE(s.waits, 1u) << id;
    }
    if (s.result == 0) {
      EXPECT_EQ(s.waits, 0u) << id << " after " << prev;
    }
  }
  EXPECT_GT(shown, 1000);
  // A screen not built yet prints its name.
  msgtest_last_id = -100;
  testmenu::g_sink.clear();
  step(2037);
  EXPECT_TRUE(saw("sheet_editor_main"));
}

// A number without a text shows as empty: 815's rows hold one key label
// each, 811's two joined rows are alike, and the key names show no box line.
TEST_F(MsgTest, MissingTextsShowEmpty) {
  step(815);
  for (const char* key : {":[F1]", ":[F2]", ":[F3]", ":[F4]"}) EXPECT_EQ(count(key), 1) << key;
  EXPECT_FALSE(testmenu::g_sink.saw_part("]:[")) << "no row carries the row above";
  testmenu::g_sink.clear();
  msgtest_last_id = -100;
  step(811);
  EXPECT_EQ(count(":"), 2) << "both joined rows are a lone colon";
  EXPECT_FALSE(saw("::"));
  testmenu::g_sink.clear();
  msgtest_last_id = -100;
  for (int id = 821; id <= 872; ++id) step(id);
  EXPECT_FALSE(testmenu::g_sink.saw_part("Device ERROR"));
  EXPECT_FALSE(testmenu::g_sink.saw_part("Saved, but"));
}

// The screens whose owners are built show the owner's texts, and none of
// them prints a stand-in's name (every such name has an underscore).
TEST_F(MsgTest, OwnersShowTheirOwnScreens) {
  struct Case {
    int id;
    const char* text;
  } cases[] = {
      {1073, "Xmin"},         {1079, "Ymin"},           {514, "Already Exists"}, {554, "Cable Type"},
      {627, "Delete Sheet?"}, {697, "Strip Data Size"}, {1316, "Expr"},          {2099, "X:"},
      {1930, "Dark"},         {1930, "Light"},          {1583, "Delete Memo?"},  {1582, "Delete Picture?"},
      {8, "Delete Formula?"}, {223, "Delete List?"},    {1143, "USB"},           {1144, "3pin"},
      {2140, "Bitmap"},       {940, "Char Color"},      {2013, "OK :[EXIT]"},    {1791, "Box Color"},
      {340, "Bytes Free"},    {348, "KBytes Free"},     {2248, "Vct Name"},      {2063, "Cel"},
  };
  for (const Case& c : cases) {
    testmenu::g_sink.clear();
    msgtest_last_id = -100;
    EXPECT_EQ(step(c.id).result, 1) << c.id;
    EXPECT_TRUE(testmenu::g_sink.saw_part(c.text)) << c.id << " " << c.text;
  }
  static constexpr int kOwned[][2] = {
      {8, 9},       {223, 224},   {340, 340},   {348, 348},   {438, 439},   {442, 443},   {507, 507},
      {514, 515},   {554, 557},   {575, 577},   {584, 587},   {627, 628},   {640, 641},   {697, 697},
      {928, 937},   {940, 945},   {1073, 1082}, {1143, 1144}, {1156, 1161}, {1183, 1183}, {1200, 1202},
      {1316, 1321}, {1426, 1426}, {1664, 1665}, {1690, 1690}, {1790, 1794}, {1877, 1877}, {2013, 2013},
      {2060, 2063}, {2099, 2099}, {2140, 2140}, {2154, 2161}, {2248, 2249},
  };
  int numbers = 0;
  for (const auto& run : kOwned)
    for (int id = run[0]; id <= run[1]; ++id, ++numbers) {
      testmenu::g_sink.clear();
      msgtest_last_id = -100;
      step(id);
      EXPECT_FALSE(testmenu::g_sink.saw_part("_")) << id;
      EXPECT_EQ(popup_depth(), -1) << id;
    }
  EXPECT_EQ(numbers, 100);
}

// The numbers shown on the graph, connection and matrix layers' own screens:
// one wait each, the screen's own texts, and neither the settings those
// screens choose with their keys nor the exit hooks changed by EXIT.
TEST_F(MsgTest, OtherLayersScreensShowTheirOwnTexts) {
  struct Case {
    int id;
    uint32_t waits;
    std::vector<const char*> texts;
  } cases[] = {
      {23, 1, {"      List Memory"}},
      {1115, 2, {"Select List No.", "      List Memory"}},
      {165, 1, {"Delete Matrix?", "   Yes:[F1]"}},
      {167, 1, {"Delete", "    All Matrices?"}},
      {2253, 1, {"Delete Vector?"}},
      {2255, 1, {"Delete"}},
      {176, 1, {" F1:Stop&Go"}},
      {519, 1, {" F1:Stop&Go"}},
      {180, 1, {"Equation", "F1:"}},
      {238, 1, {"Graph Func"}},
      {284, 1, {"Select Equation"}},
      {309, 1, {"Delete Table?"}},
      {374, 1, {"Terminated!"}},
      {564, 1, {"Select Cable Type"}},
      {568, 1, {"Wakeup Enable"}},
      {572, 1, {"Capture Set Mode", "F2:Bitmap"}},
      {1870, 1, {"Capture Set Mode", "F2:Bitmap"}},
      {2045, 1, {"Tips", "MainMemory Update:"}},
      {11, 1, {"Histogram Setting", "   Draw:[EXE]"}},
      {185, 1, {"Simultaneous"}},
      {321, 1, {"   Capture Memory"}},
      {954, 1, {"   Capture Memory"}},
      {363, 1, {"  Transmit OK?"}},
      {501, 1, {"Memory Manager"}},
      {311, 1, {"System Manager", "F2:Power Properties"}},
      {917, 1, {"System Manager", "F1:Display Settings"}},
      {335, 1, {"*****   RESET   *****", "F5:Add-In&Storage"}},
      {526, 1, {"*****   RESET   *****"}},
      {748, 1, {"Backlight Duration"}},
      {919, 1, {"Display Settings"}},
      {341, 1, {"    Reset OK?", " Setup Data"}},
      {342, 1, {"    Reset OK?", " Main Memory"}},
      {344, 1, {"    Reset OK?", " Add-In"}},
      {346, 1, {"    Reset OK?", " Initialize All"}},
      {347, 1, {"    Format OK?", " SD Card"}},
      {687, 1, {"Input a Date"}},
      {690, 1, {"Input a Date"}},
      {15, 1, {"     Graph Memory"}},
      {1086, 1, {" G-Mem[1~20]:"}},
      {170, 1, {"  m  :1", "  n  :1"}},
      {201, 1, {"Delete"}},
      {249, 1, {"Delete Program?"}},
      {251, 1, {"Delete"}},
      {660, 1, {"SD Card"}},
      {239, 1, {"Histogram Setting"}},
      {548, 1, {"Delete Line?", "   Yes:[F1]"}},
      {701, 1, {"Select Mat Name"}},
      {946, 1, {"Color Command", "Paint Command"}},
  };
  const uint8_t cable = g_link_cable_type, wakeup = g_link_wakeup, capture = g_link_capture_mode;
  const KernExitHook app = g_kern_app_exit_hook, sys = g_kern_sys_exit_hook;
  for (const Case& c : cases) {
    testmenu::g_sink.clear();
    msgtest_last_id = -100;
    const Step s = step(c.id);
    EXPECT_EQ(s.result, 1) << c.id;
    EXPECT_EQ(s.waits, c.waits) << c.id;
    for (const char* text : c.texts) EXPECT_TRUE(saw(text)) << c.id << " " << text;
    EXPECT_EQ(popup_depth(), -1) << c.id;
  }
  EXPECT_EQ(g_link_cable_type, cable);
  EXPECT_EQ(g_link_wakeup, wakeup);
  EXPECT_EQ(g_link_capture_mode, capture);
  EXPECT_EQ(g_kern_app_exit_hook, app);
  EXPECT_EQ(g_kern_sys_exit_hook, sys);
}

TEST_F(MsgTest, AFinanceNumberCreatesTheFinanceMemory) {
  for (int id : {1000, 1140, 1202, 1203, 1400}) {
    var_reset_all();
    var_delete_named(kFinaFolder, kFinaItem);
    uint32_t size = 0;
    ASSERT_NE(var_find_named(kFinaFolder, kFinaItem, &size), 0);
    msgtest_last_id = -100;
    step(id);
    EXPECT_EQ(var_find_named(kFinaFolder, kFinaItem, &size), 0) << id;
  }
}

TEST_F(MsgTest, TheEmptyMatrixEditorKeepsAStoredMatrixA) {
  char name[9] = {};
  var_mat_item_name(1, name);
  const char* folder = var_kind_folder(kVarKindMatrix);
  auto stored = [&](const char* n) { return var_find_by_kind(kVarKindMatrix, n, nullptr) == 0; };
  const uint8_t data[4] = {1, 2, 3, 4};
  // No A: nothing made. A stored: back afterwards. A left aside by an
  // interrupted step: put back first. Both there: nothing renamed.
  struct Case {
    bool a, aside;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    mm_format();
    if (c.a) {
      ASSERT_EQ(mm_write_item(folder, name, kVarKindMatrix, 4, data), 0);
    }
    if (c.aside) {
      ASSERT_EQ(mm_write_item(folder, kMatrixAsideName, kVarKindMatrix, 4, data), 0);
    }
    testmenu::g_sink.clear();
    msgtest_last_id = -100;
    step(1140);
    EXPECT_EQ(stored(name), c.a || c.aside) << c.a << c.aside;
    EXPECT_EQ(stored(kMatrixAsideName), c.a && c.aside) << c.a << c.aside;
    EXPECT_EQ(saw("Matrix"), !(c.a && c.aside)) << c.a << c.aside;  // the editor's list
    EXPECT_TRUE(saw("None")) << c.a << c.aside;
  }
}

TEST_F(MsgTest, StatisticsMapsFirstMatchAndFamiliesInOrder) {
  struct Families {
    int32_t msg;
    std::vector<int> families;
  } families[] = {
      {2070, {1, 0, 3}},        // kind 4
      {1378, {1, 0, 3, 2, 4}},  // kind 5: every family
      {1386, {3}},              // kind 45
      {1376, {3}},              // kind 32
      {100, {}},                // no result name
  };
  for (const Families& f : families) {
    int out[8] = {};
    const int n = msgtest_result_families(f.msg, out);
    EXPECT_EQ(std::vector<int>(out, out + n), f.families) << f.msg;
  }
  EXPECT_EQ(msgtest_result_kind(2070), 4);
  EXPECT_EQ(msgtest_result_kind(1375), 3);
  EXPECT_EQ(msgtest_result_kind(9999), 0);
  for (auto [msg, kind] : {std::pair{1330, 1},
                           {1355, 27},
                           {1348, 21},
                           {1374, 55},
                           {1373, 54},
                           {1379, 61},
                           {12, 62},
                           {2139, 76},
                           {0, 0},
                           {1380, 0}}) {
    EXPECT_EQ(msgtest_param_row_kind(msg), kind) << msg;
  }
}

// The statistics result screen and parameter form show the named result or
// row, one screen a family, and leave the stored "STATap" and "STATapX" as
// the user left them although the screens write the records they are given.
TEST_F(MsgTest, StatisticsScreensShowTheirRowAndKeepTheStoredRecords) {
  mm_create_folder(kStatParamsFolder, nullptr);
  StatParams p{};
  StatParamsX x{};
  stat_params_defaults_all(&p, &x);
  stat_set(&p, STAT_CODE, 55);
  stat_set(&p, STAT_LIST1, 7);
  ASSERT_EQ(stat_params_write_all(&p, &x), 0);
  ASSERT_EQ(stat_params_read(&p, &x), 0);
  struct Case {
    void (*show)(int32_t);
    int32_t msg;
    uint32_t waits;
    const char* text;
  } cases[] = {
      {msgtest_show_result_name, 2070, 3, "z"},  // three families
      {msgtest_show_result_name, 1378, 5, "p"},  // every family
      {msgtest_show_result_name, 1344, 2, "n"},  // the screen keeps n in the record
      {msgtest_show_result_name, 100, 0, nullptr}, {msgtest_show_param_row, 1330, 1, nullptr},
      {msgtest_show_param_row, 1355, 1, nullptr},
  };
  for (const Case& c : cases) {
    testmenu::g_sink.clear();
    const uint32_t before = g_waits;
    c.show(c.msg);
    EXPECT_EQ(g_waits - before, c.waits) << c.msg;
    if (c.text) {
      EXPECT_TRUE(saw(c.text)) << c.msg;
    }
    StatParams p2{};
    StatParamsX x2{};
    ASSERT_EQ(stat_params_read(&p2, &x2), 0);
    EXPECT_EQ(std::memcmp(p.bytes, p2.bytes, sizeof p.bytes), 0) << c.msg;
    EXPECT_EQ(std::memcmp(x.bytes, x2.bytes, sizeof x.bytes), 0) << c.msg;
  }
}

TEST_F(MsgTest, LabelRowsAppendTheDigitAndSuffix) {
  msgtest_last_id = -100;
  step(1017);  // Fix and Sci with the digit 1 and "/E"
  MsgText fix, suffix;
  msg_get(1017, &fix);
  msg_get(2223, &suffix);
  std::string f = fix.text;
  while (!f.empty() && f.back() == ' ') f.pop_back();
  EXPECT_TRUE(testmenu::g_sink.saw_part(f + "1" + suffix.text)) << f;
}

TEST_F(MsgTest, LastMessageRunsShowTheirListsAndRepeatsNothing) {
  struct Run {
    int language, count;
  } runs[] = {{0, 6}, {1, 36}, {2, 57}, {3, 49}, {4, 42}, {5, 15}, {7, 79}};
  for (const Run& r : runs) {
    const LastMessageRun* run = test_last_message_run(r.language);
    ASSERT_NE(run, nullptr) << r.language;
    EXPECT_EQ(run->count, r.count) << r.language;
    // No run starts with the number another run ends with.
    for (const Run& other : runs) {
      const LastMessageRun* o = test_last_message_run(other.language);
      EXPECT_NE(run->ids[0], o->ids[o->count - 1]) << r.language << " after " << other.language;
    }
  }
  EXPECT_EQ(test_last_message_run(6), nullptr);
  // A whole run twice: the first number waits both times, and the German
  // list's repeated 1767 and 1768 show nothing.
  for (int language : {2, 2}) {
    const uint32_t before = g_waits;
    testmenu::g_sink.clear();
    const LastMessageRun* run = test_last_message_run(language);
    std::vector<Step> steps;
    for (int i = 0; i < run->count; ++i) steps.push_back(step(run->ids[i]));
    EXPECT_GE(steps[0].waits, 1u);
    EXPECT_EQ(steps[46].result, 0);  // the second 1767
    EXPECT_EQ(steps[48].result, 0);  // the second 1768
    EXPECT_GT(g_waits - before, 40u);
  }
  // The run itself goes through the same step.
  msgtest_last_id = -100;
  const uint32_t before = g_waits;
  test_last_messages(0);
  EXPECT_EQ(msgtest_last_id, 1358);
  EXPECT_GE(g_waits - before, 6u);
}

TEST_F(MsgTest, TheLastBuilderShowsGraphTypesTheEngMarkAndAsterisks) {
  var_reset_all();  // the folders of a calculator after a reset
  // 2259-2400 have no case: the asterisks and one key each.
  for (int id : {2259, 2300, 2400}) {
    testmenu::g_sink.clear();
    const Step s = step(id);
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.waits, 1u);
    EXPECT_TRUE(saw("***************")) << id;
  }
  // The settings screen of StatGraph1 shows the graph type of the message.
  for (auto [id, type] : {std::pair{2199, 1}, {2200, 3}, {2216, 18}, {2217, 26}, {2219, 31}, {2220, 0}}) {
    testmenu::g_sink.clear();
    const Step s = step(id);
    EXPECT_EQ(s.waits, 1u) << id;
    MsgText name;
    msg_get(stat_graph_type(static_cast<uint16_t>(type)).name, &name);
    EXPECT_TRUE(saw("StatGraph1")) << id;
    EXPECT_TRUE(saw(std::string(":") + name.text)) << id << " " << name.text;
  }
  // Every number puts the stored conditions back to their defaults.
  uint8_t records[kGcndRecordsSize], extended[kGcndexRecordsSize];
  ASSERT_EQ(var_gcndex_read(records, extended), 0);
  records[0] ^= 0xFF;
  ASSERT_EQ(var_gcnd_write(records, nullptr), 0);
  msgtest_last_id = -100;
  step(2247);
  ASSERT_EQ(var_gcnd_read(records), 0);
  EXPECT_EQ(std::memcmp(records, kGcndDefaultRecords, kGcndRecordsSize), 0);
  // 2223 leaves the display format in Eng.
  g_setup_record[43] = 0;
  step(2223);
  EXPECT_EQ(g_setup_record[43], 0x80);
  size_t count = 0;
  const MsgCase* cases = msgscreens_2199_cases(&count);
  for (int id = 2199; id <= 2258; ++id) EXPECT_NE(msgcase_find(cases, count, id), nullptr) << id;
  EXPECT_EQ(msgcase_find(cases, count, 2259), nullptr);
}

TEST_F(MsgTest, LaterBuildersShowEachGroupOnceWithTheirKeyWaits) {
  struct Case {
    std::vector<int> ids;
    const char* expected;  // result/waits per step
  } cases[] = {
      {{1219, 1220, 1221}, "1/1 0/0 1/1 "},                      // the weekday pairs
      {{1353, 1354, 1355, 1356, 1357}, "1/5 0/0 0/0 0/0 0/0 "},  // a form row a number
      {{1354}, "1/5 "},                                          // reached from outside the run
      {{1469, 1470, 1471, 1472, 1473, 1474}, "1/1 1/1 1/1 1/1 1/1 1/1 "},
      {{1426}, "1/3 "},
      {{1282, 1283}, "1/2 0/0 "},  // the form, then its title alone
      {{1400}, "1/3 "},            // the form row, then the result row twice
      {{1397, 1398}, "1/2 1/2 "},  // the row, then the form row of its label
      {{1404, 1409, 1412}, "1/1 0/0 1/1 "},
      {{1430, 1431, 1436}, "1/1 0/0 1/1 "},
      {{1742, 1743, 1744}, "1/1 0/0 0/0 "},
      {{1766, 1767, 1767, 1768, 1768}, "1/1 0/0 0/0 0/0 0/0 "},
      {{1904, 1905, 1983}, "1/1 0/0 1/1 "},  // 1983 is outside the seen pair
      {{1987, 1988, 2004}, "1/18 0/0 0/0 "},
      {{2007, 2008, 2009, 2010}, "1/1 0/0 0/0 1/1 "},
      {{2060, 2061}, "1/2 0/0 "},
      {{2154, 2161}, "1/3 0/0 "},  // the choice, then both pages of values
  };
  for (const Case& c : cases) {
    msgtest_last_id = -100;
    EXPECT_EQ(describe(run(c.ids)), c.expected) << c.ids.front();
  }
}

TEST_F(MsgTest, SettingsTheLaterScreensLeaveChanged) {
  var_reset_all();  // the folders of a calculator after a reset
  msgtest_last_id = -100;
  step(1292);
  EXPECT_EQ(g_power_off_time, kPowerOffLong);
  step(1291);
  EXPECT_EQ(g_power_off_time, kPowerOffDefault);
  step(1880);
  EXPECT_EQ(g_battery_type, kBatteryNiMH);
  step(1883);
  EXPECT_EQ(g_battery_type, kBatteryNiMH);
  step(1879);
  EXPECT_EQ(g_battery_type, 0);
  for (auto [id, duration] : {std::pair{2141, 1}, {2142, 2}, {2143, 6}}) {
    step(id);
    EXPECT_EQ(g_backlight_duration, duration) << id;
  }
  // The result lists overwrite the statistics results with sample values.
  for (auto [id, command] : {std::pair{1430, 20}, {1445, 21}}) {
    step(id);
    int stored = -1;
    var_stat_result_ref(&stored, nullptr, nullptr);
    EXPECT_EQ(stored, command) << id;
    EXPECT_FALSE(saw("Read Error")) << id;
  }
  // The weekday screens store later dates and empty "@FINANCE" afterwards;
  // the next number makes the memory again.
  uint32_t size = 0;
  step(1223);
  EXPECT_NE(var_find_named(kFinaFolder, kFinaItem, &size), 0);
  step(1205);
  EXPECT_EQ(var_find_named(kFinaFolder, kFinaItem, &size), 0);
}

// The unit popups open only inside an application outside the examination
// mode; what is chosen in them never reaches the key queue.
TEST_F(MsgTest, UnitCategoriesOpenThePopupOnlyWhereItIsAllowed) {
  struct Case {
    ExamState exam;
    uint8_t app_flag;
    uint32_t waits;
  } cases[] = {{EXAM_NORMAL, 1, 1}, {EXAM_ON, 1, 0}, {EXAM_NORMAL, 0, 0}};
  for (const Case& c : cases) {
    host_exam_state = c.exam;
    g_kern_feature_byte = c.app_flag;
    for (int id : {1594, 1603, 1609}) {
      msgtest_last_id = -100;
      const Step s = step(id);
      EXPECT_EQ(s.waits, c.waits) << id << " exam " << c.exam << " flag " << int(c.app_flag);
      EXPECT_EQ(key_queue_count(), 0u) << id;
    }
  }
  host_exam_state = EXAM_NORMAL;
}

// The weekday screens store the copy of "fina_mem" with later dates and the
// coupon frequency of SETUP, and show it before "@FINANCE" is emptied.
TEST_F(MsgTest, WeekdayScreensStoreLaterDatesBeforeTheKey) {
  static FinaMemory at_key;
  static int read_code;
  var_reset_all();
  g_setup_record[SETUP_PERIODS_PER_YEAR] = 1;
  key_set_wait_hooks(
      [] {
        uint8_t bytes[kFinaMemSize] = {};
        uint32_t size = 0;
        read_code = var_find_named(kFinaFolder, kFinaItem, &size);
        if (read_code == 0) read_code = var_read_current(0, kFinaMemSize, bytes);
        fina_mem_from_bytes(bytes, &at_key);
        exit_at_wait();
      },
      nullptr);
  struct Case {
    int id;
    int16_t day1, day2;
  } cases[] = {{1219, 5, 6}, {1222, 7, 8}, {1224, 9, 10}, {1225, 11, 12}};
  for (const Case& c : cases) {
    msgtest_last_id = -100;
    read_code = -1;
    step(c.id);
    ASSERT_EQ(read_code, 0) << c.id;
    EXPECT_EQ(at_key.d1.day, c.day1) << c.id;
    EXPECT_EQ(at_key.d2.day, c.day2) << c.id;
    EXPECT_EQ(at_key.coupon_freq, 1) << c.id;
  }
}

// A number shows its own text on the screen it is built on.
TEST_F(MsgTest, LaterScreensDrawTheirOwnText) {
  for (int id : {1426, 1469, 1474, 1479, 1517, 1671, 1686, 1689, 1767, 1987, 2004, 2223}) {
    MsgText text;
    msg_get(id, &text);
    std::string want = text.text;
    while (!want.empty() && want.back() == ' ') want.pop_back();
    while (!want.empty() && want.front() == ' ') want.erase(0, 1);
    ASSERT_FALSE(want.empty()) << id;
    testmenu::g_sink.clear();
    msgtest_last_id = -100;
    step(id);
    EXPECT_TRUE(testmenu::g_sink.saw_part(want)) << id << " " << want;
  }
}
