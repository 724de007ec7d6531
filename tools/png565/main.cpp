// png565 OUT.cpp NAME=FILE.png...: writes one `extern const uint16_t NAME[]`
// array of RGB565 pixels (rows top to bottom) for every picture.
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
bool read_png(const std::string& path, std::vector<uint16_t>& out, unsigned& w, unsigned& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  w = image.width;
  h = image.height;
  out.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < out.size(); ++i) {
    uint8_t r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
    out[i] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: png565 OUT.cpp NAME=FILE.png...\n");
    return 2;
  }
  std::string text = "// Made by tools/png565 from committed PNG files; do not edit.\n#include <cstdint>\n";
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "bad argument: %s\n", argv[i]);
      return 2;
    }
    std::vector<uint16_t> px;
    unsigned w = 0, h = 0;
    if (!read_png(arg.substr(eq + 1), px, w, h)) {
      std::fprintf(stderr, "cannot read %s\n", arg.substr(eq + 1).c_str());
      return 1;
    }
    text += "// " + std::to_string(w) + " x " + std::to_string(h) + "\nextern const uint16_t " + arg.substr(0, eq) +
            "[] = {";
    for (size_t k = 0; k < px.size(); ++k) {
      char buf[12];
      std::snprintf(buf, sizeof buf, "%s0x%04X,", k % 16 ? "" : "\n", px[k]);
      text += buf;
    }
    text += "\n};\n";
  }
  FILE* f = std::fopen(argv[1], "w");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
