#pragma once
// Gives the statistical graph engine the graph screen, its window's view
// values and the list statistics of the calculation functions (see
// sgraph_services.h, sgraph_view_services.h).
void graph_install_statgraph_services();
// The pens, conversions and window stores of the statistical plotters
// (called by graph_install_statgraph_services).
void graph_install_statgraph_plot_services();
// The screen fields Picture Plot's markers set (called by
// graph_install_statgraph_services).
void graph_install_pplot_screen_services();
