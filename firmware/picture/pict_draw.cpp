// Drawing in-memory images into the work area, and the built-in screen
// images.
#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/picture/builtin_images.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"

// Copies or inflates 16-bit images into a screen buffer; data it cannot use leaves the buffer
// filled with 0xFF and gives 43. The other routines pick a built-in image or wrap loose data, then
// go through pict_draw_work_area, which aims pict_draw below the top 24 rows of video memory.
int pict_draw(const PictImage* image, uint8_t* destination, uint32_t options) {
  if (!image || !destination) return 43;
  if (image->width > 384 || image->height > 384) return 28;
  // A row is 384 two-byte pixels, so an image 100 rows high has the 92 rows below it filled.
  if ((options & 1) && image->height < 192)
    std::memset(destination + image->height * 768u, 0xFF, (192u - image->height) * 768u);
  // Inflated rows land back to back, so only a width of 384 lines up with the 768-byte row.
  if (image->depth == 16 && image->compressed && image->width == 384 && image->data) {
    uint32_t produced = kPictDrawBytes;
    if (sfile_uncompress_buffer(destination, &produced, image->data, image->data_size) == 0) return 0;
  } else if (image->depth == 16 && !image->compressed && image->data && image->data_size <= kPictDrawBytes) {
    std::memcpy(destination, image->data, image->data_size);
    return 0;
  }
  std::memset(destination, 0xFF, kPictDrawBytes);
  return 43;
}

int pict_draw_builtin(int number) {
  if (number < 0 || number >= kPictBuiltinCount) return 43;
  return pict_draw_work_area(&kPictBuiltinImages[number]);
}

int pict_draw_work_area(const PictImage* image) {
  if (!g_video_memory) return 43;
  int r = pict_draw(image, g_video_memory + 24 * 768, 1);
  // A null image has already given 43, so its depth is not read.
  if (r == 0 && image->depth == 16) {
    g_kern_full_colour = 1;
    disp_set_colour_mode(1);
    host_request_repaint();
  }
  return r;
}

int pict_draw_work_area_z16(uint16_t width, uint16_t height, const uint8_t* data, uint32_t size) {
  const PictImage image{width, height, 16, 1, size, data};
  return pict_draw_work_area(&image);
}
