#pragma once
// The stores behind cmd_store_assignment, one family a file. Each starts
// with the target token in `token` and ends as cmd_store_assignment does.
#include "firmware/expr/assign/cmd_assign.h"

// 0xF9 page: sequence variables c0-c2, cnStart, Xdot and R-Xdot.
int assign_f9_setting(TokCursor* cursor, Token* token, CalcValue* value);
// 0x7F page: window, zoom, Dyna, table and recursion settings, histogram, lists, Mat, Vct, Dim.
int assign_7f_target(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target);
// List n (number already parsed, token on the token after it); a whole list
// stored takes new_name, when not empty, as its name.
int assign_list(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target, uint8_t number,
                const char* new_name);
// Mat or Vct (token on Mat or Vct).
int assign_matrix(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target);
// Dim (token on Dim).
int assign_dim(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target);
