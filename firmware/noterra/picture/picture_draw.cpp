// A picture strip on the document view: its pixels from the picture's own
// file or from the packed document file, clipped to view rows 0-167, and
// its frame of nested outlines.
#include <cstring>

#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/draw_shape.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/docconvert/docconvert.h"
#include "firmware/storage/notrpack/pack_block.h"
#include "host/core/host_screen.h"

namespace {
constexpr int kViewRows = 168;
constexpr int kFrameRight = 377;  // the columns right of it belong to the scroll bar
// One row of 384 pixels at two bytes each.
constexpr int kRowBytes = 768;
constexpr int kOpenRead = 1;
constexpr uint32_t kPathUnits = kNotrPathRecordSize / 2;

// The record's path as storage units; false when it has no end inside the
// record or may lead out of the storage memory (a ".." component).
bool record_path(const uint8_t* record, StorageUnit* out) {
  uint32_t k = 0;
  for (; k < kPathUnits; ++k) {
    out[k] = doc_get16(record + 2 * k);
    if (out[k] == 0 || out[k] == 0xFFFF) break;
  }
  if (k == 0 || k == kPathUnits) return false;
  out[k] = 0;
  // Only a whole component counts: "a\..\b" and a trailing "\.." are refused, while "a..b" passes.
  for (uint32_t i = 0; i + 1 < k; ++i) {
    const bool starts = i == 0 || out[i - 1] == '\\';
    const bool ends = i + 2 == k || out[i + 2] == '\\';
    if (starts && ends && out[i] == '.' && out[i + 1] == '.') return false;
  }
  const int device = fls_device_of_path(out);
  return device == FLS_DEVICE_FLASH || device == FLS_DEVICE_HOST;
}

// From the picture's own file: 0 read, else a reader's failure.
int read_own_file(uint8_t* record, int32_t n) {
  StorageUnit path[kPathUnits + 1];
  if (!record_path(record, path)) return NOTR_PIC_BAD;
  const StorageHandle handle = fls_open(path, kOpenRead);
  if (handle < 0) return NOTR_PIC_BAD;
  const int r = notr_read_picture_file(record, handle, notr_picture_buffer(), n);
  fls_close(handle);
  return r;
}

// From the packed document: its headers checked against its length, then
// the pixels at T + the record's offset.
int read_packed(const uint8_t* record) {
  const uint16_t width = doc_get16(record + kNotrPictureWidthAt), height = doc_get16(record + kNotrPictureHeightAt);
  // Bounds what is inflated: 384 x 216 at two bytes a pixel is 165888 bytes, exactly
  // kNotrPicBufferSize.
  if (width != 384 || (height != 216 && height != 192)) return NOTR_PIC_BAD;
  const StorageHandle handle = fls_open(g_notr_state.doc_path, kOpenRead);
  if (handle < 0) return NOTR_PIC_BAD;
  int r = NOTR_PIC_BAD;
  const int length = fls_file_size(handle);
  uint8_t header[kDocumentHeaderSize], pack[kPackHeaderSize];
  if (length > 0 && fls_read(handle, 0, header, sizeof header) == static_cast<int>(sizeof header) &&
      fls_read(handle, kDocumentHeaderSize, pack, sizeof pack) == static_cast<int>(sizeof pack)) {
    sfile_convert_image_header({pack, kPackHeaderSize});
    if (sfile_notr_header_check(header, pack, static_cast<uint32_t>(length)) == 0) {
      // T already counts the file header, so the sum is a position in the file: T = 5000 with an
      // offset of 100 gives 5100. The 64-bit sum cannot wrap.
      const uint64_t at = uint64_t{pack_block_read(pack).total} + doc_get32(record + kNotrPicPackedAt);
      // A 4-bit picture holds half a byte a pixel, as in its own file.
      const uint32_t pixels = uint32_t{width} * height;
      // For 384 x 192, 73728 pixels make 147456 bytes in full colour and 36864 at four bits.
      const uint32_t expected = record[kNotrPicFullColour] ? pixels * 2 : pixels / 2;
      // Being below the length, itself a positive int, also makes the cast to int32_t lossless.
      if (at < static_cast<uint64_t>(length)) {
        int32_t offset = static_cast<int32_t>(at);
        r = notr_inflate_picture(handle, &offset, expected, notr_picture_buffer(), record[kNotrPicScrambled]);
      }
    }
  }
  fls_close(handle);
  return r;
}

// Copies only the rows that fall inside the view. With top = -20 and height 216, view rows 0 to
// 167 show picture rows 20 to 187.
void draw_pixels(const uint8_t* record, int top) {
  const int width = doc_get16(record + kNotrPictureWidthAt), height = doc_get16(record + kNotrPictureHeightAt);
  const uint8_t* pixels = notr_picture_buffer();
  const bool full = record[kNotrPicFullColour] != 0;
  const int first = top < 0 ? 0 : top;
  const int end = top + height < kViewRows ? top + height : kViewRows;
  for (int r = first; r < end; ++r) {
    const int source = r - top;
    if (full) {
      std::memcpy(g_video_memory + (r + kWorkTop) * kRowBytes, pixels + source * kRowBytes, kRowBytes);
      continue;
    }
    notr_blit_nibble_row(pixels + source * (width / 2), width, r);
  }
  // Full-colour rows were copied straight into video memory, past the drawing calls, so the
  // repaint is asked for here.
  if (full) host_request_repaint();
}

// A horizontal edge when its row is shown, a vertical one cut to the view.
void clipped_outline(int x1, int y1, int x2, int y2, int colour) {
  // Nested outlines shrink by one on every side, so in a low strip the inner ones can turn inside
  // out; those are dropped.
  if (x1 > x2 || y1 > y2) return;
  if (y1 >= 0 && y1 < kViewRows) notr_frame_line(x1, y1, x2, y1, colour);
  if (y2 >= 0 && y2 < kViewRows && y2 != y1) notr_frame_line(x1, y2, x2, y2, colour);
  // With y1 = -10 and y2 = 205 both horizontal edges are hidden, and the sides run from row 0 to
  // 167.
  const int from = y1 < 0 ? 0 : y1, to = y2 >= kViewRows ? kViewRows - 1 : y2;
  if (from > to) return;
  notr_frame_line(x1, from, x1, to, colour);
  notr_frame_line(x2, from, x2, to, colour);
}
}  // namespace

void notr_blit_nibble_row(const uint8_t* pixels, int width, int row) {
  BitmapDesc line = {};
  line.x = 0;
  line.y = row + kWorkTop;
  line.width = width;
  line.height = 1;
  line.format = BITMAP_NIBBLES;
  line.data = pixels;
  line.transparent = kNoTransparency;
  line.op = 1;
  disp_blit_bitmap(&line, BLIT_VIDEO);
}

// Kind 0 has no frame of its own, but selecting the strip gives it one outline; the other kinds
// keep their count either way.
int notr_frame_count(uint8_t kind, int selected) {
  switch (kind) {
    case 2:
      return 3;
    case 3:
      return 5;
    case 18:
      return 1;
    case 0:
      return selected ? 1 : 0;
    default:
      return 0;
  }
}

// Gives -1 for no frame, which the caller must test before drawing.
int notr_frame_colour(uint8_t kind, uint8_t colour, int selected) {
  if (!selected) return colour == 0xFE ? -1 : colour & 15;
  // A selected frame takes the inverse of the colour's low three bits, so 1 becomes 6, and 9 does
  // too. Without a colour or a frame to invert, 4 is used.
  return colour == 0xFE || kind == 0 ? 4 : ~colour & 7;
}

void notr_frame_line(int x1, int y1, int x2, int y2, int colour) {
  ShapeDesc line = {x1, y1, x2, y2, 2, SHAPE_LINE, PATTERN_PLAIN, SHAPE_OP_SET, 0, 0};
  ShapePen pen = {};
  pen.flags = 1;
  // The mask would turn -1 into 15, so "no frame" has to be caught before this call.
  disp_draw_shape(&pen, &line, palette_colour(colour & 15), 1, 0, 0);
}

void notr_frame_rect(int x1, int y1, int x2, int y2, int colour) {
  ShapeDesc rect = {x1, y1, x2, y2, 2, SHAPE_FRAME, PATTERN_PLAIN, SHAPE_OP_SET, 0, 0};
  ShapePen pen = {};
  pen.flags = 1;
  disp_draw_shape(&pen, &rect, palette_colour(colour & 15), 1, 0, 0);
}

// Reads the pixels into the picture buffer, copies the visible rows and then draws the frame. The
// frame does not depend on the read: a picture that cannot be read still shows its outlines, if it
// has any.
uint8_t notr_draw_picture_strip(int32_t n, int top, int selected) {
  const uint8_t* data = notr_strip_address(n);
  if (!data || notr_strip_size(n) < static_cast<int32_t>(kNotrFileStripSize)) return 0;
  uint8_t record[kNotrFileStripSize];
  // Works on a copy because reading the picture's own file can refresh strip n in the document
  // while the record is still needed here.
  std::memcpy(record, data, sizeof record);
  const bool own_file = doc_get16(record + kNotrPicPackState) == 0;
  const int r = own_file ? read_own_file(record, n) : read_packed(record);
  if (r == NOTR_PIC_OK) draw_pixels(record, top);

  // Taken after the read, since that may have changed the record's height.
  const int height = doc_get16(record + kNotrPictureHeightAt);
  const int count = notr_frame_count(record[kNotrPicFrameKind], selected);
  const int colour = notr_frame_colour(record[kNotrPicFrameKind], record[kNotrPicFrameColour], selected);
  // Each outline lies one pixel inside the last. For kind 3 at top 10 and height 216, the first
  // spans rows 10 to 225 and the fifth rows 14 to 221, columns 4 to 373.
  for (int k = 0; colour >= 0 && k < count; ++k)
    clipped_outline(k, top + k, kFrameRight - k, top + height - 1 - k, colour);
  // A packed picture gives 0 even in full colour, as does a failed read.
  return own_file && r == NOTR_PIC_OK ? record[kNotrPicFullColour] : 0;
}
