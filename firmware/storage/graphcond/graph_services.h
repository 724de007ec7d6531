#pragma once
// What the stat-graph conditions and graph memories take from the graphing
// application: its view windows, function items, colours and Table range.
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/graph/vwin/vwin.h"
