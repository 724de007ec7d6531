// The screen-frame lines of `orvantis-probe scene geodoc`: vw, vwset,
// checkwin, suffix, setbar, bar and `get status_title`. They work on the
// workspace's editor state as the application does; a box shown meanwhile
// prints `error-box CODE` or `msg-box ...`.
#include <cstdlib>
#include <string>
#include <vector>

#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/frame/geo_units.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/view/view_window.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/screen/video_state.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/probe_geodoc.h"

namespace {
using Words = std::vector<std::string>;

// "get" is left out on purpose of this list: geodoc_frame_op accepts it only with the word
// status_title.
const char* const kWords[] = {"vw", "vwset", "checkwin", "suffix", "setbar", "bar"};

bool integer(const std::string& w, long* out, long low, long high) {
  char* end = nullptr;
  *out = std::strtol(w.c_str(), &end, 10);
  return !w.empty() && !*end && *out >= low && *out <= high;
}

bool numbers(const Words& w, size_t from, size_t count, BcdWork* out) {
  // Extra words are allowed here, since vwset has a flag after its four numbers; callers check the
  // full word count themselves.
  if (w.size() < from + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!geo_parse_number(w[from + i], out[i])) return false;
  return true;
}

// Null without an editor, so callers test the result before using the window.
view_window* holder() { return geo_editor ? geo_editor->holder : nullptr; }

std::string window_text() {
  const SimpleGeometryView* v = holder() ? holder()->view : nullptr;
  if (!v) return "none";
  return "x=" + geo_number_text(v->x_min) + "," + geo_number_text(v->x_max) + " y=" + geo_number_text(v->y_min) + "," +
         geo_number_text(v->y_max);
}

bool check_window(const Words& w, std::string* out) {
  BcdWork v[3];
  if (w.size() != 4 || !numbers(w, 1, 3, v)) return false;
  BcdReal record[3];
  // The check takes stored number records, so the three parsed working numbers are converted
  // first.
  for (int i = 0; i < 3; ++i) num_from_work(&v[i], &record[i]);
  *out = std::to_string(geo_check_window(record));
  return true;
}

// suffix KIND LENGTH-UNIT ANGLE-UNIT SHOW: the settings stored into the
// current document, then the suffix of KIND alone.
bool suffix(const Words& w, std::string* out) {
  long k = 0, length = 0, angle = 0, show = 0;
  // Every word is checked before anything is stored, so a refused line leaves the document's
  // settings alone. The length unit is 0 to 15; the angle unit and the show flag are 0 or 1.
  if (!geo_document || w.size() != 5 || !integer(w[1], &k, -1000, 1000) || !integer(w[2], &length, 0, 15) ||
      !integer(w[3], &angle, 0, 1) || !integer(w[4], &show, 0, 1))
    return false;
  // These settings stay in the document after the line, so later lines see them too;
  // geo_unit_suffix gets only the kind and the buffer.
  geo_document->settings_word = static_cast<uint32_t>(length);
  geo_document->settings_byte1 = static_cast<uint8_t>(angle);
  geo_document->settings_byte2 = static_cast<uint8_t>(show);
  // Zero-filled, so the text is already an empty string if nothing is written to it.
  char text[kMsgTextMax + 1] = {};
  geo_unit_suffix(static_cast<int32_t>(k), text);
  *out = call_quote_string(text);
  return true;
}
}  // namespace

bool geodoc_frame_word(const std::string& word) {
  for (const char* k : kWords)
    if (word == k) return true;
  return false;
}

bool geodoc_frame_op(const Words& w, std::string* out, bool* handled) {
  const std::string& name = w[0];
  *handled = geodoc_frame_word(name) || (name == "get" && w.size() == 2 && w[1] == "status_title");
  if (!*handled) return false;
  // Set before any branch runs, so that a box raised by one of the calls below is reported through
  // geodoc_print_box. It is not reset on the way out.
  geo_box_watch = geodoc_print_box;
  long on = 0;
  if (name == "vw" && w.size() == 1) {
    *out = window_text();
  } else if (name == "vwset") {
    BcdWork v[4];
    long flag = 0;
    // The line has six words: the name, four bounds and a flag of 0 or 1. All are parsed before
    // the window is changed.
    if (!holder() || w.size() != 6 || !numbers(w, 1, 4, v) || !integer(w[5], &flag, 0, 1)) return false;
    view_window_set(holder(), NumRect{v[0], v[1], v[2], v[3], 1}, static_cast<int32_t>(flag));
    *out = window_text();
  } else if (name == "checkwin") {
    return check_window(w, out);
  } else if (name == "suffix") {
    return suffix(w, out);
  } else if (name == "setbar" && w.size() == 2 && integer(w[1], &on, 0, 1)) {
    // The global is stored first and the same value is then passed to the view, which keeps the
    // two in agreement.
    geo_bar_shown = static_cast<uint32_t>(on);
    geo_view_set_bar(geo_bar_shown);
    *out = "0";
  } else if (name == "bar" && w.size() == 1) {
    geo_draw_bottom_bar();
    *out = "0";
  } else if (name == "get") {
    // Only "get status_title" can arrive here, because the handled test above turned away every
    // other form of get.
    uint32_t words[3] = {};
    *out = call_quote_string(disp_status_title(1, nullptr, words));
  } else {
    return false;
  }
  return true;
}
