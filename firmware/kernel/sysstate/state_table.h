#pragma once
// The system-state table: the globals that make up the running state, packed
// into a byte stream and restored from it. Group 0x2000 is the application
// context (the Noterra strip switches); 0xDF00 the calculator state (letter
// variables, SETUP, four reserved words) that travels in files and items.
#include <cstdint>

constexpr uint32_t kStateGroupApp = 0x2000;
constexpr uint32_t kStateGroupCalc = 0xDF00;
// Room for the packed calculator state: the sparse form can reach 944 bytes,
// more than the full size of 912.
constexpr uint32_t kStateCalcMax = 944;
constexpr uint32_t kStateScreenArea = 410600;

// Packs (direction 0) or restores (nonzero) the records of `mask` through
// `stream`. `full_setup` 0 restores the 100-byte SETUP form (after a reset to
// the defaults); `keep_screens` nonzero skips the screen save of the
// application context.
void sfile_state_table_copy(uint32_t mask, uint8_t* stream, uint32_t direction, uint32_t full_setup,
                            uint32_t keep_screens);
// As above, restoring from a stream of `length` bytes: stops at its end
// (what is not reached keeps its value). Returns the bytes used.
uint32_t sfile_state_restore(uint32_t mask, const uint8_t* stream, uint32_t length, uint32_t full_setup);
uint32_t sfile_state_packed_size(uint32_t mask);
uint32_t sfile_state_full_size(uint32_t mask);
void sfile_value_order(const uint8_t* source, uint8_t* destination);
uint8_t* sfile_value24_order(const uint8_t* source, uint8_t* destination);

// The reserved word of the calculator state (0 until a restore writes it).
extern uint32_t g_state_reserved_word;
// The kernel's block for Noterra strip switching: packed application context
// (5,760 bytes) ahead of the 410,600-byte screen area at 8,192.
extern uint8_t g_strip_switch_block[];
// The flag word of the screen save: 0 copies the screens into the area, else
// they are exchanged. Asked of Noterra; 1 while it has no application strip.
uint32_t sysstate_strip_flag_word();
extern uint32_t (*g_sysstate_strip_flag_source)();

// Kind-5 words: a host pointer as a 32-bit handle and back. Handles are the
// RAM or heap handle, else 0x80000000 | an index into a table kept for the run.
uint32_t sysstate_pointer_handle(const void* pointer);
const void* sysstate_handle_pointer(uint32_t handle);
