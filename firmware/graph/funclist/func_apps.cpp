// The applications that show the function list, their selection bits and
// the title row of each.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "firmware/graph/funclist/funclist.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "registry/message_ids.h"

namespace {
// Answers questions about the function list by comparing the running application with fixed folder
// names, then draws the title row to match. A position in the application table leads to the
// selection bit, and some applications share a bit. The title comes from the application and, for
// two of them, from the setup record; the default graph type is added after a colon. Nothing is
// cached, so each call reflects the current application and setup.
struct FuncListApp {
  const char* folder;
  uint8_t bit;
};
// The order is the position the lists compare by.
constexpr FuncListApp kApps[kFuncListApps] = {
    {"@GRAPH", 0x80}, {"@DYNA", 0x10},  {"@STAT", 0x08},   {"@RECUR", 0x10},   {"@CAS", 0x04},    {"@ALGEBRA", 0x04},
    {"@TUTOR", 0x04}, {"@TABLE", 0x20}, {"@SSHEET", 0x08}, {"@PICTPLT", 0x08}, {"@D-LOG4", 0x08}, {"@D-LOG5", 0x08},
};

// A nonzero message means the name is drawn from the message texts, and the plain text serves
// callers that need a string.
struct TypeName {
  uint8_t index;
  const char* text;
  int message;
};
// Default-type texts by SETUP byte 24, ended by index 255.
constexpr TypeName kTypeNames[] = {
    {0, "Y=", 0},    {1, "r=", 0},     {2, "Param", MSG_FUNC_PARAM},
    {3, "X=", 0},    {4, "Y>", 0},     {5, "Y<", 0},
    {6, "Y\x12", 0}, {7, "Y\x10", 0},  {8, "X>", 0},
    {9, "X<", 0},    {10, "X\x12", 0}, {11, "X\x10", 0},
    {255, "", 0},
};

constexpr int kTitleRight = 377;
constexpr int kTitleLastColumn = 21;

// An index not in the table, such as 20, stops at the 255 row and gives an empty name with no
// message, so the reference is valid for every input.
const TypeName& type_entry(int index) {
  const TypeName* t = kTypeNames;
  while (t->index != 255 && t->index != index) ++t;
  return *t;
}
}  // namespace

int graph_func_list_app() {
  for (int i = 0; i < kFuncListApps; ++i)
    if (kern_is_current_app(kApps[i].folder)) return i;
  return -1;
}

// Zero means the application has no selection bit, so callers must test for it before using the
// result as a mask.
uint8_t graph_func_list_app_bit() {
  const int i = graph_func_list_app();
  return i < 0 ? 0 : kApps[i].bit;
}

int graph_func_list_style_column() {
  for (const char* folder : {"@GRAPH", "@TABLE", "@STAT", "@PICTPLT", "@SSHEET"})
    if (kern_is_current_app(folder)) return 1;
  return 0;
}

// The mask drops the relation bits: 0x481 still counts as parametric, while 0x402 does not.
bool graph_func_is_parametric(uint16_t type) { return (type & 0x703) == 0x401; }
bool graph_func_is_x_based(uint16_t type) { return (type & 0x200) != 0; }

const char* graph_func_type_name(int index) { return type_entry(index).text; }

// Returns -1 when the application has no title, which includes @CAS, @ALGEBRA and @TUTOR although
// they are in the table above; the column is set even then.
int32_t graph_func_list_title(int* column) {
  *column = 13;
  if (kern_is_current_app("@GRAPH")) {
    switch (g_setup_record[SETUP_DUAL_SCREEN]) {
      case 0:
        return MSG_GRAPH_GRAPH;
      case 1:
        *column = 15;
        return MSG_GRAPH_TO_TABLE;
      case 2:
        return MSG_TABLE_GRAPH;
      default:
        return MSG_GRAPH_FUNC_302;
    }
  }
  if (kern_is_current_app("@DYNA")) return MSG_DYNAMIC;
  if (kern_is_current_app("@TABLE")) return g_setup_record[SETUP_TABLE_DUAL] ? MSG_TABLE_FUNC : MSG_TABLE_GRAPH;
  if (kern_is_current_app("@RECUR")) return MSG_RECURSION;
  for (const char* folder : {"@STAT", "@SSHEET", "@PICTPLT", "@D-LOG4", "@D-LOG5"})
    if (kern_is_current_app(folder)) return MSG_GRAPH_FUNC_302;
  return -1;
}

// The buffer must hold kMsgTextMax + 1 bytes, and longer text is cut to fit.
int graph_func_list_title_text(const char* title, char* out) {
  const TypeName& t = type_entry(g_setup_record[SETUP_GRAPH_TYPE]);
  // bytes: a message ends at its first 0 in every code page
  std::snprintf(out, kMsgTextMax + 1, "%s%s", title, t.text);  // bytes
  return t.message;
}

int graph_func_list_draw_title() {
  int column = 13;
  const int32_t message = graph_func_list_title(&column);
  if (message < 0) return 0;
  MsgText text;
  if (msg_get(message, &text)) msg_draw_text_clipped(0, 0, kTitleRight, &text, 0, 0, -1);
  // The recursion title stands alone, without the colon and graph type.
  if (message == MSG_RECURSION) return 1;
  // The colon takes the cell before the type: column 12 normally, 14 for the graph-to-table title.
  disp_set_cursor(column - 1, 0);
  disp_print_field(":", 0, kTitleLastColumn);
  char type[kMsgTextMax + 1];
  if (graph_func_list_title_text("", type) == 0) {
    disp_set_cursor(column, 0);
    disp_print_field(type, 0, kTitleLastColumn);
  } else if (msg_get(MSG_FUNC_PARAM, &text)) {
    // Message drawing takes pixels where the cursor takes columns, hence the multiplication by the
    // cell width.
    msg_draw_text_clipped(column * kCellWidth, 0, kTitleRight, &text, 0, 0, -1);
  }
  return 1;
}
