// Statement templates and catalog insertion: text before the cursor, text
// after it, with "\r" for a new line and "\b" for a delete.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"

const PyeditTemplate kPyeditTemplateTable[kPyeditTemplates] = {
    {2, "if ", ":\r"},
    {4, "if ", ":\r\r\b\belse:\r"},
    {5, "if ", ":\r\r\b\belif:\r\r\b\belse:\r"},
    {2, "for i in ", ":\r"},
    {2, "for i in range(", "):\r"},
    {2, "while ", ":\r"},
};

namespace {
void type_part(PyeditState& st, const char* text) {
  for (const char* p = text; *p; ++p) {
    if (*p == '\r') {
      pyedit_new_line(st, 1);
    } else if (*p == '\b') {
      pyedit_delete_back(st);
    } else {
      char t[64], s[16];
      if (pyapp_key_text(static_cast<uint8_t>(*p), t, sizeof t, s, sizeof s) > 0)
        pyedit_insert_text(st, t, str_length(t), s, str_length(s));
    }
  }
}
}  // namespace

int pyedit_insert_template(PyeditState& st, const PyeditTemplate& tpl) {
  if (st.cursor.column + static_cast<int>(std::strlen(tpl.before)) >= kPyeditCells) return 0;  // ascii: fixed texts
  if (tpl.lines_needed >= kPyeditLines - st.line_count) return 0;
  // The text behind the cursor goes onto a line of its own below.
  const PyeditCursor at = st.cursor;
  const PyeditView view = st.view;
  if (!pyedit_new_line(st, 1)) return 0;
  st.cursor = at;
  st.view = view;
  uint8_t& mode = g_setup_record[SETUP_INSERT];
  const uint8_t saved_mode = mode;
  mode = 1;
  type_part(st, tpl.before);
  const PyeditCursor typed = st.cursor;
  const PyeditView typed_view = st.view;
  type_part(st, tpl.after);
  st.cursor = typed;
  st.view = typed_view;
  mode = saved_mode;
  return 1;
}

int pyedit_insert_catalog(PyeditState& st, const char* text, const char* suffix) {
  int returns = 0;
  for (const char* p = text; *p; ++p) returns += *p == '\r';
  for (const char* p = suffix; *p; ++p) returns += *p == '\r';
  if (returns) return pyedit_insert_template(st, PyeditTemplate{returns, text, suffix});
  const int text_length = static_cast<int>(std::strlen(text));      // ascii: the catalog's fixed texts
  const int suffix_length = static_cast<int>(std::strlen(suffix));  // ascii: the catalog's fixed texts
  return pyedit_insert_text(st, text, text_length, suffix, suffix_length);
}
