// The Bar graph's texts: the category labels under (or beside) the bars,
// and the trace line of one bar.
#include <cstdio>
#include <cstring>
#include <utility>

#include "firmware/format/fields/fmt_fields.h"
#include "firmware/number/typed/typed.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/pie/sgraph_sheet_pie.h"
#include "firmware/statgraph/plot/sgraph_layer_text.h"
#include "firmware/statgraph/plot/sgraph_plot_common.h"
#include "firmware/statgraph/services/sgraph_plot_services.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/services/sgraph_view_services.h"
#include "firmware/statgraph/trace/sgraph_value_text.h"
#include "registry/message_ids.h"

namespace {
constexpr int kLabelMode = 0x8001, kLabelColour = 0x20;
constexpr int32_t kRightLimit = 381, kVerticalY = 150, kHorizontalX = 10, kBandLeast = 5, kBandSlack = 8;
constexpr size_t kSheetLabelBytes = 49, kRoom = 64;
// The trace line: label field, "f=" and its value.
constexpr int32_t kTraceY = 174, kTraceFx = 192, kTraceLabelWidth = 180;
constexpr int kTraceFields = 17, kTraceMode = 0x8021;
constexpr int kBlack = 0, kWhite = 7;

// A sheet label of at most 49 bytes, cut to `width` pixels of the medium font.
void sheet_text(int slot, uint32_t i, int32_t width, char* out) {
  // The buffer starts zeroed and its byte 49 is set to zero after the call, so the fitting below
  // meets an end within 49 bytes.
  char text[kRoom] = {};
  sgraph_sheet_label_text(slot, i, text, kSheetLabelBytes + 1);
  text[kSheetLabelBytes] = 0;
  sgraph_text_fit_medium(text, width, out, static_cast<int>(kRoom));
}
}  // namespace

int sgraph_bar_labels(int slot, GraphScreen* screen, const uint8_t* extended) {
  const SgraphView v = sgraph_view_of(screen);
  const bool vertical = extended[kBarDirection] == 0;
  BcdReal low = vertical ? v.xmin : v.ymin, high = vertical ? v.xmax : v.ymax;
  // The walk over the categories goes upward in world units, so the limits are put in order here.
  // The axis direction affects just where each text is placed.
  if (reg::holds(high, reg::kRelLt, low)) std::swap(low, high);
  BcdReal start, step, width;
  uint32_t count = 0;
  uint32_t i = sgraph_bar_first_label(extended, low, &start, &step, &width, &count);
  if (i == 0) return kSgCondition;
  const bool sheet = extended[kBarSource] == 1;
  const bool reversed = vertical ? sgraph_x_reversed(screen) : sgraph_y_reversed(screen);
  // When no slot reaches the low limit, i is already count + 1 and the function returns 0 without
  // drawing. Otherwise the walk ends at the first slot that starts beyond the high limit.
  for (; i <= count && !reg::holds(start, reg::kRelGt, high); ++i) {
    const BcdReal end = reg::fx(reg::kFnTrim, reg::add(start, step));
    const int32_t band = vertical ? sgraph_x_span_pixels(screen, start, end) : sgraph_y_span_pixels(screen, start, end);
    // Labels beside horizontal bars are stacked by row. A band of five pixels or fewer ends the
    // labelling altogether instead of skipping one label.
    if (!vertical && band <= kBandLeast) break;
    char text[kRoom];
    if (sheet)
      sheet_text(slot, i, band + kBandSlack, text);
    else
      std::snprintf(text, sizeof text, "%u", i);
    if (text[0]) {
      // Measured in the small font used for drawing, while a sheet label was cut by the medium
      // font and to eight pixels more than its band, so the width must be compared with the band
      // again.
      const int32_t w = font_width_small(text, 0);
      if (vertical) {
        int32_t band_start = 0;
        const uint16_t f = sgraph_x_to_col(screen, &start, &band_start);
        // A start outside the area is moved to the edge, as the span function did for the band, so
        // the text is centred in the visible part of the slot.
        if (f & kPlotOutRight) band_start = kRightLimit;
        if (f & kPlotOutLeft) band_start = 3;
        int32_t x = band_start;
        bool draw = true;
        // A fitting text is centred: band 60 and width 12 leave 24 pixels on each side. On a
        // reversed axis the band extends to the left, so from column 200 the text starts at 200 +
        // 1 - 24 - 12 = 165. A number too wide for its band is left out, while a sheet label is
        // drawn from the band's start, or ending there when reversed.
        if (w <= band)
          x = reversed ? band_start + 1 - (band - w) / 2 - w : band_start + (band - w) / 2;
        else if (!sheet)
          draw = false;
        else if (reversed)
          x = band_start - w;
        if (draw) sgraph_text_small(screen, x, kVerticalY, text, kLabelMode, kLabelColour, kRightLimit);
      } else {
        // Both rows are clamped to the area, so a partly visible slot has its label in the middle
        // of the visible rows.
        const int32_t middle = (sgraph_y_area_row(screen, start) + sgraph_y_area_row(screen, end)) / 2;
        const int32_t y = middle - (reversed ? 9 : 3);
        sgraph_text_small(screen, kHorizontalX, y, text, kLabelMode, kLabelColour, kRightLimit);
      }
    }
    // Each slot begins where the last one ended, so start and i must advance together.
    start = end;
  }
  return 0;
}

void sgraph_bar_trace_text(const uint8_t* extended, uint32_t i, const BcdReal& value, uint8_t colour) {
  char label[kRoom] = {}, field[kRoom] = {};
  if (extended[kBarSource] == 1)
    sheet_text(0, i, kTraceLabelWidth, label);
  else
    std::snprintf(label, sizeof label, "%u", i);
  // n is the length copied and the place where padding begins. Blanks up to 17 characters cover
  // what a longer label left on the line, and the bound keeps one byte for the terminator.
  int n = str_copy_text(field, static_cast<int>(sizeof field), label);
  while (n < kTraceFields && n < static_cast<int>(sizeof field) - 1) field[n++] = ' ';
  field[n] = 0;
  font_print_medium_at(0, 0, kTraceY, field, kBlack, kWhite, 0, 0, 0, nullptr);
  MsgText f{};
  msg_get(MSG_FREQUENCY, &f);
  // The value is drawn from the x this call returns, so it follows the "f=" text however wide the
  // current language makes it.
  const int32_t x = msg_draw_text_medium_box(&f, kTraceFx, kTraceY, kTraceMode, colour);
  const MsgText text = sgraph_value_text(value);
  msg_draw_text_medium(&text, x, kTraceY, 0, kBlack, kWhite);
}
