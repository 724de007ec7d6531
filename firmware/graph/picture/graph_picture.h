#pragma once
// Graph pictures: the background picture state of the graph screens, the
// image blits with fading, the composition of background and layers on the
// work area, graph screens saved as picture files (".g3p") and picture
// files loaded back as backgrounds. The file format is the picture
// module's (firmware/picture/pict.h); this is what the graph screen writes
// into it and takes from it. Firmware thread only.
#include <cstdint>

#include "firmware/graph/screen/graph_screen.h"
#include "firmware/storage/fls/fls.h"

// Image formats of the background state.
enum GraphPictFormat : uint8_t {
  GPICT_CODES = 1,   // from 3-bit colour codes, held as a 384 x 192 RGB565 image
  GPICT_RGB565 = 2,  // RGB565, drawn with the fade percent
  GPICT_MONO = 3,    // from a one-bit image, held as a 384 x 192 RGB565 image
};
// State flags.
enum GraphPictFlag : uint32_t {
  GPICT_SHOWN = 1,    // an image is loaded and drawn
  GPICT_CURRENT = 2,  // the image is that of the current background setting
};

// The one background picture state, kept while the firmware runs. The
// image (RGB565, high byte first, width x height) lives in
// graph_background_image().
struct GraphBackground {
  uint8_t format;
  uint32_t flags;
  uint16_t width, height;
  uint8_t fade;  // 0..100 toward white
};
extern GraphBackground g_graph_background;
uint8_t* graph_background_image();
constexpr uint32_t kGraphBackgroundBytes = 384u * 192u * 2u;
// True when an image is loaded and drawn.
bool graph_background_shown();

// SETUP_BACKGROUND: 0 none, 1..20 a picture memory, 21 the "BACKGROU" file.
constexpr uint8_t kBackgroundFile = 21;

// Fading: t[v][p] = v + (63 - v) x p / 100 rounded, v a 6-bit channel.
uint8_t graph_fade_channel(int value, int percent);
// An RGB565 image (width x height, high byte first) into a screen-layout
// buffer (384 pixels a row) at column `column`, skipping `skip_rows` of the
// source; at most 384 x 192 pixels; fade above 0 fades every channel.
void graph_blit_image(uint8_t* destination, const uint8_t* source, int32_t column, int32_t skip_rows, int fade,
                      int width, int height);
// Centred horizontally; an image taller than 192 rows loses its top rows.
void graph_blit_image_centred(uint8_t* destination, const uint8_t* source, int fade, int width, int height);

// The bottom of the composition: white, and the background image on it.
void graph_draw_background_image(uint32_t flags);
// Every non-transparent nibble of the source over the destination (with
// flag bit 7 only the left 192 columns).
void graph_merge_layer(uint8_t* destination, const uint8_t* source, uint32_t flags);
// Background, then the two sketch layers of the screen, onto the work area.
void graph_pict_background(GraphScreen* screen, uint32_t flags);
void graph_pict_background_half(GraphScreen* screen, uint32_t flags);

// Picture files. Options of the save: bit 0 do not ask before overwriting,
// bit 1 do not draw the layers first. 0 (also when the user declined the
// overwrite, `declined` then 1), 42, 44, 45 or 4.
int graph_pict_save_file(GraphScreen* screen, StoragePath path, int* declined, int options);
// 0, or a negative code (the state unchanged): -2 a bad header, block or
// size, -3 a stream that does not inflate, or the storage layer's code.
int graph_pict_load_file(StoragePath path, GraphBackground* state);
// The view window (132 bytes) into the file's state block, adding one when
// it has none. 0 or a negative code; the old file stays on failure.
int graph_pict_store_vwin(StoragePath path, const uint8_t* window);
// The view window of a picture file's state block (flag bit 3, else bit
// 4) stored as "VWIN" value by value with the window's checks: 0, -1 when
// the file cannot be opened or has no sound state block, or the code of a
// value the checks refuse (16, 28, 4; "VWIN" is then as it was).
int graph_view_window_from_picture(StoragePath path);
// The fade percent into the first image block: 0, or 43 ("Data ERROR").
int graph_pict_store_fade(StoragePath path, int fade);
// 184 plus the lengths of the blocks before block n (0..4), from the
// picture header as read (memory order).
int64_t pict_block_offset(int n, const struct PictureHeader* header);
// The format of a colour mode: 1 -> 3, 3 -> 1, 16 -> 2, else 1.
uint8_t pict_mode_to_format(int mode);
// 1 when the paths are equal ignoring the case of 'a'-'z', else 0.
int fls_path_equal(StoragePath a, StoragePath b);

// The path of the background picture file (SETUP byte 44 = 21) into
// `path` (kBackgroundPathUnits): true only for a path inside the storage
// memory "\\fls0\" without "." or ".." parts.
constexpr uint32_t kBackgroundPathUnits = 266;
bool graph_background_path(StorageUnit* path);
// The path of picture memory n (1..20) in "\\fls0\Pict"; false for another n.
bool graph_pict_memory_path(int n, StorageUnit* path);
// The path of the background setting: picture memory n or the file.
bool graph_background_source(StorageUnit* path);

// Background settings of the graph screens' menus: the current "VWIN"
// into the background's file (unless protected), the fade into it, and the
// fade adjusted with the fade popup over the composed screen (0 stored on
// EXE, -2 on EXIT with the fade put back, or without a background).
int graph_background_set();
int graph_background_fade_store();
int graph_background_clear(GraphScreen* screen);

// The picture-file commands 31083, 31084 (open as background) and 31086
// (save the screen as); errors in the error box, then the screen refreshed.
void gscr_pict_file_command(GraphScreen* screen, uint32_t* code);
// The background picture copied to a chosen file that takes the current
// view window and becomes the background setting. 0, or the copy's error
// (shown).
int graph_background_from_file();
