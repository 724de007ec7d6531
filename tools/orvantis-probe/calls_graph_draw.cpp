// Calls of the graph layers, pens, lines and marks (firmware/graph/layer)
// and of the drawers (firmware/graph/draw) for the probe's call table. A
// GraphLayer argument is `layer` (the probe screen's drawing layer) or
// `shade` (its shading layer); the screen is the probe's own record.
#include <cstdio>
#include <string>

#include "firmware/graph/draw/graph_draw.h"
#include "firmware/graph/layer/graph_layer.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Tests the next word against both names and skips it only after a match, so an unknown word
// returns false with layer unset. Both results come from the drawing layer of the one probe
// screen, which is why the shading layer is looked up through it.
bool layer_arg(CallArgs& a, uint8_t*& layer) {
  uint8_t* drawing = graph_screen_layer(probe_graph_screen());
  if (a.next_is("layer"))
    layer = drawing;
  else if (a.next_is("shade"))
    layer = graph_shade_layer(drawing);
  else
    return false;
  return a.skip();
}

// Reads from left to right and stops at the first failure, which leaves the later elements of v
// unset. Callers must return false then and not use v.
bool ints(CallArgs& a, int32_t* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!a.i32(v[i])) return false;
  return true;
}

// LAYER then n integers.
template <int N>
bool layer_ints(CallArgs& a, uint8_t*& layer, int32_t (&v)[N]) {
  // N is deduced from the array, so the length of v in a handler decides how many integers its
  // call takes. The && order is the order of the argument line, and end() comes last to refuse
  // extra arguments.
  return layer_arg(a, layer) && ints(a, v, N) && a.end();
}

CallRegister r_plot(
    "graph_plot_point",
    [](CallArgs& a) {
      uint8_t* l;
      int32_t v[5];  // column row mode flags colour
      if (!layer_ints(a, l, v)) return false;
      // The mode is cut to its low 8 bits, so 257 arrives as 1. The flags keep their 32 bits: -1
      // arrives as 0xFFFFFFFF.
      graph_plot_point(l, v[0], v[1], static_cast<uint8_t>(v[2]), static_cast<uint32_t>(v[3]), v[4]);
      // The plot routine's outcome is not reported. This 0 says that the arguments were read and
      // the routine returned; dump or graph_layer_get shows what is on the layer.
      a.result_int(0);
      return true;
    },
    "LAYER COLUMN ROW MODE FLAGS COLOUR");
CallRegister r_pen(
    "graph_pen_dot",
    [](CallArgs& a) {
      uint8_t* l;
      int32_t v[5];  // column row style flags colour
      if (!layer_ints(a, l, v)) return false;
      // Unlike the mode of graph_plot_point, the style is passed at full width.
      graph_pen_dot(l, v[0], v[1], v[2], static_cast<uint32_t>(v[3]), v[4]);
      a.result_int(0);
      return true;
    },
    "LAYER COLUMN ROW STYLE FLAGS COLOUR");

// F is a template argument, so each instance is a plain function that takes just CallArgs&, as the
// table entries need. A routine fits here only with this exact parameter list: both end points,
// style, flags, colour.
template <void (*F)(uint8_t*, int32_t, int32_t, int32_t, int32_t, int, uint32_t, int)>
bool line_call(CallArgs& a) {
  uint8_t* l;
  int32_t v[7];  // c1 r1 c2 r2 style flags colour
  if (!layer_ints(a, l, v)) return false;
  F(l, v[0], v[1], v[2], v[3], v[4], static_cast<uint32_t>(v[5]), v[6]);
  a.result_int(0);
  return true;
}
CallRegister r_line("graph_line_pixels", line_call<graph_line_pixels>, "LAYER C1 R1 C2 R2 STYLE FLAGS COLOUR");
CallRegister r_segment("graph_draw_segment", line_call<graph_draw_segment>, "LAYER C1 R1 C2 R2 STYLE FLAGS COLOUR");

CallRegister r_dot3(
    "graph_plot_dot3",
    [](CallArgs& a) {
      int32_t c, r, flags, colour;
      uint8_t* l;
      // The layer stands third here, after the point, so layer_ints does not fit. The arguments
      // must be read in the order they are written, and the reads are chained by hand.
      if (!a.i32(c) || !a.i32(r) || !layer_arg(a, l) || !a.i32(flags) || !a.i32(colour) || !a.end()) return false;
      graph_plot_dot3(c, r, l, static_cast<uint32_t>(flags), colour);
      a.result_int(0);
      return true;
    },
    "COLUMN ROW LAYER FLAGS COLOUR");
CallRegister r_mark(
    "graph_draw_mark",
    [](CallArgs& a) {
      int32_t c, r, v[4];  // mode flags colour kind
      uint8_t* l;
      // The point and the layer come first again, then four integers in one read. The kind is the
      // last of them, v[3], behind the colour.
      if (!a.i32(c) || !a.i32(r) || !layer_arg(a, l) || !ints(a, v, 4) || !a.end()) return false;
      graph_draw_mark(c, r, l, static_cast<uint8_t>(v[0]), static_cast<uint32_t>(v[1]), v[2], v[3]);
      a.result_int(0);
      return true;
    },
    "COLUMN ROW LAYER MODE FLAGS COLOUR KIND");
CallRegister r_get(
    "graph_layer_get",
    [](CallArgs& a) {
      uint8_t* l;
      int32_t v[2];
      if (!layer_ints(a, l, v)) return false;
      // The value is given as it is, so 255, which dump shows as '-', appears here as the number
      // 255.
      a.result_int(graph_layer_get(l, v[0], v[1]));
      return true;
    },
    "LAYER COLUMN ROW");
CallRegister r_set(
    "graph_layer_set",
    [](CallArgs& a) {
      uint8_t* l;
      int32_t v[3];
      if (!layer_ints(a, l, v)) return false;
      graph_layer_set(l, v[0], v[1], v[2]);
      a.result_int(0);
      return true;
    },
    "LAYER COLUMN ROW NIBBLE");
CallRegister r_border(
    "graph_layer_clear_border",
    [](CallArgs& a) {
      uint8_t* l;
      if (!layer_arg(a, l) || !a.end()) return false;
      graph_layer_clear_border(l);
      a.result_int(0);
      return true;
    },
    "LAYER");
CallRegister r_dump(
    "dump",
    [](CallArgs& a) {
      uint8_t* l;
      int32_t v[4];  // column row width height
      // Width may be 0 to 384 and height 0 to 192, which bounds the output to 192 lines of 384
      // characters. A height of 0 gives the result without rows. The start column and row are not
      // limited here; graph_layer_get receives them as given.
      if (!layer_ints(a, l, v) || v[2] < 0 || v[3] < 0 || v[2] > 384 || v[3] > 192) return false;
      a.result_int(0);
      for (int32_t r = 0; r < v[3]; ++r) {
        std::string line;
        for (int32_t c = 0; c < v[2]; ++c) {
          const int n = graph_layer_get(l, v[0] + c, v[1] + r);
          // 255 must be tested before the lookup, since the digit string has just the indexes 0 to
          // 15. A value of 10 prints as A.
          line += n == 255 ? '-' : "0123456789ABCDEF"[n];
        }
        std::printf("%s\n", line.c_str());
      }
      return true;
    },
    "LAYER COLUMN ROW WIDTH HEIGHT");
CallRegister r_counter(
    "pen_counter",
    [](CallArgs& a) {
      uint32_t n;
      if (!a.u32(n) || !a.end()) return false;
      // Overwrites the engine's global counter, which the graph_pen_counter call reads back.
      graph_pen_counter = n;
      a.result_int(0);
      return true;
    },
    "N");
// The lambda reads the variable when the call runs. Passing the value itself would fix it at
// registration.
CallRegister r_counter_read("graph_pen_counter", call_number<[] { return graph_pen_counter; }>, "");

// ---- small tests: two integers in, one out
template <auto F>
bool two_ints(CallArgs& a) {
  int32_t v[2];
  if (!ints(a, v, 2) || !a.end()) return false;
  a.result_int(F(v[0], v[1]));
  return true;
}
// The lambda takes two int32_t and lets them convert to the parameter types of graph_flag_same, so
// two_ints needs no cast of its own.
CallRegister r_same("graph_flag_same", two_ints<[](int32_t x, int32_t y) { return graph_flag_same(x, y); }>, "A B");
CallRegister r_opposite("graph_flag_not_opposite",
                        two_ints<[](int32_t x, int32_t y) { return graph_flag_not_opposite(x, y); }>, "A B");
CallRegister r_colour_start("graph_list_colour_start", two_ints<graph_list_colour_start>, "COLOUR NUMBER");

// ---- the direct family
CallRegister r_pen_direct(
    "graph_pen_direct",
    [](CallArgs& a) {
      int32_t v[6];  // column row style flags colour step
      if (!ints(a, v, 6) || !a.end()) return false;
      // Flags and step are both passed as unsigned, so a step of -1 arrives as 4294967295.
      graph_pen_direct(v[0], v[1], v[2], static_cast<uint32_t>(v[3]), v[4], static_cast<uint32_t>(v[5]));
      a.result_int(0);
      return true;
    },
    "COLUMN ROW STYLE FLAGS COLOUR STEP");
CallRegister r_line_direct(
    "graph_draw_line_direct",
    [](CallArgs& a) {
      int32_t v[7];
      if (!ints(a, v, 7) || !a.end()) return false;
      // The direct calls take no layer argument, so the coordinates start at v[0].
      graph_draw_line_direct(v[0], v[1], v[2], v[3], v[4], static_cast<uint32_t>(v[5]), v[6]);
      a.result_int(0);
      return true;
    },
    "C1 R1 C2 R2 STYLE FLAGS COLOUR");
CallRegister r_hline_direct(
    "graph_draw_hline_direct",
    [](CallArgs& a) {
      int32_t v[4];
      if (!ints(a, v, 4) || !a.end()) return false;
      graph_draw_hline_direct(v[0], v[1], static_cast<uint32_t>(v[2]), v[3]);
      a.result_int(0);
      return true;
    },
    "ROW STYLE FLAGS COLOUR");
CallRegister r_box(
    "graph_draw_box_frame",
    [](CallArgs& a) {
      int32_t v[5];
      if (!ints(a, v, 5) || !a.end()) return false;
      // Both columns come before both rows, unlike the line calls. "10 50 5 20 3" means columns 10
      // and 50, rows 5 and 20, colour 3; graph_draw_line_direct would read the first four as a
      // line from column 10, row 50 to column 5, row 20.
      graph_draw_box_frame(v[0], v[1], v[2], v[3], v[4]);
      a.result_int(0);
      return true;
    },
    "C1 C2 R1 R2 COLOUR");

// ---- the drawers
CallRegister r_draw_all("graph_draw_all", call_number<[] { return graph_draw_all(probe_graph_screen()); }>, "");
// Wraps the drawers that share this signature. The screen is the record that
// graph_build_func_table works on, and the entry is passed as an index, not as a pointer.
template <int (*F)(GraphScreen*, int, int, int)>
bool drawer(CallArgs& a) {
  int32_t v[3];  // entry graph colour
  if (!ints(a, v, 3) || !a.end()) return false;
  a.result_int(F(probe_graph_screen(), v[0], v[1], v[2]));
  return true;
}
CallRegister r_draw_y("graph_draw_y", drawer<graph_draw_y>, "ENTRY GRAPH COLOUR");
CallRegister r_draw_x("graph_draw_x", drawer<graph_draw_x>, "ENTRY GRAPH COLOUR");
CallRegister r_draw_param("graph_draw_param", drawer<graph_draw_param>, "ENTRY GRAPH COLOUR");
CallRegister r_table_plot(
    "graph_draw_table_plot",
    [](CallArgs& a) {
      int32_t v[2];
      if (!ints(a, v, 2) || !a.end()) return false;
      a.result_int(graph_draw_table_plot(probe_graph_screen(), v[0], v[1]));
      return true;
    },
    "ENTRY COLOUR");
CallRegister r_replay(
    "graph_replay_points",
    [](CallArgs& a) {
      int32_t v[3];
      if (!ints(a, v, 3) || !a.end()) return false;
      // The replay routine gets the probe screen too, so it works on the state that earlier calls
      // left in that record.
      graph_replay_points(probe_graph_screen(), v[0], v[1], v[2]);
      a.result_int(0);
      return true;
    },
    "ENTRY PIECE COLOUR");
CallRegister r_screen_flags(
    "graph_screen_flags",
    [](CallArgs& a) {
      uint32_t flags;
      if (!a.u32(flags) || !a.end()) return false;
      // Replaces the whole flag word instead of adding bits: 5 followed by 2 leaves 2. The value
      // stays for later calls until it is written again or the screen is reset.
      probe_graph_screen()->flags = flags;
      a.result_int(0);
      return true;
    },
    "FLAGS");
}  // namespace
