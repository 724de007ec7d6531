#pragma once
// Display state the firmware keeps for the status bar and the host: colour
// mode, the frame colour word, the status-bar title and indicator stores.
#include <cstdint>

constexpr int kStatusTitleMax = 84;
constexpr uint8_t kNoForcedPenColour = 0xFD;

// The frame colour word (RGB565) the kernel saves around the main menu.
extern uint16_t disp_frame_colour;
// The test mode's forced pen colour: an index below 8 overrides, 0xFD none.
extern uint8_t disp_forced_pen_colour;

// 1 full colour, 0 eight colours; the host's painter reads it.
void disp_set_colour_mode(uint8_t flag);
// Sets the frame colour word: the forced colour, else green in examination
// mode, else the palette colour of `colour_index`.
void disp_set_pen_colour(int colour_index);

// Status-bar title: op 0 clears (words 1, 0, 0x700), 1 reads the words into
// `words`, 2 stores `words` and the text (at most 84 bytes, whole characters;
// null: empty). Other ops change nothing. Returns the stored text.
const char* disp_status_title(int op, const char* text, uint32_t* words);
// Status indicator word: op 0 word 0, 1 word 0x303 (both with colours 7),
// 2 reads the colours into the places given, 3 stores the word and the
// colours from the places given, 4 ORs `value` in, 5 clears its bits.
// Null places are skipped. Returns the word.
uint32_t disp_status_state(int op, uint32_t value, uint8_t* colour1, uint8_t* colour2);
