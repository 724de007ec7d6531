#pragma once
// Gives the statistical graph engine the graph screen and the list
// statistics of the calculation functions (see sgraph_services.h).
void graph_install_statgraph_services();
