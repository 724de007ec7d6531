#pragma once
// What every road of the move sweep shares: the tally of roads and faults,
// the calculator texts moved, and a text shown as hexadecimal.
#include <cstdio>
#include <string>
#include <vector>

// Calculator texts: what, the bytes, and what arrives (a lone lead byte at
// the end is no character: it is left behind). Two-byte tokens whose second
// byte is 0, a lead byte and a blank; one-byte tokens around them. `typed`:
// an editor can hold the text (a lone lead byte comes only from outside).
struct MoveText {
  std::string what, bytes, arrives;
  bool typed;
};
const std::vector<MoveText>& move_texts();

struct MoveTally {
  int roads = 0;
  std::vector<std::string> faults, ran;
  void road(const std::string& name, bool ok, const std::string& detail = "") {
    ++roads;
    ran.push_back(name);
    if (!ok) faults.push_back(name + (detail.empty() ? "" : ": " + detail));
  }
};

// A function of the calculator's code that stores or loads a moved text
// (move_callers.py finds them all): the start of the name of the road that
// walks it, or why none does.
struct MoveCaller {
  const char* caller;
  const char* road;
  const char* why;
};
const std::vector<MoveCaller>& move_callers();

inline std::string move_hex(const std::string& s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) std::snprintf(b, sizeof b, "%02x", c), out += b;
  return out;
}

// True when `got` is `want` cut at a character boundary (whole tokens).
bool move_whole_prefix(const std::string& got, const std::string& want);
// The clipboard's text as stored (nothing converted), or "-" without one.
std::string move_clip_text();
// A text of n bytes ending in a two-byte token (its edge at n - 2).
std::string move_long_text(int n);

// The roads of other editors and lists than the script editor's.
void move_program_editor_roads(MoveTally& tally, const MoveText& t);
void move_value_line_roads(MoveTally& tally, const MoveText& t, int capacity);
// The keys the next key reads take, one a wait, then EXIT for every box
// that follows: a code below 0x100 is a typed character, any other a
// control code.
void move_queue_keys(const std::vector<uint32_t>& keys);
void move_noterra_copy_roads(MoveTally& tally, const MoveText& t);
void move_noterra_strip_copy_road(MoveTally& tally, const MoveText& t);
void move_function_copy_road(MoveTally& tally, const MoveText& t);
void move_function_copy_roads(MoveTally& tally);
void move_graph_memory_road(MoveTally& tally, const MoveText& t);
void move_function_clip_road(MoveTally& tally, const MoveText& t);
void move_function_line_fmem_road(MoveTally& tally, const MoveText& t);
void move_fmem_dialog_roads(MoveTally& tally, const MoveText& t);
void move_fmem_exp_to_str_road(MoveTally& tally, const MoveText& t);
void move_fmem_reference_roads(MoveTally& tally);
void move_program_fmem_roads(MoveTally& tally, const MoveText& t);
void move_math_editor_roads(MoveTally& tally, const MoveText& t);
void move_equation_copy_roads(MoveTally& tally);
