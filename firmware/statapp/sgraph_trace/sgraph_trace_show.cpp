// The name and values of the traced element, and the letters X, Y and F
// that keep them.
#include <cstring>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/statapp/sgraph_trace/sgraph_trace.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/cond/sgraph_draw.h"
#include "firmware/statgraph/pictplot/items/pplot_state.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/trace/sgraph_trace_points.h"
#include "firmware/statgraph/trace/sgraph_value_text.h"
#include "firmware/storage/letters/letters.h"
#include "registry/message_ids.h"

namespace {
// Shows what the trace is standing on: a name at the top left and its values on the line at row
// 174. sgraph_trace_show takes the slot's type and colour from the records, draws the name, and
// then, only while SETUP_COORD is 0, stores the letters and hands the values to the layout for
// that type. The smaller show functions chain their printing: the position a name's print returns
// is where its value starts. Colours pass through plain_colour on their way to the print calls.
constexpr int32_t kValueY = 174, kSecondX = 192, kBandTop = 168, kBandBottom = 191;
constexpr int32_t kBoxEqualsX = 60, kBoxValueX = 72;
constexpr int kValueMode = 0x8021;
constexpr int kBlack = 0, kWhite = 7, kNoColour = 15, kFallBack = 255;
constexpr size_t kRoom = 160;

// Colour 15 is printed as black (0); the other values pass unchanged, so callers may hand over a
// colour straight from a record.
int plain_colour(int colour) { return colour == kNoColour ? kBlack : colour; }

// A box point's value in 6 characters; the error message for an error value.
MsgText box_value_text(const BcdReal& v) {
  if (reg::is_error(v)) return sgraph_value_text(v);
  MsgText out{};
  CalcValue value = reg::value_of(v), plain{};
  // The value is brought to its plain form before the 6-character formatting. Error values have
  // already left above, so the formatter does not get one.
  val_to_plain(&value, &plain);
  char field[kRoom] = {};
  fmt_value_6(&plain, field);
  msg_text_append_calc(&out, field);
  return out;
}

int print(int x, const char* text, int colour) {
  return font_print_medium_at(0, x, kValueY, text, plain_colour(colour), kWhite, 0, 0, 0, nullptr);
}
int print(int x, const MsgText& text, int colour) {
  return msg_draw_text_medium(&text, x, kValueY, 0, plain_colour(colour), kWhite);
}
int print_message(int x, int message, int colour) {
  MsgText m{};
  msg_get(message, &m);
  return msg_draw_text_medium_box(&m, x, kValueY, kValueMode, plain_colour(colour));
}

// The value follows directly behind the name, because the first print's result is the x position
// of the second. A longer name therefore moves its value to the right.
void name_and_value(int x, const char* name, const BcdReal& v, int colour) {
  const int end = print(x, name, colour);
  print(end, sgraph_value_text(v), colour);
}

void store(uint8_t letter, const BcdReal& v) {
  // An error value leaves the letter as it was, so the letter keeps the result of an earlier
  // element.
  if (reg::is_error(v)) return;
  const CalcValue value = reg::value_of(v);
  var_store_letter(letter, value.b);
}

// Picture Plot's time layouts: layout 1 plots Y against time, layout 2 X.
void time_names(const char** first, const char** second) {
  // Outside Picture Plot the layout is 0 and both names stay as the caller set them, so callers
  // must fill them in first. Layout 1 gives "T=" and "Y=", layout 2 gives "T=" and "X=".
  const uint16_t layout = sgraph_trace_pplot_layout();
  if (layout != 1 && layout != 2) return;
  *first = "T=";
  *second = layout == 1 ? "Y=" : "X=";
}

}  // namespace

bool sgraph_trace_in_pplot() { return kern_is_current_app("@PICTPLT") != 0; }
// The application is tested first, so the Picture Plot state is read only while that application
// is the current one; elsewhere the layout is 0.
uint16_t sgraph_trace_pplot_layout() { return sgraph_trace_in_pplot() ? pplot_time_layout() : 0; }

void sgraph_trace_clear_band() { gscr_clear_rect(0, 383, kBandTop, kBandBottom); }

void sgraph_trace_show_xy(const BcdReal& x, const BcdReal& y, int colour, const char* first_name,
                          const char* second_name) {
  name_and_value(0, first_name, x, colour);
  name_and_value(kSecondX, second_name, y, colour);
}

// Each coordinate may bring its own colour, and 255 means the common one. With x_colour 255,
// y_colour 1 and colour 4, X is printed in 4 and Y in 1. Colour 15 is no fallback here: it goes on
// to plain_colour and becomes black.
void sgraph_trace_show_xy_coloured(const BcdReal& x, const BcdReal& y, int x_colour, int y_colour, int colour) {
  const char* first = "X=";
  const char* second = "Y=";
  time_names(&first, &second);
  name_and_value(0, first, x, x_colour == kFallBack ? colour : x_colour);
  name_and_value(kSecondX, second, y, y_colour == kFallBack ? colour : y_colour);
}

void sgraph_trace_show_class(const BcdReal& x, const BcdReal& f, int colour) {
  // The message is printed first, as the inner call, and its end position places the value, so the
  // wording may change length without a fixed column for the number.
  print(print_message(0, MSG_CLASS_X, colour), sgraph_value_text(x), colour);
  print(print_message(kSecondX, MSG_FREQUENCY, colour), sgraph_value_text(f), colour);
}

// Unlike the other layouts, the "=" and the value sit at fixed columns 60 and 72, so the value
// stays in place while the point's name changes. The value is limited to 6 characters.
void sgraph_trace_show_box(int name_message, const BcdReal& x, int colour) {
  print_message(0, name_message, colour);
  print(kBoxEqualsX, "=", colour);
  print(kBoxValueX, box_value_text(x), colour);
}

// The message with the number in the message's digits (full-width under a
// code page), in the medium font at the top left.
void sgraph_draw_name(int message, int number, int colour) {
  MsgText m{};
  msg_get(message, &m);
  // A negative number means a name without a number; 0 is still appended.
  if (number >= 0) msg_text_append_number(static_cast<uint32_t>(number), &m);
  msg_draw_text_medium(&m, 0, 0, 0, plain_colour(colour), kWhite);
}

void sgraph_trace_show(GraphScreen* screen, const SgraphTraceState& state, const uint8_t* conds,
                       const uint8_t* extended, const BcdReal& x, const BcdReal& y) {
  const int slot = state.slot;
  const uint8_t* cond = sgraph_cond_of(conds, slot);
  const uint16_t type = sgraph_slot_type(conds, slot);
  const int colour = plain_colour(sgraph_trace_element_colour(state, conds, extended));
  // The refresh has to come before the name, which is drawn onto the fresh picture. With
  // SETUP_COORD at 1 the function returns below before it prints values.
  if (g_setup_record[SETUP_COORD] == 1) graph_refresh_screen(screen);
  if (type == kSgBar) {
    // A bar graph is named by its data series and only when SETUP_GRAPH_FUNC is 0; the other types
    // get the graph label whatever that setting is.
    if (g_setup_record[SETUP_GRAPH_FUNC] == 0) sgraph_draw_name(MSG_DATA, state.series, colour);
  } else {
    sgraph_draw_graph_label(conds, slot, nullptr, sgraph_label_colour(extended, slot, cond, colour));
  }
  // The letters are stored after this test, so with the coordinates switched off the trace leaves
  // X, Y and F untouched.
  if (g_setup_record[SETUP_COORD] != 0) return;
  switch (type) {
    case kSgScatter:
    case kSgXyLine:
      store('X', x);
      store('Y', y);
      sgraph_trace_show_xy_coloured(x, y, colour, colour, colour);
      return;
    case kSgHist:
    case kSgBroken:
      // y is the class's frequency.
      store('X', x);
      store('F', y);
      sgraph_trace_show_class(x, y, colour);
      return;
    case kSgMedBox:
    case kSgMedBoxOutliers: {
      store('X', x);
      const int name = sgraph_trace_box_point_name(slot, type, state.index);
      // The point names count from 1: name 1 gives MSG_BOX_FIRST itself and name 3 gives
      // MSG_BOX_FIRST + 2. A 0 stands for a point that is none of the box's own and is shown as an
      // outlier.
      sgraph_trace_show_box(name ? MSG_BOX_FIRST + name - 1 : MSG_OUTLIER, x, colour);
      return;
    }
    case kSgBar: {
      const uint8_t* ex = sgraph_condex_of(extended, slot);
      BcdReal value{};
      // An element that cannot be read is shown as error value 4 instead of ending the display. No
      // letter is stored for a bar.
      if (sgraph_bar_element(ex, state.series, state.index, &value)) value = reg::error(4);
      sgraph_bar_trace_text(ex, state.index, value, static_cast<uint8_t>(colour));
      return;
    }
    // A pie gets its label above, but no value line and no letters.
    case kSgPie:
      return;
    default:
      // NPPlot, N-Dist and the regressions.
      store('X', x);
      // The letters follow the parameters x and y, not the printed names, which time_names may
      // change just below.
      store('Y', y);
      const char* first = "X=";
      const char* second = "Y=";
      time_names(&first, &second);
      sgraph_trace_show_xy(x, y, colour, first, second);
  }
}
