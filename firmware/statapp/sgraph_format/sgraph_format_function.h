#pragma once
// The FORMAT editor's slot 4: the graph functions drawn over the
// statistical graphs.

// The line style and colour of graph function `function` set through the
// graph screen's function format popup; 0 (the editor goes to Finish), or
// -30 for a function without text (nothing set).
int sgraph_format_graph_function(int function);
