#pragma once
// The character, font and colour tests of the test menu's entry '2': the
// `--- TEST ---` menu and the screens behind it. Each screen draws straight
// into the video memory and reads keys with key_read; EXIT and QUIT leave.
// Firmware thread only.
#include <cstdint>

// The screens' shared data (font_test_data.cpp).
constexpr int kTestColourCount = 8;
// Palette indices in the order the screens step through them, and their names.
extern const uint8_t kTestColourOrder[kTestColourCount];
extern const char* const kTestColourNames[kTestColourCount];
// Lead bytes of the character pages; 0 is the page without a lead byte.
constexpr int kTestPageCount = 7;
extern const uint8_t kTestPageLeads[kTestPageCount];
// Drawing modes of each screen's list.
extern const int kTestLargeModes[4];
extern const int kTestMediumModes[4];
extern const char* const kTestMediumModeNames[4];
extern const int kTestSmallModes[10];
extern const int kTestCodePageModes[5];
// 1 for a low byte whose cell stays empty: it would start a two-byte code.
bool test_low_byte_skipped(uint8_t low);
// "7F**"; "00**" for the page without a lead byte. `out` holds 5 bytes.
void test_page_label(uint8_t lead, char* out);
// The RGB565 colour of step `index` (taken modulo 8) of the colour order.
uint16_t test_colour(int index);
// Steps an index by `delta` modulo `count`.
int test_step(int index, int delta, int count);
// Every character page in two halves: `draw` shows the half from row
// `start`, a key that `change` takes redraws it, any other key goes on to
// the second half (from the row `second` gives for that key) or the next page.
struct TestPageTour {
  void (*draw)(uint8_t lead, int start, void* look);
  bool (*change)(uint32_t is_char, uint32_t code, void* look);
  int (*second)(uint32_t is_char);
};
void test_page_tour(const TestPageTour& tour, void* look);

// The menu (entry '2' of the test menu).
void test_font_lang_menu();

// Its screens.
void test_character_code();
void test_mini_chara_code();
void test_minimini_chara();
void test_font_comparison();
// GB Code (936) and SJIS Code (932): the code-page fetchers are installed
// for the screen and removed afterwards.
void test_codepage_chars(uint32_t code_page);
void test_function_menu();
void test_color_set();

// Shared steps: the function keys reset with an empty menu 0; the status
// bar off and its rows white, with that reset; and the status bar back on.
void test_fkeys_empty();
void test_status_bar_off();
void test_status_bar_on();
// The label image of `label` from built-in set `set` (0 or 1), the current
// set put back; a label the set does not hold gives its fallback image.
void test_label_image(int set, int32_t label, uint8_t* image);
