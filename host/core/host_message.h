#pragma once
// Requests from the firmware thread to the host's view. Every message is a
// blocking call: it returns when the host has handled it. The host that runs
// (the window or the headless driver) installs one HostSink.
#include <cstdint>
#include <string>
#include <vector>

enum HostMessage : uint32_t {
  HM_EXAM_RESTART = 0x802C,
  HM_REPAINT = 0x8064,
  HM_REPAINT_ROWS = 0x8065,
  HM_PIXEL = 0x806A,
  HM_HELD_KEY = 0x806B,
  HM_IDLE = 0x806C,
  HM_KEYLOG_CLOSE = 0x806D,
  HM_KEYLOG_MODE = 0x806E,
  HM_KEYLOG_CAPTURE = 0x806F,
  HM_EVAL_COMMAND = 0x8075,
  HM_EVAL_SEND = 0x8077,
  HM_EVAL_SELF = 0x8078,
};

// Record passed with HM_REPAINT_ROWS: whole-screen rows 0..215.
struct HostRowRange {
  uint32_t first;
  uint32_t last;
};
// Record passed with HM_PIXEL.
struct HostPixelNotice {
  int32_t x;
  int32_t row;
  uint16_t colour;
};

// A unit of traced text: a Unicode code point, or kTraceUnmapped | code for a
// calculator character that has no Unicode counterpart.
constexpr uint32_t kTraceUnmapped = 0x80000000u;

class HostSink {
 public:
  virtual ~HostSink() = default;
  virtual intptr_t on_message(uint32_t code, uintptr_t wparam, intptr_t lparam) = 0;
  // One string drawn by the print layer at whole-screen pixel (x, y).
  virtual void on_text(int x, int y, const char* font, const std::vector<uint32_t>& units) {
    (void)x, (void)y, (void)font, (void)units;
  }
  // A host message box; returns the button chosen (1 OK).
  virtual int message_box(const std::string& utf8_text) { (void)utf8_text; return 1; }
  // The folder picker: true and the chosen folder in `out`, or false.
  virtual bool pick_folder(const std::string& initial, std::string& out) {
    (void)initial, (void)out;
    return false;
  }
};

void host_set_sink(HostSink* sink);
HostSink* host_sink();

intptr_t host_send_message(uint32_t code, uintptr_t wparam = 0, intptr_t lparam = 0);
// Reports drawn text to the host's trace (no effect when nobody listens).
void host_trace_text(int x, int y, const char* font, const std::vector<uint32_t>& units);
void host_trace_text(int x, int y, const char* font, const std::string& ascii);
int host_message_box(const std::string& utf8_text);
