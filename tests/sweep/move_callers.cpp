// Every function of the calculator's code that stores to or loads from the
// clipboard, a function memory or a graph memory, or copies a function
// text: the road of this sweep that walks it (the start of the road's
// name), or why none does. move_callers.py finds the functions in the code
// and refuses one without a row; the sweep refuses a row whose road never
// ran.
#include "tests/sweep/move_tally.h"

const std::vector<MoveCaller>& move_callers() {
  static const std::vector<MoveCaller> rows = {
      // The one-line editors' keys (list and matrix values, SETUP's and the
      // dialogs' value prompts, the function list's line, the search lines).
      {"input_cursor_keys", "list and matrix value line of 255 bytes PASTE", ""},
      {"input_select_mode", "list and matrix value line of 255 bytes COPY", ""},
      // The function memories.
      {"popup_func_memory", "function memory STORE", ""},
      {"insert_memory", "function memory RECALL", ""},
      {"pedit_fmem_store", "program editor function memory STORE", ""},
      {"pedit_function_memory", "program editor function memory RECALL", ""},
      {"stored_expression", "Exp>Str of a function memory", ""},
      {"expr_function_text", "function memory evaluated by reference", ""},
      {"memory_head", "",
       "draws the first characters of each memory in the Function Memory list; it moves none (the list's "
       "drawing is the function memory screen tests')"},
      // The Graph application's copies.
      {"graph_memory_store_popup", "graph memory store", ""},
      {"graph_func_entry_copy_clip", "function list COPY of Y1", ""},
      {"copy_list", "",
       "the statistics COPY into the function list: it moves no user's text, the formula is written from the "
       "regression results (its digits and its refusal when too long are the statistics graph tests'); the "
       "store it ends in is walked by the function list copy of Y1 into Y2"},
      // The calculation editors and the equation solutions.
      {"mathio_copy_selection", "math editor COPY", ""},
      {"mathio_edit_key", "math editor PASTE", ""},
      {"copy_to_paste_buffer", "math editor PASTE", ""},
      {"copy_selected", "equation parametric line COPY", ""},
      // Noterra.
      {"notr_sel_copy", "Noterra strip COPY", ""},
      {"notr_text_paste", "Noterra strip PASTE", ""},
      {"notr_copy_strip_text", "Noterra strip COPY outside editing", ""},
      {"paste_key", "",
       "reads the clipboard only to choose the step of a calculation line's PASTE: the text step pastes "
       "through notr_text_paste, the math step through mathio_edit_key, both walked"},
      // The program editor and the script editor.
      {"pedit_copy_selection", "program editor COPY", ""},
      {"pyapp_program_editor", "program editor PASTE", ""},
      {"pedit_insert_picture_name", "",
       "puts a picture's quoted file name (ASCII) through the paste buffer, never the clipboard's text"},
      {"append_paste_buffer", "",
       "puts the picture name pedit_insert_picture_name left in the paste buffer into the search line"},
      {"pyedit_copy_selection_core", "script editor COPY", ""},
      {"pyedit_paste", "script editor", ""},
      {"pyedit_clip_keep", "script editor COPY", ""},
      {"pyedit_clip_kept", "script editor COPY", ""},
      {"empty_clipboard", "", "empties the clipboard when the Python application starts: it moves no text"},
      {"pyport_fatal_error", "", "empties the clipboard when Python stops on a fatal error: it moves no text"},
      // The storage layer, which reaches the clipboard's item by its name.
      {"not_in_old_format", "",
       "names the items a file of the older format cannot hold, so that saving in it leaves them out: it "
       "reads and writes no text"},
      {"sfile_import_skip_old_item", "",
       "an older generation's file brings no clipboard: importing it skips the item and writes nothing"},
      {"storage/byteorder/classify.cpp", "",
       "the table giving the clipboard's item its layout for a byte-order conversion, which carries the item "
       "whole: no function of its own"},
      {"system_group", "",
       "the memory manager's SYSTEM group finds the clipboard to show, save or delete the item whole; it puts "
       "no text into another store"},
  };
  return rows;
}
