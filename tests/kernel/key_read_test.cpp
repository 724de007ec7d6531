#include <vector>

#include "firmware/kernel/keys/key_tables.h"
#include "tests/kernel/kernel_fixture.h"

namespace {
using KeyReadTest = KernelTest;

// The ShiftState machine, every cell: code (with its result) x start state.
TEST_F(KeyReadTest, ShiftMachineTable) {
  const uint8_t states[] = {0, 1, 2, 4, 8, 132, 136};
  struct Row {
    uint16_t code;
    uint32_t mode;  // 1 character, 2 control
    bool cursor;
    uint8_t next[7];
  };
  const std::vector<Row> rows = {
      {30006, 2, false, {1, 0, 1, 1, 1, 1, 1}},
      {30007, 2, false, {4, 132, 4, 0, 0, 0, 0}},
      {30005, 2, false, {2, 2, 0, 2, 2, 2, 2}},
      {30050, 2, true, {2, 2, 0, 2, 2, 2, 2}},
      {30050, 2, false, {0, 0, 0, 0, 0, 0, 0}},  // no text cursor: ends the state
      {30041, 2, false, {0, 0, 2, 0, 0, 132, 136}},
      {30044, 2, false, {0, 0, 2, 0, 0, 132, 136}},
      {30002, 2, false, {0, 0, 0, 0, 0, 0, 0}},
      {30004, 2, false, {0, 0, 0, 0, 0, 0, 0}},
      {30015, 2, false, {0, 0, 0, 0, 0, 0, 0}},
      {30047, 2, false, {0, 0, 0, 0, 0, 0, 0}},
      {30025, 2, false, {0, 0, 0, 0, 0, 132, 136}},
      {30018, 2, false, {0, 0, 0, 0, 0, 132, 136}},
      {30059, 2, false, {0, 0, 0, 0, 0, 132, 136}},
      {'A', 1, false, {0, 0, 0, 0, 0, 132, 136}},
      {0x81, 1, false, {0, 0, 0, 0, 0, 132, 136}},
  };
  for (const Row& r : rows)
    for (int i = 0; i < 7; ++i) {
      g_setup_record[SETUP_SHIFT_STATE] = states[i];
      g_cursor.on = r.cursor ? 1 : 0;
      uint32_t code;
      press_code(r.code, r.mode, code);
      EXPECT_EQ(setup_shift_state(), r.next[i]) << "code " << r.code << " from " << int(states[i]);
    }
}

TEST_F(KeyReadTest, UnknownStatesAreLeftAsTheyAre) {
  g_setup_record[SETUP_SHIFT_STATE] = 3;
  uint32_t code;
  press(kShift.column, kShift.row, code);
  EXPECT_EQ(setup_shift_state(), 3);
}

TEST_F(KeyReadTest, ShiftAndAlphaSequence) {
  struct Step { Pos key; uint32_t result, code; uint8_t shift; };
  const Step steps[] = {
      {kShift, 0, 30006, 1}, {kShift, 0, 30006, 0}, {kAlpha, 0, 30007, 4}, {kAlpha, 0, 30007, 0},
      {kShift, 0, 30006, 1}, {kAlpha, 0, 30007, 132}, {kLog, 1, 66, 132}, {kLn, 1, 67, 132},
      {kExe, 0, 30004, 0},
  };
  for (const Step& s : steps) {
    uint32_t code;
    EXPECT_EQ(press(s.key.column, s.key.row, code), s.result);
    EXPECT_EQ(code, s.code);
    EXPECT_EQ(setup_shift_state(), s.shift);
  }
}

TEST_F(KeyReadTest, LowerCaseAndLockTables) {
  uint32_t code;
  g_setup_record[SETUP_SHIFT_STATE] = 8;
  EXPECT_EQ(press(kLog.column, kLog.row, code), 1u);
  EXPECT_EQ(code, uint32_t('b'));
  g_setup_record[SETUP_SHIFT_STATE] = 136;
  press(kDot.column, kDot.row, code);
  EXPECT_EQ(code, uint32_t(' '));  // not a letter: no case change
  EXPECT_EQ(setup_shift_state(), 136);
  // ALPHA+DEL is 30045, but DEL while the lock holds.
  g_setup_record[SETUP_SHIFT_STATE] = 4;
  press(kDel.column, kDel.row, code);
  EXPECT_EQ(code, 30045u);
  g_setup_record[SETUP_SHIFT_STATE] = 132;
  press(kDel.column, kDel.row, code);
  EXPECT_EQ(code, 30025u);
}

TEST_F(KeyReadTest, XThetaTInEachState) {
  uint32_t code;
  EXPECT_EQ(press(kXtt.column, kXtt.row, code), 0u);
  EXPECT_EQ(code, 30001u);
  g_setup_record[SETUP_SHIFT_STATE] = 1;
  EXPECT_EQ(press(kXtt.column, kXtt.row, code), 1u);
  EXPECT_EQ(code, 0x7F54u);
  g_setup_record[SETUP_SHIFT_STATE] = 4;
  EXPECT_EQ(press(kXtt.column, kXtt.row, code), 1u);
  EXPECT_EQ(code, 65u);
  for (auto [type, token] : {std::pair{0, 0x90u}, {1, 0xCEu}, {2, 84u}, {9, 0x90u}}) {
    g_setup_record[SETUP_GRAPH_TYPE] = static_cast<uint8_t>(type);
    EXPECT_EQ(key_xthetat_token(), token);
  }
}

TEST_F(KeyReadTest, MatrixMapAndIgnoredEvents) {
  EXPECT_EQ(key_index_of(4, 12), 60u);
  EXPECT_EQ(key_index_of(1, 1), 42u);
  EXPECT_EQ(key_index_of(1, 2), kNoKey);
  EXPECT_EQ(key_index_of(7, 11), kNoKey);
  EXPECT_EQ(key_index_of(0, 3), kNoKey);
  // Out-of-range, zero and keyless positions are skipped; the next key counts.
  key_post_matrix(9, 3, 0, 0);
  key_post_matrix(3, 13, 0, 0);
  key_post_matrix(0, 5, 0, 0);
  key_post_matrix(1, 4, 0, 0);
  uint32_t code;
  EXPECT_EQ(press(kOne.column, kOne.row, code), 1u);
  EXPECT_EQ(code, uint32_t('1'));
  // A code-only event: -1/-3 marks are characters, -2/-4 control codes.
  key_push_direct(30002);
  EXPECT_EQ(key_read(&code, 0, nullptr), 0u);
  EXPECT_EQ(code, 30002u);
}

TEST_F(KeyReadTest, HiddenSequenceOpensTheAddinListing) {
  static int listings;
  listings = 0;
  g_key_hooks.var_addin_list = [] { ++listings; };
  auto keys = [](std::initializer_list<Pos> seq) {
    for (Pos p : seq) {
      uint32_t code;
      press(p.column, p.row, code);
    }
  };
  keys({kShift, kOptn, kShift, kShift});
  EXPECT_EQ(listings, 1);
  EXPECT_EQ(g_key_hidden_state, 0);
  g_setup_record[SETUP_SHIFT_STATE] = 0;
  keys({kShift, kShift, kShift, kOptn, kShift, kShift});
  EXPECT_EQ(listings, 1);
}

TEST_F(KeyReadTest, InsertToggleAndShiftRewrites) {
  uint32_t code;
  g_setup_record[SETUP_SHIFT_STATE] = 1;
  press(kDel.column, kDel.row, code);  // SHIFT+DEL = INS
  EXPECT_EQ(code, 30033u);
  EXPECT_EQ(g_setup_record[SETUP_INSERT], 2);
  g_setup_record[SETUP_SHIFT_STATE] = 1;
  press(kDel.column, kDel.row, code);
  EXPECT_EQ(g_setup_record[SETUP_INSERT], 1);
  // 30031 and 30032 turn SHIFT on and deliver nothing.
  EXPECT_EQ(press_code(30031, 2, code), 0u);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(setup_shift_state(), 1);
}

TEST_F(KeyReadTest, CaptureQueuesItsFollowUp) {
  static int captures;
  captures = 0;
  g_key_hooks.pict_capture_screen = [] { ++captures; };
  uint32_t code;
  g_setup_record[SETUP_SHIFT_STATE] = 1;
  press(kSeven.column, kSeven.row, code);
  EXPECT_EQ(code, 30055u);
  EXPECT_EQ(captures, 0);
  EXPECT_EQ(key_read(&code, 0, nullptr), 0u);
  EXPECT_EQ(code, 30056u);
  EXPECT_EQ(captures, 1);
  // In examination mode the follow-up shows the popup unless the lock is set.
  static int guards;
  guards = 0;
  g_key_hooks.popup_stack_guard = [](uint32_t) { ++guards; };
  host_exam_state = EXAM_ON;
  press_code(30056, 2, code);
  fkey_lock_set(1);
  press_code(30056, 2, code);
  EXPECT_EQ(guards, 1);
  EXPECT_EQ(captures, 1);
}

TEST_F(KeyReadTest, AlphaLockExeAsksTheTestGate) {
  static int runs;
  runs = 0;
  g_key_hooks.test_mode_gate = [] { return 1u; };
  g_key_hooks.test_mode_run = [] { ++runs; };
  uint32_t code;
  g_setup_record[SETUP_SHIFT_STATE] = 132;
  EXPECT_EQ(press(kExe.column, kExe.row, code), 0u);
  EXPECT_EQ(code, 32000u);
  EXPECT_EQ(runs, 1);
  // Plain ALPHA does not ask: EXE comes out.
  g_setup_record[SETUP_SHIFT_STATE] = 4;
  press(kExe.column, kExe.row, code);
  EXPECT_EQ(code, 30004u);
  EXPECT_EQ(runs, 1);
}

TEST_F(KeyReadTest, LastCodesAndAux) {
  uint32_t code;
  uint8_t aux = 9;
  key_post_matrix(kOne.column, kOne.row, 0, 0);
  key_read(&code, 0, &aux);
  EXPECT_EQ(aux, 0);
  EXPECT_EQ(g_key_last_char, uint32_t('1'));
  EXPECT_EQ(g_key_last_ctrl, 0u);
  press(kExit.column, kExit.row, code);
  EXPECT_EQ(g_key_last_char, 0u);
  EXPECT_EQ(g_key_last_ctrl, 30002u);
}

// The idle and held-key notices go out once per wait, however long it polls.
class CountingSink : public HostSink {
 public:
  int idle = 0, held = 0;
  intptr_t on_message(uint32_t code, uintptr_t, intptr_t) override {
    if (code == HM_IDLE) {
      ++idle;
      key_post_matrix(kOne.column, kOne.row, 0, 1);
    }
    if (code == HM_HELD_KEY) ++held;
    return 0;
  }
};

TEST_F(KeyReadTest, IdleAndHeldNoticesOncePerWait) {
  CountingSink sink;
  host_set_sink(&sink);
  g_held_column = 0;
  g_held_row = 0;
  uint32_t code;
  // The sink answers the idle notice with a held key, which the same pass
  // then reports: one of each per wait.
  key_read(&code, 0, nullptr);
  EXPECT_EQ(sink.idle, 1);
  EXPECT_EQ(sink.held, 1);
  key_read(&code, 0, nullptr);
  EXPECT_EQ(sink.idle, 2);
  EXPECT_EQ(sink.held, 2);
  host_set_sink(nullptr);
  g_held_column = 0;
  g_held_row = 0;
}
TEST_F(KeyReadTest, BlinkTicksReachOnlyTheirOwnReader) {
  uint32_t code;
  // A tick queued while no selection reads (the main menu opened over it)
  // is dropped; the next key comes through.
  g_key_tick_reader = 0;
  key_push_direct(static_cast<uint16_t>(KEY_BLINK_TICK));
  key_push_direct(30002);
  EXPECT_EQ(key_read(&code, 0, nullptr), 0u);
  EXPECT_EQ(code, 30002u);
  // A reader of another context does not see it either.
  g_key_tick_reader = static_cast<uint8_t>(g_kern_context + 2);
  key_push_direct(static_cast<uint16_t>(KEY_BLINK_TICK));
  key_push_direct(30004);
  EXPECT_EQ(key_read(&code, 0, nullptr), 0u);
  EXPECT_EQ(code, 30004u);
  g_key_tick_reader = static_cast<uint8_t>(g_kern_context + 1);
  key_push_direct(static_cast<uint16_t>(KEY_BLINK_TICK));
  EXPECT_EQ(key_read(&code, 0, nullptr), 0u);
  EXPECT_EQ(code, KEY_BLINK_TICK);
  g_key_tick_reader = 0;
}
// A dropped script's frame: the text's own read takes it with the shift
// state untouched; a popup over the text that a drop closes reads EXIT
// until the text's read takes the start; any other read never sees it.
TEST_F(KeyReadTest, ADropsFrameReachesTheTextsOwnRead) {
  const auto own = static_cast<uint8_t>(g_kern_context + 1);
  uint32_t code = 0;
  for (uint16_t frame : {KEY_DROP_BEGIN, KEY_DROP_END}) {
    g_setup_record[SETUP_SHIFT_STATE] = SHIFT_SHIFT;
    g_key_drop_reader = 1;
    EXPECT_EQ(press_code(frame, 2, code), 0u);
    EXPECT_EQ(code, frame);
    EXPECT_EQ(setup_shift_state(), SHIFT_SHIFT) << frame;
    EXPECT_EQ(g_key_drop_reader, 0) << "one read a time";
  }
  // Another screen: the frame goes by, the character after it arrives.
  key_push_code(KEY_DROP_BEGIN, 2);
  key_push_code(KEY_DROP_END, 2);
  EXPECT_EQ(press_code('a', 1, code), 1u);
  EXPECT_EQ(code, uint32_t('a'));
  // A popup over the text, then the popup under it: EXIT each, with no key
  // waiting; the text's read then takes the start, and the keys go on.
  g_key_drop_closes = own;
  key_push_code(KEY_DROP_BEGIN, 2);
  for (int popup = 0; popup < 2; ++popup) {
    EXPECT_EQ(key_read(&code, 0, nullptr), 0u);
    EXPECT_EQ(code, uint32_t(KEY_EXIT)) << popup;
  }
  g_key_drop_closes = 0;
  g_key_drop_reader = 1;
  EXPECT_EQ(key_read(&code, 0, nullptr), 0u);
  EXPECT_EQ(code, uint32_t(KEY_DROP_BEGIN));
  EXPECT_EQ(press_code('b', 1, code), 1u);
  EXPECT_EQ(code, uint32_t('b'));
  // A popup of another context is none of the text's: the start goes by.
  g_key_drop_closes = static_cast<uint8_t>(own + 1);
  key_push_code(KEY_DROP_BEGIN, 2);
  EXPECT_EQ(press_code('c', 1, code), 1u);
  EXPECT_EQ(code, uint32_t('c'));
  // A text that never reads again (its screen was left): the EXITs stop.
  g_key_drop_closes = own;
  key_push_code(KEY_DROP_BEGIN, 2);
  key_push_code('d', 1);
  int exits = 0;
  while (key_read(&code, 0, nullptr) == 0 && code == KEY_EXIT && exits < 100) ++exits;
  EXPECT_EQ(code, uint32_t('d'));
  EXPECT_EQ(exits, 8);
  g_key_drop_closes = 0;
}
}  // namespace
