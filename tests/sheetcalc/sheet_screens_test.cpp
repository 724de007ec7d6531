// The sheet grid, its range picker and Go To, the conditional format screen
// and its apply, and the Delete, Sequence and Store commands, driven in
// process with queued keys on the editor sheet "SHEET".
#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/poll/num_poll.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheet/item/sheet_base.h"
#include "firmware/sheetapp/cformat/format_screen.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/matrices/matrices.h"
#include "host/core/key_queue.h"
#include "tests/sheetcalc/sheet_fixture.h"

namespace {
constexpr uint32_t KEY_F3 = KEY_F1 + 2, KEY_F5 = KEY_F1 + 4;

class SheetScreens : public SheetCalc {
 protected:
  void SetUp() override {
    SheetCalc::SetUp();
    // The sheet being edited is the current one (a restore reopens that).
    ASSERT_EQ(sheet_set_current_name("SHEET"), 1);
    // Keys queued before a screen outlive the break polls of its work.
    g_key_playback = 0;
    key_flush();
    g_key_playback = 1;
    fkey_reset_all();
  }
  void TearDown() override {
    g_key_playback = 0;
    key_flush();
  }
  static void keys(const std::vector<uint32_t>& codes) {
    for (uint32_t k : codes) key_push_code(static_cast<uint16_t>(k), k < 256 ? 1 : 2);
  }
  // The record of a cell as a condition list, or "" without one.
  static std::string record(int column, int row) {
    uint8_t r[kSheetCondRecordMax + 1];
    const uint32_t n = sheet_cell_condition_record(column, row, r);
    return n ? std::string(reinterpret_cast<const char*>(r), n - 1) : std::string();
  }
  static FormatCondition expression(const char* program) {
    FormatCondition c[3];
    sheet_format_defaults(c);
    std::vector<uint8_t> tokens;
    EXPECT_TRUE(expr_line_tokens(program, false, &tokens));
    c[0].type = kCondTypeExpression;
    std::strcpy(c[0].expression, reinterpret_cast<const char*>(tokens.data()));
    return c[0];
  }
  static std::vector<uint8_t> sheet_bytes() {
    SheetBase base;
    if (!sheet_base_find("SHEET", &base)) return {};
    return std::vector<uint8_t>(base.data, base.data + base.size);
  }
};

TEST_F(SheetScreens, GotoNamesAndView) {
  struct Case {
    const char* text;
    int ok, column, row;
  };
  const Case cases[] = {{"Z999", 1, 26, 999}, {"B100", 1, 2, 100}, {"A1", 1, 1, 1}, {"A0", 0, 0, 0}, {"AA1", 0, 0, 0},
                        {"1A", 0, 0, 0},      {"B1000", 0, 0, 0},  {"", 0, 0, 0},   {"A", 0, 0, 0},  {"a1", 0, 0, 0}};
  for (const Case& c : cases) {
    SheetCellRef r = {};
    EXPECT_EQ(sheet_goto_parse(c.text, &r), c.ok) << c.text;
    if (c.ok) {
      EXPECT_TRUE(r.column == c.column && r.row == c.row) << c.text;
    }
  }
  SheetCursor cursor = sheet_cursor_at(1, 1);
  sheet_cursor_goto(&cursor, cell(26, 999), 0);
  EXPECT_EQ(cursor.left_column, 23);
  EXPECT_EQ(cursor.top_row, 995);
  // The dialog stays after a bad name (box 33) and moves on a good one.
  keys({'A', '0', KEY_EXE, KEY_DEL, KEY_DEL, 'C', '7', KEY_EXE});
  cursor = sheet_cursor_at(1, 1);
  EXPECT_EQ(sheet_goto_dialog(&cursor, 0, 0), 0);
  EXPECT_EQ(shown_errors(), std::vector<uint32_t>{33});
  EXPECT_TRUE(cursor.column == 3 && cursor.row == 7 && cursor.left_column == 3 && cursor.top_row == 7);
  // The line takes four characters: B1000 cannot be typed, B100 goes.
  keys({'B', '1', '0', '0', '0', KEY_EXE});
  EXPECT_EQ(sheet_goto_dialog(&cursor, 0, 0), 0);
  EXPECT_TRUE(cursor.column == 2 && cursor.row == 100);
}

TEST_F(SheetScreens, PickerInsertKeepsWholeCharacters) {
  char text[256] = "A>B";
  EXPECT_EQ(sheet_picker_insert(cell(2, 2), cell(3, 4), text, 2), 7);
  EXPECT_STREQ(text, "A>B2:C4B");
  // A name past 255 bytes is cut, never between a lead byte and its pair.
  std::memset(text, 0, sizeof text);
  for (int k = 0; k < 126; ++k) text[2 * k] = '\x7F', text[2 * k + 1] = '\x50';  // 252 bytes of 2-byte tokens
  EXPECT_EQ(sheet_picker_insert(cell(1, 1), cell(1, 1), text, 0), 2);
  EXPECT_EQ(std::strlen(text), 254u);  // "A1" and 126 tokens
  EXPECT_EQ(static_cast<uint8_t>(text[252]), 0x7F);
  EXPECT_EQ(static_cast<uint8_t>(text[253]), 0x50);
  // The position is limited to 255.
  std::memset(text, 'A', 254);
  text[254] = 0;
  EXPECT_EQ(sheet_picker_insert(cell(26, 999), cell(26, 999), text, 254), 255);
  EXPECT_EQ(std::strlen(text), 255u);
  // If (0xF7 0x00) is whole: what follows it stays, after or before the name.
  const struct {
    int position, after;
    const char* want;  // 7 bytes
  } around_if[] = {{4, 6, "1\xF7\x00\x32\x41\x31"}, {3, 5, "1\xF7\x00\x41\x31\x32"}, {1, 3, "1A1\xF7\x00\x32"}};
  for (const auto& c : around_if) {
    std::memset(text, 0, sizeof text);
    std::memcpy(text, "1\xF7\x00\x32", 4);
    EXPECT_EQ(sheet_picker_insert(cell(1, 1), cell(1, 1), text, c.position), c.after) << c.position;
    EXPECT_EQ(std::memcmp(text, c.want, 7), 0) << c.position;
  }
}

TEST_F(SheetScreens, PickerMovesGrabsAndStopsAtTheEdges) {
  struct Case {
    int column, row;
    std::vector<uint32_t> keys;
    int answer;
    const char* text;
  };
  const Case cases[] = {
      {1, 1, {KEY_LEFT, KEY_UP, KEY_EXE}, 2, "A1"},
      {26, 999, {KEY_RIGHT, KEY_DOWN, KEY_EXE}, 4, "Z999"},
      {2, 2, {KEY_CLIP, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_EXE}, 5, "B2:C4"},
      // EXIT drops the grab; the picker stays with a single cursor.
      {2, 2, {KEY_CLIP, KEY_DOWN, KEY_EXIT, KEY_EXE}, 2, "B3"},
      {2, 2, {KEY_EXIT}, -2, ""},
      {2, 2, {KEY_QUIT}, -1, ""},
      // BTM→ and TOP↑ through the menu's codes.
      {2, 2, {KEY_F6, KEY_F3, KEY_EXE}, 2, "Z1"},
  };
  for (const Case& c : cases) {
    keys(c.keys);
    SheetCursor cursor = sheet_cursor_at(c.column, c.row);
    char text[256] = "";
    EXPECT_EQ(sheet_range_picker(&cursor, text, 0), c.answer) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(SheetScreens, CellFormatIsTheFirstHoldingCondition) {
  FormatCondition c[3];
  sheet_format_defaults(c);
  // Only conditions with a stored text are read back.
  for (FormatCondition& k : c) std::strcpy(k.expression, "1");
  c[1].format = 0x14, c[1].result = kCondHoldsResult;
  ASSERT_EQ(sheet_store_cell_conditions(2, 2, c), 0);
  EXPECT_EQ(sheet_cell_format(2, 2), 0x14);
  c[0].result = kCondHoldsResult;  // its format none: the own colour byte
  ASSERT_EQ(sheet_store_cell_conditions(2, 2, c), 0);
  EXPECT_EQ(sheet_cell_format(2, 2), kSheetDefaultColour);
  EXPECT_EQ(sheet_cell_format(3, 3), kSheetDefaultColour);
  // The grid fills B2 with area colour 1, solid, when condition 1 fails.
  c[0].result = kCondFailsResult;
  ASSERT_EQ(sheet_store_cell_conditions(2, 2, c), 0);
  SheetCursor cursor = sheet_cursor_at(1, 1);
  sheet_grid_draw(&cursor);
  EXPECT_EQ(video_read(kSheetGridLeft + 84 + 40, kSheetGridTop + 24 + 12), palette_colour(1));
  EXPECT_EQ(video_read(kSheetGridLeft + 40, kSheetGridTop + 30), palette_colour(7));
  EXPECT_EQ(video_read(kSheetGridLeft + 84, kSheetGridTop + 30), palette_colour(0));  // a grid line
}

TEST_F(SheetScreens, ZeroFormatReadsBackAsNone) {
  FormatCondition c[3];
  sheet_format_defaults(c);
  c[0].format = 0;  // a zero byte field is written as nothing
  std::strcpy(c[0].v1, "1");
  ASSERT_EQ(sheet_store_cell_conditions(1, 1, c), 0);
  FormatCondition back[3];
  sheet_format_read(1, 1, back);
  EXPECT_EQ(back[0].format, kSheetNoFormat);
}

TEST_F(SheetScreens, InUseRules) {
  struct Case {
    uint8_t type, relation;
    const char *v1, *v2, *expression;
    bool used;
  };
  const Case cases[] = {
      {2, 1, "1", "", "", true},  {2, 1, "", "1", "", true},  {2, 3, "", "1", "", false}, {2, 5, "1", "", "", true},
      {2, 3, "", "", "X", false}, {1, 3, "1", "", "", false}, {1, 1, "", "", "A1", true},
  };
  for (const Case& k : cases) {
    FormatCondition c[3];
    sheet_format_defaults(c);
    c[0].type = k.type, c[0].relation = k.relation;
    std::strcpy(c[0].v1, k.v1), std::strcpy(c[0].v2, k.v2), std::strcpy(c[0].expression, k.expression);
    EXPECT_EQ(sheet_format_condition_in_use(c[0]), k.used) << int(k.type) << " " << int(k.relation);
  }
}

TEST_F(SheetScreens, ApplyShiftsExpressionsOverARange) {
  FormatCondition c[3];
  sheet_format_defaults(c);
  struct Case {
    const char* program;
    const char* b2;
    const char* c3;
  };
  const Case cases[] = {{"A1>5", "A1>5", "B2>5"}, {"$A$1>5", "$A$1>5", "$A$1>5"}, {"$A1>5", "$A1>5", "$A2>5"}};
  for (const Case& k : cases) {
    c[0] = expression(k.program);
    SheetCursor cursor = sheet_cursor_at(2, 2);
    cursor.range_flag = 1, cursor.start_column = 3, cursor.start_row = 3, cursor.end_column = 2, cursor.end_row = 2;
    ASSERT_EQ(sheet_format_apply(&cursor, c), 0);
    FormatCondition b2[3], c3[3];
    sheet_format_read(2, 2, b2);
    sheet_format_read(3, 3, c3);
    std::vector<uint8_t> want_b2, want_c3;
    ASSERT_TRUE(expr_line_tokens(k.b2, false, &want_b2) && expr_line_tokens(k.c3, false, &want_c3));
    EXPECT_STREQ(b2[0].expression, reinterpret_cast<const char*>(want_b2.data())) << k.program;
    EXPECT_STREQ(c3[0].expression, reinterpret_cast<const char*>(want_c3.data())) << k.program;
    EXPECT_EQ(b2[0].result, kCondFailsResult);  // expressions keep result 2
  }
}

TEST_F(SheetScreens, ApplyToAColumnHeaderAndTheCorner) {
  number(3, 5, "5");
  FormatCondition c[3];
  sheet_format_defaults(c);
  c[0].relation = 3, std::strcpy(c[0].v1, "5"), c[0].format = 0x41;
  SheetCursor cursor = sheet_cursor_at(3, 1);
  cursor.row = 0;  // the column header of C
  ASSERT_EQ(sheet_format_apply(&cursor, c), 0);
  EXPECT_FALSE(record(3, 1).empty());
  EXPECT_FALSE(record(3, 999).empty());
  EXPECT_TRUE(record(2, 1).empty());
  EXPECT_TRUE(record(4, 999).empty());
  FormatCondition c5[3];
  sheet_format_read(3, 5, c5);
  EXPECT_EQ(c5[0].result, kCondHoldsResult);
  EXPECT_EQ(sheet_cell_format(3, 5), 0x41);
  // The whole sheet does not fit the container: the apply stops with the
  // store's code and the screen reloads what the sheet item holds.
  ASSERT_EQ(sheet_save_conditions(), 0);
  SheetCursor corner = sheet_cursor_at(1, 1);
  corner.column = corner.row = 0;
  EXPECT_NE(sheet_format_apply(&corner, c), 0);
  EXPECT_EQ(sheet_reload_conditions_quiet(), 0);
  EXPECT_FALSE(record(3, 999).empty());
  EXPECT_TRUE(record(1, 1).empty());
}

TEST_F(SheetScreens, ApplyWithNothingInUseDeletesTheTargetsRecords) {
  FormatCondition c[3];
  sheet_format_defaults(c);
  std::strcpy(c[0].v1, "1");
  ASSERT_EQ(sheet_store_cell_conditions(1, 1, c), 0);
  ASSERT_EQ(sheet_store_cell_conditions(5, 5, c), 0);  // another cell, not saved yet
  sheet_format_defaults(c);
  SheetCursor cursor = sheet_cursor_at(1, 1);
  ASSERT_EQ(sheet_format_apply(&cursor, c), 0);
  EXPECT_TRUE(record(1, 1).empty());
  EXPECT_FALSE(record(5, 5).empty());
}

TEST_F(SheetScreens, ScreenRelationChangesAndLeaving) {
  number(2, 2, "5");
  SheetCursor cursor = sheet_cursor_at(2, 2);
  int quit = 0;
  // Nothing changed: -6 and no record.
  keys({KEY_EXE});
  EXPECT_EQ(sheet_format_screen(&cursor, &quit), kFormatUnchanged);
  EXPECT_TRUE(record(2, 2).empty());
  // C=V1 with V1 5, then C>V1: the values are cleared, nothing is in use.
  keys({KEY_DOWN, KEY_DOWN, KEY_F3, KEY_DOWN, '5', KEY_EXE, KEY_UP, KEY_F5, KEY_EXIT});
  EXPECT_EQ(sheet_format_screen(&cursor, &quit), 0);
  EXPECT_TRUE(record(2, 2).empty());
  // C>V1 with 4, then C<V1 (page 2): the value stays.
  keys({KEY_DOWN, KEY_DOWN, KEY_F5, KEY_DOWN, '4', KEY_EXE, KEY_UP, KEY_F6, KEY_F1, KEY_QUIT});
  EXPECT_EQ(sheet_format_screen(&cursor, &quit), 0);
  EXPECT_EQ(quit, 1);
  FormatCondition back[3];
  sheet_format_read(2, 2, back);
  EXPECT_EQ(back[0].relation, 6);
  EXPECT_STREQ(back[0].v1, "4");
  EXPECT_EQ(back[0].result, kCondFailsResult);  // 5 < 4 does not hold
  // QUIT from inside an entry line: -1, nothing written.
  keys({KEY_DOWN, KEY_DOWN, KEY_DOWN, '9', KEY_QUIT});
  EXPECT_EQ(sheet_format_screen(&cursor, &quit), kFormatQuit);
  sheet_format_read(2, 2, back);
  EXPECT_STREQ(back[0].v1, "4");
}

TEST_F(SheetScreens, TypeSwitchesKeepOrDropTheExpression) {
  SheetCursor cursor = sheet_cursor_at(2, 2);
  int quit = 0;
  FormatCondition c[3];
  sheet_format_defaults(c);
  c[0] = expression("A1>5");
  ASSERT_EQ(sheet_store_cell_conditions(2, 2, c), 0);
  // CELLVAL then EXPRESS: the expression comes back from its backup, so
  // nothing changed.
  keys({KEY_DOWN, KEY_F1, KEY_F1 + 1, KEY_EXIT});
  EXPECT_EQ(sheet_format_screen(&cursor, &quit), kFormatUnchanged);
  // A Value Of Cell condition read from a record holds its comparison text:
  // EXPRESS empties it, and with nothing in use the record goes.
  sheet_format_defaults(c);
  c[0].relation = 3, std::strcpy(c[0].v1, "5"), std::strcpy(c[0].expression, "B2=5");
  ASSERT_EQ(sheet_store_cell_conditions(2, 2, c), 0);
  keys({KEY_DOWN, KEY_F1 + 1, KEY_EXIT});
  EXPECT_EQ(sheet_format_screen(&cursor, &quit), 0);
  EXPECT_TRUE(record(2, 2).empty());
}

TEST_F(SheetScreens, ScreensNeedAnOpenSheet) {
  g_sheet_edit.sheet_name[0] = 0;
  SheetCursor cursor = sheet_cursor_at(1, 1);
  int quit = 0;
  static SheetSeqForm form;
  sheet_form_clear(&form, cell(1, 1));
  EXPECT_EQ(sheet_format_screen(&cursor, &quit), kFormatNoSheet);
  EXPECT_EQ(sheet_delete_screen("SHEET"), -2);
  EXPECT_EQ(sheet_seq_screen(cell(1, 1), &form), -2);
  EXPECT_EQ(sheet_store_screen(cell(1, 1), cell(1, 1), kStoreVariable), -2);
  EXPECT_EQ(shown_errors(), (std::vector<uint32_t>{4, 4, 4, 4}));
}

TEST_F(SheetScreens, FormFieldsRebuild) {
  static SheetSeqForm form;
  sheet_form_clear(&form, cell(1, 1));
  ASSERT_TRUE(sheet_form_set_field(3, form.texts, "1"));
  ASSERT_TRUE(sheet_form_set_field(1, form.texts, "XY"));
  char out[256];
  sheet_form_field(1, form.texts, out);
  EXPECT_STREQ(out, "XY");
  sheet_form_field(3, form.texts, out);
  EXPECT_STREQ(out, "1");
  sheet_form_field(2, form.texts, out);
  EXPECT_STREQ(out, "");
  // Five texts that together pass 256 bytes are refused, the form kept.
  const std::string long_text(240, 'A');
  EXPECT_FALSE(sheet_form_set_field(5, form.texts, long_text.c_str()));
  sheet_form_field(1, form.texts, out);
  EXPECT_STREQ(out, "XY");
}

// Texts with Xmin (0x7F 0x00) or If (0xF7 0x00) inside stay whole in the
// form, and the texts after them keep their places.
TEST_F(SheetScreens, FormFieldsKeepTwoByteCharactersWhole) {
  const std::string cases[] = {
      std::string("A\x7F\0B", 4),
      std::string("\xF7\0X", 3),
      std::string("1+\x7F\0", 4),
      std::string("\x7F\0\xF7\0", 4),
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    static SheetSeqForm form;
    sheet_form_clear(&form, cell(1, 1));
    ASSERT_TRUE(sheet_form_set_field(2, form.texts, "XY"));
    const std::string held = text + std::string(1, '\0');
    ASSERT_TRUE(sheet_form_set_field(1, form.texts, held.c_str()));
    char out[256] = {};
    sheet_form_field(1, form.texts, out);
    EXPECT_EQ(std::string(out, text.size()), text);
    EXPECT_EQ(out[text.size()], 0);
    sheet_form_field(2, form.texts, out);
    EXPECT_STREQ(out, "XY");
    // EXE on the line as it came keeps the text as it was.
    keys({KEY_EXE});
    char line[256] = {};
    std::memcpy(line, text.data(), text.size());
    EXPECT_EQ(sheet_field_entry(0, line, 3, 1325, 0), 0);
    EXPECT_EQ(std::string(line, text.size()), text);
    EXPECT_EQ(line[text.size()], 0);
  }
}

TEST_F(SheetScreens, FieldEditorsByKind) {
  struct Case {
    int kind;
    std::vector<uint32_t> keys;
    int answer;
    const char* text;
  };
  const Case cases[] = {
      {7, {KEY_AC, KEY_F1, 'A', '1', KEY_EXE}, 0, "$A1"},                      // the formula entry's "$"
      {1, {KEY_AC, 'A', '1', '2', KEY_EXE}, 0, "12"},                          // a number takes digits only
      {4, {'A', 'B', KEY_EXIT}, -2, "old"},                                    // EXIT keeps the text
      {3, {KEY_AC, '1', '2', '3', '4', '5', '6', '7', KEY_EXE}, 0, "123456"},  // six at most
  };
  for (const Case& c : cases) {
    keys(c.keys);
    // The line starts with the text it edits; AC clears it.
    char text[256] = "old";
    EXPECT_EQ(sheet_field_entry(c.kind, text, 3, 1325, 0), c.answer) << c.kind;
    EXPECT_STREQ(text, c.text) << c.kind;
  }
}

TEST_F(SheetScreens, SequenceFillsOrRestores) {
  static SheetSeqForm form;
  sheet_form_clear(&form, cell(1, 1));
  const char* texts[] = {"X\x8B", "X", "1", "5", ""};
  for (int k = 0; k < 5; ++k) ASSERT_TRUE(sheet_form_set_field(k + 1, form.texts, texts[k]));
  // An empty Incre: Syntax ERROR, nothing written.
  EXPECT_EQ(sheet_seq_fill(&form), 2);
  EXPECT_EQ(stored(1, 1), "none");
  // A break during the evaluation brings the sheet back byte for byte.
  number(4, 4, "7");
  ASSERT_TRUE(sheet_form_set_field(5, form.texts, "1"));
  const std::vector<uint8_t> before = sheet_bytes();
  g_breaks_armed = 1, g_break_request = 1;
  EXPECT_EQ(sheet_seq_fill(&form), 1);
  g_breaks_armed = 0, g_break_request = 0;
  EXPECT_EQ(sheet_bytes(), before);
  EXPECT_EQ(stored(1, 1), "none");
  // The fill itself.
  shown_errors().clear();
  EXPECT_EQ(sheet_seq_fill(&form), 0);
  EXPECT_EQ(stored(1, 5), "R 2.5E1");
  EXPECT_TRUE(shown_errors().empty());
}

TEST_F(SheetScreens, StoreShapesAndTargets) {
  number(2, 1, "1");
  number(3, 1, "2");
  number(2, 2, "3");
  struct Case {
    int c1, r1, c2, r2, kind;
    const char* target;
    int code;
  };
  const Case cases[] = {
      {4, 4, 4, 4, kStoreVariable, "A", 2},  // an empty cell
      {2, 1, 3, 3, kStoreList, "1", 33},     // neither one column nor one row
      {2, 1, 3, 3, kStoreVector, "A", 28},   // a vector of two columns
      {2, 1, 3, 3, kStoreMatrix, "a", 2},    // no matrix name
      {2, 1, 2, 1, kStoreVariable, "B", 0},  // B = 1
      {3, 1, 2, 1, kStoreList, "3", 0},      // along the row: {1, 2}
      {3, 3, 2, 1, kStoreMatrix, "A", 0},    // corners in any order
      {2, 1, 3, 2, kStoreListFile, "2", 0},  // two lists of two
  };
  for (const Case& k : cases)
    EXPECT_EQ(sheet_store_range(cell(k.c1, k.r1), cell(k.c2, k.r2), cell(k.c1, k.r1), k.target, k.kind), k.code)
        << k.kind << " " << k.target;
  uint8_t letter[24];
  ASSERT_EQ(var_get_letter_raw('B', letter), 0);
  EXPECT_EQ(text_of(letter), "R 1E0");
  EXPECT_EQ(var_list_dim(0, 3), 2u);
  uint32_t rows = 0, columns = 0;
  ASSERT_EQ(var_mat_dims(1, &rows, &columns, 1), 0);
  EXPECT_TRUE(rows == 3 && columns == 2);
  CalcValue e = {};
  ASSERT_EQ(var_mat_get(1, &e, 2, 1, 1), 0);
  EXPECT_EQ(text_of(e.b), "R 3E0");
  EXPECT_EQ(var_list_dim(2, 1), 2u);
  EXPECT_EQ(var_list_dim(2, 2), 2u);
  EXPECT_EQ(var_list_dim(2, 3), 0u);
}
}  // namespace
