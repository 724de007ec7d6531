#include "host/core/host_storage_paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <list>
#include <mutex>

#include "host/core/host_screen.h"
#include "host/core/host_message.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/paths.h"

namespace {
std::mutex g_docs_mutex;
char* g_documents = nullptr;
// Every buffer handed out stays alive and reachable: the firmware may
// still hold an old one.
std::list<std::string> g_documents_buffers;

const char kStorageSubdir[] = "Brenu/Sample Tavrox/";
}  // namespace

const char* host_documents_path(int operation) {
  std::lock_guard<std::mutex> lock(g_docs_mutex);
  if (operation == 0 || operation == 1) {
    // The old buffer is kept alive: the firmware may still hold it.
    g_documents = nullptr;
    if (operation == 0) return nullptr;
    std::string docs = plat_documents_dir();
    if (!docs.empty()) docs += '/';
    g_documents = g_documents_buffers.emplace_back(std::move(docs)).data();
  }
  return g_documents;
}

std::string host_storage_root() {
  const char* docs = host_documents_path(2);
  return std::string(docs ? docs : "") + kStorageSubdir;
}

void host_make_storage_folders() {
  const char* docs = host_documents_path(2);
  if (!docs || !*docs) return;
  plat_mkdir(std::string(docs) + "Brenu");
  plat_mkdir(std::string(docs) + "Brenu/Sample Tavrox");
}

int host_full_path_ansi(char* buffer) {
  std::string root = host_storage_root();
  if (root.size() >= kHostRootBufferSize) root.resize(kHostRootBufferSize - 1);
  std::memcpy(buffer, root.c_str(), root.size() + 1);
  return static_cast<int>(root.size()) + 1;
}

void host_request_repaint() { host_send_message(HM_REPAINT); }

int32_t host_set_cursor_px(int32_t x, int32_t top, int32_t y, int32_t height) {
  if (x < 0) x = 0;
  if (x > 383) x = 383;
  if (y < 0) y = 0;
  if (y > 191) y = 191;
  g_cursor.px_top = top;
  g_cursor.px_height = height;
  g_cursor.host_px_x = x;
  g_cursor.host_px_y = y;
  g_cursor.column = x;
  g_cursor.row = y;
  g_cursor.pixel_mode = 1;
  g_cursor.on = 1;
  return x;
}

void host_debug_print(const char* text) {
  // Without a debugger the text goes nowhere; ORVANTIS_DEBUG sends it to stderr.
  if (!std::getenv("ORVANTIS_DEBUG") || !text) return;
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p == 0x0F)
      out += 'E';  // the calculator's exponent character
    else if (*p == 0x87)
      out += '-';  // the calculator's minus character
    else
      out += static_cast<char>(*p);
  }
  std::fprintf(stderr, "%s\n", out.c_str());
}

void host_reset_log(const char* text) {
  std::tm tm = plat_local_time(plat_time_now());
  char when[32];
  std::strftime(when, sizeof when, "%Y/%m/%d %H:%M:%S", &tm);
  std::ofstream out(plat_program_dir() + "/ResetLog.csv", std::ios::app);
  if (out) out << (text ? text : "") << ',' << when << '\n';
}

int host_pick_folder(const std::string& initial, std::string& out) {
  HostSink* sink = host_sink();
  return sink && sink->pick_folder(initial, out) ? 1 : 0;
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
