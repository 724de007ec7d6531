#pragma once
// The test menu's main-memory viewer: folders and their items, item values
// and raw bytes, the letter variables, the free size, the SETUP record and
// dumps of the calculator RAM, and the way to the storage checks. Also the
// number input, the EXIT wait and the decimal text that the test screens
// share. It only reads main memory. Firmware thread only.
#include <cstdint>

// One list line: 21 bytes, blank-filled, no terminator; a list ends with a
// line whose first byte is 0.
constexpr int kTestLineBytes = 21;
// Room for every line that can come: 147 folders, 100 items, and the end line.
constexpr int kTestFolderLines = 147 + 1;
constexpr int kTestItemLines = 100 + 1;
constexpr int kTestItemsMax = 100;
// Rows of the list window (rows 1-6 under the title).
constexpr int kTestListRows = 6;
// Stack room the viewer needs; with this much or less it shows error box 4.
constexpr int32_t kTestVarStackNeed = 15360;

// The entry of menu line [1]; returns 0.
int test_var_manager();
// Waits for keys until EXIT, AC or QUIT.
void test_wait_exit();
// True for EXIT, AC and QUIT, the keys that leave every test screen.
bool test_leave_key(uint32_t code);

// The folder lines of main memory into `buffer` (kTestFolderLines lines);
// returns their count.
int test_folder_lines(char* buffer);
// The item lines of a folder into `buffer` (kTestItemLines lines): 0, or 4
// (error box 4 shown) when the folder is missing or holds more than 100.
int test_item_lines(const char* folder, char* buffer);
// The four-byte type name of a main-memory item type, "UDEF" for others
// (four bytes, no terminator).
void test_type_name(uint8_t type, char* out);
// Draws a list (title on row 0, six lines from `top`, the cursor line
// reversed): the line at the cursor, or null for an empty list (then
// "No Disp Data!!!" shows until EXIT).
const char* test_list_screen(const char* lines, int top, int cursor, const char* title);

// The window of a list: its first line and the cursor line.
struct TestListPos {
  int top;
  int cursor;
};
// The lines of a list before its end line.
int test_list_count(const char* lines);
// UP and DOWN on a list of `count` lines: one line, scrolling at the
// window's edges, and from either end round to the other. False for other
// keys.
bool test_list_move(TestListPos* pos, int count, uint32_t key);

// Decimal digits of a signed value, "-" first for negatives; returns out.
char* test_format_int(int32_t value, char* out);
// Asks for a number on an edit line under `prompt`; with `hex` set the
// letters A-F come from the keys of the hex input. The evaluated value as a
// signed 32-bit integer; 0 when cancelled or when it is not a real number.
int32_t test_input_value(const char* prompt, int hex);
// The character code the number input takes for a key: the hex digit
// codes 26-31 for X,theta,T, log, ln, sin, cos and tan, the key itself for
// other characters; 0 for a key it does not take.
uint32_t test_input_char(uint32_t code, uint32_t is_char);

// The screens behind the viewer's keys.
void test_letter_screen();
void test_free_size_popup();
// A dumped run of bytes: `limit` bytes from `start` of a block of
// `block` bytes; bytes outside the block are never read (their lines show
// nothing).
struct TestDump {
  const uint8_t* base;
  int64_t block;
  int64_t start;
  int64_t limit;
};
// Byte dump: eight lines of "OOOO:BB", one byte a line.
void test_byte_dump(const TestDump& dump);
// Line dump: seven lines of "OOOO:" and eight bytes.
void test_line_dump(const TestDump& dump);
// The text of one line (for the screens and their checks): the byte at
// `offset`, or the eight bytes from 8 * `line`; empty outside the run.
void test_byte_line(const TestDump& dump, int64_t offset, char* out);
void test_eight_line(const TestDump& dump, int64_t line, char* out);
// The last window top of each dump (0 when the run fits one window).
int64_t test_byte_dump_last_top(const TestDump& dump);
int64_t test_line_dump_last_top(const TestDump& dump);
// The dump of an address typed on F4 or F5: an offset into the calculator RAM.
TestDump test_ram_dump(int32_t address);
