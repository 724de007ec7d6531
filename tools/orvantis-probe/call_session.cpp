/*
 * Runs a list of calls against calculator memory held in this process and saves what they drew.
 * Starting a session creates the memory, whitens both screens and installs a sink; the sink then
 * repaints the screen copy on messages and adds a line to the shared trace for drawn text. The
 * pictures and the trace are written from that state after the calls have run, so a session must
 * have started before either picture is written.
 */
#include "tools/orvantis-probe/call_session.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/headless/driver/headless_sink.h"
#include "host/headless/driver/png_writer.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
std::vector<std::string> g_trace;
CursorBlink g_blink;

class ProbeSink : public HostSink {
 public:
  intptr_t on_message(uint32_t code, uintptr_t, intptr_t lparam) override {
    if (g_screen_copy) screen_on_message(*g_screen_copy, g_video_memory, code, lparam, nullptr);
    return 0;
  }
  void on_text(int x, int y, const char* font, const std::vector<uint32_t>& units) override {
    g_trace.push_back("TEXT x=" + std::to_string(x) + " y=" + std::to_string(y) + " " + font + " " +
                      trace_quote(units));
  }
};

bool write_rgb_png(const std::string& path, const std::vector<uint8_t>& rgb) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in the writing steps
  // below also lands in this branch, which frees the structs and closes the file.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y)
    png_write_row(png, const_cast<uint8_t*>(rgb.data() + y * kScreenWidth * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk can show up only here and has to count
  // as a failed write.
  return std::fclose(f) == 0;
}
}  // namespace

bool call_session_start() {
  // Static because the host keeps using the sink after this function has returned.
  static ProbeSink sink;
  if (!calc_memory_create()) return false;
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  std::memset(g_screen_copy->pixels, 0xFF, kVideoMemorySize);
  host_set_sink(&sink);
  return true;
}

CursorBlink& call_session_blink() { return g_blink; }
const std::vector<std::string>& call_session_trace() { return g_trace; }

bool call_session_write_shot(const std::string& path) { return write_screen_png(path, g_video_memory); }

bool call_session_write_painted(const std::string& path) {
  std::vector<uint8_t> rgb(kScreenWidth * kScreenHeight * 3);
  int full = g_display_colour_mode;
  for (uint32_t i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    // A pixel takes two bytes in the screen copy and three in the picture: pixel 5 is read from
    // bytes 10 and 11 and written to 15, 16 and 17.
    Rgb8 c = pixel_to_rgb(g_screen_copy->pixels[2 * i], g_screen_copy->pixels[2 * i + 1], full);
    rgb[3 * i] = c.r, rgb[3 * i + 1] = c.g, rgb[3 * i + 2] = c.b;
  }
  return write_rgb_png(path, rgb);
}

bool call_session_write_trace(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : g_trace) out << line << '\n';
  return static_cast<bool>(out);
}

int call_session_run(const std::vector<std::string>& args, const std::vector<std::string>& options,
                     std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::string> calls;
  for (size_t i = 0; i < args.size(); ++i) {
    bool is_option = false;
    for (const auto& o : options) {
      if (args[i] == o) {
        // Options are taken out before the session starts, so a missing value returns 2 with no
        // call run.
        if (i + 1 >= args.size()) {
          std::fprintf(stderr, "%s needs a value\n", o.c_str());
          return 2;
        }
        values.emplace_back(o, args[++i]);
        is_option = true;
      }
    }
    if (!is_option) calls.push_back(args[i]);
  }
  if (!call_session_start()) {
    std::fprintf(stderr, "out of memory for the calculator\n");
    return 1;
  }
  for (const auto& c : calls) {
    int rc = call_run(c);
    // Flushed after each call so that earlier results come out ahead of a later call's message on
    // stderr. The first call that fails ends the run.
    std::fflush(stdout);
    if (rc) return rc;
  }
  return 0;
}

int call_session_run_shot_trace(const std::vector<std::string>& args) {
  std::vector<std::pair<std::string, std::string>> files;
  int rc = call_session_run(args, {"--shot", "--trace"}, files);
  // After a failed call no file is written, not even for the calls that worked.
  if (rc) return rc;
  for (const auto& [option, path] : files) {
    bool ok = option == "--shot" ? call_session_write_shot(path) : call_session_write_trace(path);
    if (!ok) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
