// The single-pixel plot: clipping to the graph area, the write by plot
// mode, then the recomposed pixel shown.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/layer/graph_layer.h"

void graph_plot_point(uint8_t* layer, int32_t column, int32_t row, uint8_t mode, uint32_t flags, int colour) {
  const int32_t right = (flags & GAREA_HALF_WIDTH) ? kPlotHalfRightColumn : kPlotRightColumn;
  if (row < kPlotTopRow || row > kPlotBottomRow || column < kPlotLeftColumn || column > right) return;
  if ((flags & GAREA_STRIP) && !((flags & GAREA_RIGHT_STRIP) ? column >= 339 : column <= 44)) return;
  // The shift comes after the clip, because the limits above are those of the left half. Column 10
  // is tested as 10 and then stored at 202.
  if ((flags & GAREA_HALF_WIDTH) && (flags & GAREA_RIGHT_HALF)) column += 192;
  uint8_t* shade = graph_shade_layer(layer);
  if (mode & GPLOT_ERASE) {
    if (mode & GPLOT_ERASE_LAYER) graph_layer_set(layer, column, row, kLayerEmpty);
    if (mode & GPLOT_SHADE) graph_layer_set(shade, column, row, kLayerEmpty);
  } else {
    graph_layer_set((mode & GPLOT_SHADE) ? shade : layer, column, row, colour);
  }
  // The pixel is read back from the layers rather than drawn in the given colour, so a shading dot
  // stays hidden wherever the sketch layer already holds a colour.
  graph_layer_show(layer, column, row, flags);
}
