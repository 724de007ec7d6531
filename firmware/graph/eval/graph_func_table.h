#pragma once
// The table of functions to draw: up to 30 entries and a terminator (style
// 0) in a block of 31 slots that the graph screen record holds by handle.
// Every 32-bit field holds a handle, an index or an offset, never a host
// address, so that an entry may be kept in an item.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"

// A list of plotted points: its record count and the byte offset of its
// first record in the graph work block (firmware/graph/eval/graph_points.h).
struct GraphPointList {
  uint32_t count;
  uint32_t first;
};

struct GraphFuncTableEntry {
  // The token string as a RAM handle (hnd_to_ptr; an item's text moves only
  // when main memory shifts), or with type GFT_BUILTIN the index of a
  // built-in evaluator (graph_eval.h). 0 none.
  mutable uint32_t expression;
  // Table-matrix entries: the matrix row count. With type GFT_INTEGRAL: the
  // handle of a block of two reals, the X range's bounds.
  uint32_t rows;
  // Function number 1..20, the Recursion formula or program graph number;
  // negative for entries without an item.
  int32_t number;
  // Multi-graph layouts: the cell index. Expressions: byte 0 the start state
  // of an X range, byte 1 the substitution letter or the domain state bits.
  uint32_t cell_tail;
  // List elements or substitution values. Table-matrix entries: byte 0 the
  // connect byte (0 lines, 1 marks only), byte 1 the mark kind.
  uint32_t count;
  uint32_t reserved;
  uint32_t type;  // the GraphFuncType word widened, with GraphTableType bits
  uint8_t style;  // line style code; 0 ends the table
  uint8_t kind;   // GraphEntryKind, with 0x40 for the plain-style selector
  uint8_t var_class;
  uint8_t colour;  // Palette index
  GraphPointList points;
  // The main-memory shift count (mm_shift_count) at which `expression` was
  // found; another count makes graph_entry_text find the text again (0:
  // not followed, the entry's maker keeps the handle).
  mutable uint32_t text_shift;
};
static_assert(sizeof(GraphFuncTableEntry) == 44);

constexpr int kGraphTableSlots = 31;
constexpr int kGraphTableMax = 30;

// Bits of the widened type word beside those of the stored type.
enum GraphTableType : uint32_t {
  GFT_INTEGRAL = 0x0040,    // shades an integral over an X range
  GFT_RANGE_KIND = 0x0030,  // with GFT_INTEGRAL: 0x00 up to, 0x10 from, 0x20 between, 0x30 outside the bounds
  GFT_TABLE = 0x0810,       // drawn from the table matrix "GRAPHTBL"
  GFT_BUILTIN = 0x1000,     // a built-in evaluator
  GFT_LIST = 0x2000,        // the expression yields a list: one graph per element
  GFT_DOMAIN = 0x4000,      // a domain follows the expression
  GFT_SUBST = 0x8000,       // a substitution list follows the expression
};

// Drawing kinds and variable classes.
enum GraphEntryKind : uint8_t {
  GKIND_Y = 1,
  GKIND_X = 2,
  GKIND_PARAM = 3,
  GKIND_POLAR = 4,
  GKIND_PROGRAM = 5,
  GKIND_PLAIN_STYLE = 0x40,
};
enum GraphVarClass : uint8_t { GCLASS_XY = 1, GCLASS_POLAR = 2, GCLASS_PARAM = 3 };

// Selectors of graph_build_func_table besides an application's selection
// mask (GraphFuncFlag): the graphs of a table (lines, marks, either).
constexpr int kGraphSelTableLines = 1, kGraphSelTableMarks = 2, kGraphSelTable = 32;
constexpr int kGraphSelPlainStyle = 16, kGraphSelGraph = 128;

// The screen's entry block, made (zeroed) on first use; null when the heap
// has no room.
GraphFuncTableEntry* graph_func_table_take(GraphScreen* screen);
// The screen's entry block, or null when it has none.
GraphFuncTableEntry* graph_func_table(const GraphScreen* screen);
// Returns the block to the heap.
void graph_func_table_release(GraphScreen* screen);

// Collects the functions of the selector into the screen's table and
// returns the number of entries (0 also when the block cannot be had).
int graph_build_func_table(GraphScreen* screen, int selector);

// The entry's token string, or null (no expression, or a built-in). The
// text of a graph function or program graph is found again when main memory
// has shifted since it was found; a reader that evaluates it reads a copy
// (TokTextCopy), since the evaluation may shift main memory once more.
const uint8_t* graph_entry_text(const GraphFuncTableEntry* entry);

// Finds the text of a graph function or program graph entry again and keeps
// its handle in the entry: 1, or 0 for an entry of another kind or a text
// that is gone (the handle stays).
int graph_entry_find_text(const GraphFuncTableEntry* entry);
