#include "host/core/host_diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "platform/fs.h"
#include "platform/paths.h"

void (*g_host_debug_sink)(const std::string& text) = nullptr;

void host_debug_print(const char* text) {
  // Without a debugger the text goes nowhere; ORVANTIS_DEBUG sends it to stderr.
  if ((!g_host_debug_sink && !std::getenv("ORVANTIS_DEBUG")) || !text) return;
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == 0x0F)
      out += 'E';  // the calculator's exponent character
    else if (*p == 0x87)
      out += '-';  // the calculator's minus character
    else
      out += static_cast<char>(*p);
  }
  if (g_host_debug_sink) return g_host_debug_sink(out);
  std::fprintf(stderr, "%s\n", out.c_str());
}

bool host_dump_name_ok(const std::string& name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

std::string host_dump_text(const uint8_t* data, size_t count) {
  std::string out = "   +0   +1   +2   +3   +4   +5   +6   +7   +8   +9   +a   +b   +c   +d   +e   +f\n";
  for (size_t base = 0; base < count; base += 16) {
    std::string hex = " ", chars = "\t";
    for (size_t i = 0; i < 16; ++i) {
      if (base + i < count) {
        char cell[8];
        std::snprintf(cell, sizeof cell, " 0x%02x", data[base + i]);
        hex += cell;
        uint8_t b = data[base + i];
        chars += (b >= 32 && b <= 126) ? static_cast<char>(b) : ' ';
      } else {
        hex += " ----";
      }
    }
    out += hex + "\t" + chars + "\n";
  }
  return out;
}

int host_dump_hex(const std::string& name, const uint8_t* data, size_t count) {
  if (!host_dump_name_ok(name)) return -1;
  // The dump folder and its parent are made on first use.
  std::string folder = plat_current_dir() + "/FLASH_Folder";
  plat_mkdir(folder);
  folder += "/outMainMem";
  plat_mkdir(folder);
  // Bytes 0x80-0xFF of the name are Latin-1 characters: store them as UTF-8.
  std::string file;
  for (unsigned char c : name) {
    if (c < 0x80) {
      file += static_cast<char>(c);
    } else {
      file += static_cast<char>(0xC0 | (c >> 6));
      file += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  std::string path = folder + "/" + file;
  // A dump replaces an earlier one of the same name as a whole.
  std::string text = host_dump_text(data, count);
  return plat_write_file_atomic(path, text.data(), text.size()) == 0 ? 0 : -1;
}
