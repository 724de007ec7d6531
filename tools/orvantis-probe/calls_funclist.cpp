// Calls of the function lists and the function-memory dialogs
// (firmware/graph/funclist*, firmware/graph/fmem) for the probe's call table.
#include <cstdint>

#include "firmware/graph/fmem/fmem.h"
#include "firmware/graph/funclist/funclist.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// A popup that reads a memory number into &N.
bool ask(CallArgs& a, int (*popup)(int*)) {
  int32_t* n;
  // The number must be the sole argument; otherwise the popup is not opened.
  if (!a.inout_i32(n) || !a.end()) return false;
  // The popup works on an int copy, and the copy is written back after it returns, whatever its
  // return value.
  int value = *n;
  a.result_int(popup(&value));
  *n = value;
  return true;
}
// A call of one integer argument that returns an integer.
bool one_int(CallArgs& a, int (*f)(int)) {
  int32_t v;
  // There is no range check here, so f receives whatever integer was given.
  if (!a.i32(v) || !a.end()) return false;
  a.result_int(f(v));
  return true;
}

// The lambda captures nothing and fixes the popup, which gives ask() the one-argument form that
// the table takes.
CallRegister r_store_number(
    "popup_ask_memory_number", [](CallArgs& a) { return ask(a, popup_ask_memory_number); }, "&N");
CallRegister r_recall_number(
    "popup_ask_recall_number", [](CallArgs& a) { return ask(a, popup_ask_recall_number); }, "&N");
CallRegister r_list(
    "popup_func_memory_list",
    [](CallArgs& a) {
      int32_t position;
      // The position counts from 1, and kFmemListLast itself is still accepted. Position 0 is
      // refused before the popup is called.
      if (!a.i32(position) || !a.end() || position < 1 || position > kFmemListLast) return false;
      a.result_int(popup_func_memory_list(position));
      return true;
    },
    "POSITION");
CallRegister r_gmem(
    "graph_memory_store_popup",
    [](CallArgs& a) {
      if (!a.end()) return false;
      a.result_int(graph_memory_store_popup());
      return true;
    },
    "");
CallRegister r_delete(
    "graph_func_confirm_delete",
    [](CallArgs& a) {
      int32_t n;
      // Function numbers run from 1 to 20, so 0 and 21 fail here and no dialog opens.
      if (!a.i32(n) || !a.end() || n < 1 || n > 20) return false;
      a.result_int(graph_func_confirm_delete(n));
      return true;
    },
    "N");
CallRegister r_normalise(
    "graph_funcs_normalise",
    [](CallArgs& a) {
      int32_t mode;
      // Just 0 and 1 are passed on as the mode.
      if (!a.i32(mode) || !a.end() || mode < 0 || mode > 1) return false;
      graph_funcs_normalise(mode);
      a.result_int(0);
      return true;
    },
    "0|1");
// The inner lambda casts the token to int, because one_int() expects a function that returns int.
CallRegister r_var_token(
    "graph_func_var_token",
    [](CallArgs& a) { return one_int(a, [](int n) { return static_cast<int>(graph_func_var_token(n)); }); }, "N");
CallRegister r_store_empty(
    "graph_func_store_empty",
    [](CallArgs& a) {
      int32_t n, yt;
      // Only n is held to 1 to 20; yt goes through as it was typed.
      if (!a.i32(n) || !a.i32(yt) || !a.end() || n < 1 || n > 20) return false;
      a.result_int(graph_func_store_empty(n, yt));
      return true;
    },
    "N YT-LINE");
}  // namespace
