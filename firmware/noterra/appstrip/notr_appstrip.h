#pragma once
// App strips and the commands beside them: the popup that lists the strip
// kinds, inserting an app strip and editing its name, the table editors
// opened from a document, a picture strip's frame and inserting a picture
// strip from a picture file.
#include <cstdint>

#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/picture/pict.h"

constexpr uint16_t kNotrAppStripWidth = 384, kNotrAppStripHeight = 33;
constexpr int kNotrAppNameChars = 16;

// The strip-kind popup: 1 with the highlighted place copied out (an empty
// place too), 0 when it was left.
int notr_select_strip_kind(StripKindRecord* chosen);
// An app strip of the chosen kind at the cursor (over a value strip: above
// its calculation line); 0 when nothing was inserted.
int notr_insert_app_strip(NotrStripDesc* desc, const StripKindRecord* chosen);
// The key hand-over of an app strip: its name edited until a key leaves
// it; that key for the main loop, 0 for none.
uint32_t notr_edit_app_strip_name(uint32_t key, int is_character);
// The name line at view row `row`, the text cursor before byte `cursor`.
void notr_draw_app_name(const char* text, int cursor, int row);
// SHIFT+5 on a picture strip: its frame style and colour (colour none
// stores frame kind 0).
void notr_picture_frame_settings();
// Code 17 the matrix and vector editor (answers 30002), 18 the list editor.
uint32_t notr_open_table_editor(uint32_t code);
// A picture file chosen in the browser as a strip at cur_strip: 0 done, -1
// nothing chosen, 4 memory, 43 not a picture, 62 refused by the picture
// layer, other codes a picture of the wrong size.
int notr_insert_picture(NotrStripDesc* desc);
// The chosen file's headers read and checked: 0 with its block-1
// descriptor, else 4 (it did not open), 62 (refused for recall) or 43
// (damaged), each reported.
int notr_picture_file_check(const StorageUnit* path, PictBlockHeader* block);

// The table editors, filled by the start-up list (the editors live above
// the notebook); a null editor leaves the code without effect.
struct NotrTableEditors {
  void (*matrix_editor)();
  int32_t (*list_editor)();
};
extern NotrTableEditors g_notr_table_editors;
