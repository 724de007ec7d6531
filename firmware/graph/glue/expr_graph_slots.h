#pragma once
// Puts graphing's stored functions, sequence formulas, Recursion settings,
// view-window values, list element and pixel test into the expression
// language's table (expr/workers/graph_function_services.h), and its window,
// range and sequence stores into the assignments' (expr/assign/assign_services.h).
void graph_install_expr_services();
void graph_install_assign_services();
