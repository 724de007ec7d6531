#pragma once
// The drawn-text trace: every outermost printer that draws reports one
// record (whole-screen x and y of its first character, the font, the text)
// to the host. Printers open a PrintTraceScope; only the outermost scope's
// record is sent, when the scope ends.
#include <cstdint>
#include <vector>

enum class TraceText { calculator, codepage };

class PrintTraceScope {
 public:
  PrintTraceScope();
  ~PrintTraceScope();
  PrintTraceScope(const PrintTraceScope&) = delete;
  PrintTraceScope& operator=(const PrintTraceScope&) = delete;
  bool outermost() const { return outermost_; }
  // Records `bytes` bytes of `text` (the whole CalcString for -1) drawn at
  // whole-screen (x, row) in `font`; ignored in nested scopes. An empty text
  // sends nothing.
  void record(int x, int row, const char* font, const char* text, int bytes = -1,
              TraceText kind = TraceText::calculator);

 private:
  bool outermost_;
  bool armed_ = false;
  int x_ = 0, row_ = 0;
  const char* font_ = "";
  std::vector<uint32_t> units_;
};

// The trace units of a text: Unicode code points, or kTraceUnmapped | code.
std::vector<uint32_t> trace_units_calc(const uint8_t* text, int bytes);
// A code-page text: backslash escapes are calculator characters, other
// double-byte codes go through the code page of the installed fetcher
// (1: CP936, 2: CP932).
std::vector<uint32_t> trace_units_codepage(const uint8_t* text, int bytes, int fetcher_kind);
