#pragma once
// Characters typed on the PC keyboard, turned into key events: keys of the
// face's keyboard table, letters (as codes or as ALPHA keys) and the typed
// character set.
#include <cstdint>

// The view flags that decide how a character is queued.
struct TypingFlags {
  bool keyboard = true;  // letters go as characters, not as keys
  bool caps = false;     // lower-case letters become upper case
  int eval_mode = 0;     // 0 off, 1 playback, 2 recording
};

// Hooks filled by the host: the face library's keyboard table (key number
// for a character, or -1), the calculator's code of a Unicode character (0:
// the calculator has none), pressing a key by number, and the key-log tool
// that takes events in evaluation modes 1 and 2.
struct TypingHooks {
  int (*face_key_for_char)(uint32_t c) = nullptr;
  unsigned (*calc_code_for_char)(char32_t c) = nullptr;
  void (*press_key_number)(int key_number) = nullptr;
  void (*keylog_play_key)(int32_t column, int32_t row, uint16_t code, int kind) = nullptr;
  bool (*keylog_idle)() = nullptr;
};
void key_set_typing_hooks(const TypingHooks& hooks);

// True for the 131 character values queued as code-only events.
bool key_is_typed_char(uint32_t c);

// The ALPHA key of an upper-case letter: true and its column and row.
bool key_letter_position(uint32_t c, int32_t* column, int32_t* row);

// Queues a code-only or matrix event the way the view does (returns 1).
int view_post_event(int32_t column, int32_t row, uint16_t code, int kind, const TypingFlags& flags);

// The code of the code-only event a character goes in as with the keyboard
// flag set, whatever the calculator's shift state: a letter as itself (upper
// case under caps), any other character as the calculator's code for it. 0
// for a control character and for one the calculator has no code for.
uint16_t key_typed_code(uint32_t c, const TypingFlags& flags);

// One character as the window receives it (a Unicode value). With the
// keyboard flag set, every character the calculator has goes in as that
// character, whatever the calculator's shift state: only keys clicked on the
// case take their ALPHA or SHIFT meaning. With the flag clear, characters of
// the face's keyboard table press their keys and letters their ALPHA keys.
// A character beyond ASCII goes in as the calculator's code for it. Outside
// the evaluation modes a character that finds the queue full waits in the
// typing backlog (key_post_typed). False when a printable character was
// refused: the calculator has no code for it, or the backlog is full.
bool key_type_char(uint32_t c, const TypingFlags& flags);
