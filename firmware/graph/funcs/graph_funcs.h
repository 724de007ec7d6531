#pragma once
// The graph functions: items "1".."20" of "main" (type 200): u16 type word
// (a GraphFuncType), u8 selection flags, u8 line style, then the expression
// as a token string of at most 256 bytes with its 0. An item of exactly 4
// bytes or of more than 260 reads as an empty expression. Functions n
// outside 1..20 read as missing.
#include <cstddef>
#include <cstdint>

constexpr int kGraphFuncCount = 20;
constexpr uint32_t kGraphFuncHeader = 4;
constexpr uint32_t kGraphFuncMaxText = 256;
constexpr uint8_t kGraphFuncNewStyle = 2;

// Selection flag bits, one per using application.
enum GraphFuncFlag : uint8_t {
  GFUNC_SEL_GRAPH = 0x80,
  GFUNC_SEL_RIGHT = 0x40,
  GFUNC_SEL_TABLE = 0x20,
  GFUNC_SEL_DYNA = 0x10,
  GFUNC_SEL_STAT = 0x08,
  GFUNC_SEL_CAS = 0x04,
};

// The types in the order of SETUP byte 24 (Y=, r=, Param, X=, Y>, Y<, Y>=,
// Y<=, X>, X<, X>=, X<=).
extern const uint16_t kGraphFuncTypes[12];
uint16_t graph_func_default_type();

// What an edit discards besides "GRAPHTBL": every state item (full) or only
// the coordinate values (light).
enum class GraphClear { full, light };
// Deletes "GRAPHTBL" between two clean-ups of the given form.
void graph_func_invalidate(GraphClear clear);

// Readers. The pointer and length cover the item's text room (item size - 4).
const uint8_t* graph_func_text_ptr(int n);
// Function n's text in place, its item first rewritten as the list reads
// it when the text does not end on a 0 inside the item (one from a memory
// file may not): a lone lead byte at its end dropped, a terminator added.
// Null when missing, read as empty for its size, or not to be rewritten.
const uint8_t* graph_func_sealed_text(int n);
uint32_t graph_func_text_length(int n);
uint16_t graph_func_read_type(int n);
// Copies the text into buffer (257 bytes at least), 0-terminated; empty
// when missing, of size 4 or above 260.
uint8_t* graph_func_read_text(int n, uint8_t* buffer);
uint8_t graph_func_read_style(int n);
bool graph_func_test_flags(int n, uint8_t mask);
// The stored type for a function with a text, else the default of SETUP 24.
uint16_t graph_func_type(int n);
// Just behind the first separator 0xF6 (the Y part of a parametric pair), or
// the terminating 0; two-byte tokens are stepped over whole.
const uint8_t* graph_func_second_part(const uint8_t* text);

// Stores a text as the expression of item `name` of the kind's folder:
// whole = 1 keeps all of it, whole = 0 stops after the first ':', carriage
// return or display-result token. 0; 4 when the item cannot be made or
// grown or the stored text would be longer than 256 bytes (item unchanged).
int graph_func_write(uint8_t kind, const char* name, const uint8_t* text, int whole);
// The same for a text from outside in a buffer of `capacity` bytes: nothing
// at or past its end is read; a lead byte that would take the buffer's last
// byte as its second ends the text in its place.
int graph_func_write_n(uint8_t kind, const char* name, const uint8_t* text, size_t capacity, int whole);
// The editing operations of the function lists; each first invalidates.
int graph_func_set_text(const uint8_t* text, int n, GraphClear clear = GraphClear::full);
// graph_func_set_text for a text from outside in a buffer of `capacity` bytes.
int graph_func_set_text_n(const uint8_t* text, size_t capacity, int n, GraphClear clear = GraphClear::full);
// clear 1 = the full clean-up and "GRAPHTBL" deleted; any other value
// changes only the style.
int graph_func_set_style(int n, uint8_t style, int clear);
int graph_func_set_type(int n, uint16_t type, GraphClear clear = GraphClear::full);
int graph_func_change_flags(int n, int set, uint8_t mask, GraphClear clear = GraphClear::full);
void graph_func_delete(int n, GraphClear clear = GraphClear::full);

// The readers over any item of the function layout (the Recursion formulas
// and the program graphs share them): the item with at least its header,
// or null; its text copied as graph_func_read_text copies it.
const uint8_t* gfunc_item(const char* folder, const char* name, uint32_t* size);
uint8_t* gfunc_copy_text(const char* folder, const char* name, uint8_t* buffer);
// Whether a text in `room` bytes of an item, measured as the list reads it
// (gfunc_copy_text), ends on a 0 inside them: only such a text is handed to
// the evaluator in place.
bool gfunc_text_intact(const uint8_t* text, uint32_t room);
// graph_func_sealed_text for any item of the layout in the kind's folder.
const uint8_t* gfunc_sealed_text(uint8_t kind, const char* name);
// Writes `count` bytes at `offset` of the item's 4-byte header; a missing
// item (or one shorter than its header) is first made of the header `fresh`
// with the bytes laid over it. 0, or 4 when it cannot be written.
int gfunc_write_header(const char* folder, const char* name, uint32_t offset, const void* data, uint32_t count,
                       const uint8_t* fresh);
