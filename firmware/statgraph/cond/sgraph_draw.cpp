/*
 * Draws the enabled statistical graphs slot by slot and stops at the first plotter that answers a
 * nonzero code. For each slot sgraph_draw_graphs first puts up the label, in a colour taken from
 * the graph where one is available, and then draw_slot picks the plotter by type from
 * g_sgraph_plotters and runs it. A Pie goes through up to three plotters in turn and gets no
 * label. The condition records are only read; the screen and the plotter table are the shared
 * state.
 */
#include "firmware/statgraph/cond/sgraph_draw.h"

#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/cond/sgraph_plotters.h"
#include "firmware/statgraph/services/sgraph_services.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "host/core/host_message.h"
#include "registry/message_ids.h"

namespace {
constexpr int kLabelMode = 0x8011;
constexpr uint32_t kFlagSharedArea = 0x20;  // the graph fills the area its own way
constexpr char kPictPlotFolder[] = "@PICTPLT";

uint8_t low(uint8_t b) { return b & 0x0F; }
uint8_t high(uint8_t b) { return b >> 4; }

// The plotter of a type; null when the type draws nothing.
SgraphPlotter plotter_of(uint16_t type) {
  const SgraphPlotters& p = g_sgraph_plotters;
  switch (type) {
    case kSgScatter:
      return p.scatter;
    case kSgXyLine:
      return p.xyline;
    case kSgNpPlot:
      return p.npplot;
    case kSgHist:
      return p.hist;
    case kSgMedBox:
      return p.medbox;
    case kSgMedBoxOutliers:
      return p.medbox_outliers;
    case kSgBroken:
      return p.broken;
    case kSgPie:
      return p.pie;
    case kSgBar:
      return p.bar;
    default:
      // N-Dist and all regression kinds share the curve plotter, which gets the condition record
      // and so can tell them apart. Any other type yields null and is skipped without an error.
      return type == kSgNDist || sgraph_type_is_regression(type) ? p.curve : nullptr;
  }
}

int draw_slot(GraphScreen* screen, int slot, const uint8_t* cond, const uint8_t* extended) {
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  // Pie and Bar need the extended record, and the Pie branch below reads it without a further
  // test, so this return has to stay ahead of it.
  if ((type == kSgPie || type == kSgBar) && !extended) return 0;
  SgraphPlotter plot = plotter_of(type);
  if (!plot) return 0;
  // The flag is set before plotting and only once a plotter has been found, so a type that draws
  // nothing leaves the screen's flags alone.
  if (type == kSgHist || type == kSgMedBox || type == kSgMedBoxOutliers || type == kSgPie || type == kSgBar)
    sgraph_svc_set_flags(screen, kFlagSharedArea);
  int c = plot(slot, cond, extended, screen);
  if (c != 0 || type != kSgPie) return c;
  // A Clear border drops only the circle; the value list carries the chart's
  // numbers and is drawn whatever the border.
  if (low(extended[kCondExPieStyle]) == 0) c = g_sgraph_plotters.pie_companion(slot, cond, extended, screen);
  if (c == 0) c = g_sgraph_plotters.pie_legend(slot, cond, extended, screen);
  return c;
}
}  // namespace

void sgraph_draw_graph_label(const uint8_t* conds, int slot, const uint8_t* single, uint8_t colour) {
  // A single record takes precedence, and conds may then be null. The slot number still chooses
  // the wording.
  const uint8_t* cond = single ? single : sgraph_cond_of(conds, slot);
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  if (type == kSgPie || type == kSgBar || g_setup_record[SETUP_GRAPH_FUNC] != 0) return;
  MsgText text{};
  if (slot == 0) {
    msg_get(MSG_REGRESSION, &text);
  } else if (std::strncmp(g_kern_app_folder, kPictPlotFolder, sizeof kPictPlotFolder) == 0) {  // ascii: folder
    msg_get(MSG_PLOT, &text);
  } else {
    msg_get(MSG_STAT_GRAPH, &text);
    msg_text_append_number(static_cast<uint32_t>(slot), &text);
  }
  msg_draw_text_medium_box(&text, 0, 0, kLabelMode, colour);
}

// The passed colour comes back for a graph that is not drawn, for a type without a colour of its
// own and when the colour function answers nonzero.
uint8_t sgraph_label_colour(const uint8_t* extended, int slot, const uint8_t* cond, uint8_t colour) {
  if (sgraph_rec_word(cond, kCondDraw) != 1) return colour;
  const uint16_t type = sgraph_rec_word(cond, kCondType);
  uint8_t own = colour;
  if (type == kSgScatter || type == kSgXyLine || sgraph_type_is_regression(type)) {
    if (g_sgraph_plotters.label_colour_xy(slot, cond, extended, &own) == 0) return own;
  } else if (type == kSgNpPlot || type == kSgHist || type == kSgNDist || type == kSgBroken) {
    if (g_sgraph_plotters.label_colour_data(slot, cond, extended, &own) == 0) return own;
  } else if ((type == kSgMedBox || type == kSgMedBoxOutliers) && extended) {
    const uint8_t box = extended[kCondExBoxColours], outer = extended[kCondExOutlierColours];
    // A box graph has one label colour only if its parts agree, otherwise 0. With box byte 0x11
    // and outer byte 0x12, a plain box gives 1, but the type with outliers gives 0 because their
    // colour is 2.
    const bool box_agrees = low(box) == high(box) && high(outer) == low(box);
    const bool outliers_agree = type == kSgMedBox || low(outer) == low(box);
    return box_agrees && outliers_agree ? low(box) : 0;
  }
  return colour;
}

int sgraph_draw_graphs(GraphScreen* screen, const uint8_t* conds, const uint8_t* extended) {
  int result = 0;
  for (int slot = 0; slot < kStatGraphSlotsDrawn; ++slot) {
    const uint8_t* cond = sgraph_cond_of(conds, slot);
    const uint8_t* ext = sgraph_condex_of(extended, slot);
    if (sgraph_rec_word(cond, kCondDraw) != 1) continue;
    // The label and the repaint come before the plotter runs, so the name is already shown during
    // a slow plot. A Pie skips this whole step.
    if (sgraph_rec_word(cond, kCondType) != kSgPie) {
      sgraph_svc_refresh(screen);
      sgraph_draw_graph_label(conds, slot, nullptr, sgraph_label_colour(ext, slot, cond, 0));
      host_send_message(HM_REPAINT);
    }
    // Both calls are made again for each drawn slot, just before its plotter starts.
    reg_arm_break();
    sbar_busy_show_once();
    result = draw_slot(screen, slot, cond, ext);
    if (result) break;
  }
  // This is reached after a failure too, so the screen is refreshed with whatever was drawn before
  // the stop.
  sgraph_svc_refresh(screen);
  return result;
}
