#pragma once
// The distribution graph screen of the TEST and DIST commands: a DRAW
// builds the curve entry, fits a view window to the command, draws the
// graph and runs its screen (the statistic, P, a chosen x with its density
// or the ANOVA cell means shown and stored in letter variables; V-Window,
// SET UP, colour and picture keys) until a key leaves with an exit code the
// command body acts on. Firmware thread only; one graph at a time.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/statapp/graph/stat_curve.h"

// Commands of a DRAW: the first drawing after a computation, and again.
constexpr int kDgraphDraw = 34, kDgraphRedraw = 35;

// Exit codes.
enum DgraphExit : int {
  DGRAPH_NO_PARAMS = 0,  // the saved parameters could not be read (error box 4 shown)
  DGRAPH_QUIT = -1,
  DGRAPH_EXIT = -2,        // an error reported, EXIT while a value shows, or the X input left empty
  DGRAPH_NOT_NUMBER = -6,  // the X input's first key cannot start a number
  DGRAPH_LEFT = -11,       // EXIT or G<->T on the graph; a refused F test
  DGRAPH_CHARACTER = -12,  // a character key in the X input's point wait
  DGRAPH_AC = -13,
  DGRAPH_CHANGED = -14,  // the view window or the graph settings changed
};

// Keys of the screen and its waits.
enum DgraphKey : uint32_t {
  DGK_STATISTIC_LAST = 4,  // TEST F1: 1 Z, 2 t, 3 chi-square, 4 F
  DGK_P = 5,               // TEST F2
};

// The graph being shown: the engine's context, its curve and the value P
// shows. Lives in one global while a DRAW runs.
struct StatDgraph {
  GraphScreen screen;
  int number;
  StatCurveData* curve;  // firmware heap
  BcdReal value;         // p-value, density or probability; 0 for ANOVA
  uint8_t graph_flag;    // 1 while the screen runs
  uint8_t drawing_started, redraw;
};
extern StatDgraph g_stat_dgraph;
// Set to 0x8000 when a statistics graph was shown or left with EXIT.
extern uint16_t g_stat_dgraph_state_word;

// The DRAW of a command with a graph: its result record, the Data setting
// (tests) and 34 or 35; the screen's exit code.
int stat_dgraph_command(uint32_t code, uint8_t* record, int data, int command);

// The steps of a DRAW.
void stat_dgraph_init_context(GraphScreen* screen);
int stat_dgraph_setup_window(StatDgraph* g, int command);
int stat_dgraph_preset_window(uint8_t* window, StatDgraph* g);
int stat_dgraph_run(int command, StatDgraph* g);
int stat_dgraph_draw(StatDgraph* g);
int stat_dgraph_screen(StatDgraph* g);

// The value line: value 1 after letter 1 at x 0 and, unless one_value,
// value 2 after letter 2 at x 192 (letters as messages or plain letters).
// Nothing when SETUP byte 27 is 1.
void stat_dgraph_show_values(const BcdReal* value2, const BcdReal* value1, char letter1, char letter2, bool one_value);
// The lines of the P.D and C.D graphs (numbers 10-17).
void stat_dgraph_dist_lines(const StatDgraph* g);
// The origin's "O" out of the freshly drawn axes where the value lines the
// graph can show would cover part of it: whole or not at all. Nothing when
// SETUP byte 27 is 1.
void stat_dgraph_fit_origin_name(const StatDgraph* g);
// Stores a shown value into a letter variable, unless it is an error value.
void stat_dgraph_store_letter(char letter, const BcdReal& value);
// A value as the value line writes it: formatted in 13 characters without
// its leading blanks and padded to 16, or "ERROR" for an error value.
void stat_dgraph_value_text(const BcdReal& value, char* out, int size);

// Shows the cursor at (x, y) and waits: 0 or an exit code; the key read
// comes out through key.
int stat_dgraph_point_wait(StatDgraph* g, uint32_t* key, const BcdReal& x, const BcdReal& y, uint32_t mode);
// Whether the X input may start with this key (a character code).
bool stat_dgraph_starts_number(uint32_t key);
// The X input: 0 with a value inside the window, -2 left without one, -6
// for a first key that cannot start a number. first_key 0: start empty;
// kDgraphEditAgain: edit the text typed last.
constexpr uint32_t kDgraphEditAgain = 0xFFFFFFFFu;
int stat_dgraph_input_x(StatDgraph* g, uint32_t first_key, BcdReal* value);
// The trace of the ANOVA means: 0 when left with its key, else an exit code.
int stat_dgraph_trace_means(StatDgraph* g);
// The picture, colour and background keys of the screen.
void stat_dgraph_picture_key(StatDgraph* g, uint32_t key);
