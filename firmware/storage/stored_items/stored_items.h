#pragma once
// Small named items of main memory with operations of their own: the string
// variables "STR<n>", the function memories "FMEM" + byte n and the graph
// background "BACKGROU" (all kind 4 in folder "main"). Data positions are
// RAM handles; 0 means none.
#include <cstdint>

// Item names: "STR" and n in decimal; "FMEM" and the byte n, zero-padded.
void var_str_name(uint32_t n, char* name9);
void var_fmem_name(uint8_t n, char* name9);

uint32_t var_str_find(uint32_t n);
// Replaces "STR"n with the text and its terminator.
int var_str_store(uint32_t n, const char* text);

// The data handle of function memory n, or 0; `size` (when given) takes the
// item's size in bytes.
uint32_t var_fmem_find(uint8_t n, uint32_t* size = nullptr);
// Length of its text; 0 when it does not exist.
uint32_t var_fmem_length(uint8_t n);
int var_fmem_store(uint8_t n, const char* text);

// The background path is 16-bit units ended by 0 (or 0xFFFF) in the item;
// readers take at most kBackgroundBufferSize bytes of it.
constexpr uint32_t kBackgroundBufferSize = 532;
// Copies the item into `buffer` (532 bytes) and returns the path's length in
// units; 0 and the buffer untouched when no background is set.
uint32_t var_read_background(uint16_t* buffer);
// Replaces the path; when the new one cannot be stored the old one is put
// back. Returns the code of storing the new path.
int var_store_background(const uint16_t* path);
// Removes the item (SETUP's reset); nothing without main memory.
void var_forget_background();
