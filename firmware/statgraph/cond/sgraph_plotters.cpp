// The plotter of each graph type and the label colours, as the dispatch
// finds them.
#include "firmware/statgraph/cond/sgraph_plotters.h"

#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/box/sgraph_box.h"
#include "firmware/statgraph/curve/sgraph_curve.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/statgraph/plot/sgraph_points.h"

SgraphPlotters g_sgraph_plotters = {
    sgraph_plot_scatter,    sgraph_plot_xyline,          sgraph_plot_npplot,     sgraph_plot_histogram,
    sgraph_plot_medbox,     sgraph_plot_medbox_outliers, sgraph_plot_curve,      sgraph_plot_broken,
    sgraph_draw_pie,        sgraph_pie_circle_step,      sgraph_pie_legend_step, sgraph_plot_bar,
    sgraph_label_colour_xy, sgraph_label_colour_data,
};
