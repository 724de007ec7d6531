// The Sequence form's buffer: five texts, each after two bytes and ended by
// its 0, in 256 bytes. The texts are walked by whole characters: Xmin's or
// If's second byte 0 ends none of them.
#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"

namespace {
constexpr int kLead = 2, kLastByte = kSheetSeqFormSize - 1;

// Where the index-th text starts, or -1 past the buffer.
int field_start(const uint8_t* form, int index) {
  int at = kLead;
  for (int k = 1; k < index; ++k) {
    while (at < kSheetSeqFormSize && form[at]) at += str_is_lead_byte(form[at]) ? 2 : 1;
    at += 1 + kLead;
    if (at > kLastByte) return -1;
  }
  return at > kLastByte ? -1 : at;
}
}  // namespace

void sheet_form_field(int index, const uint8_t* form, char* out) {
  out[0] = 0;
  const int at = field_start(form, index);
  if (at < 0) return;
  const int n = str_length_n(reinterpret_cast<const char*>(form) + at, kSheetSeqFormSize - at);
  std::memcpy(out, form + at, static_cast<size_t>(n));
  out[n] = 0;
}

bool sheet_form_set_field(int index, uint8_t* form, const char* text) {
  char texts[kSheetSeqFields][kSheetSeqFormSize];
  size_t total = 0;
  for (int k = 1; k <= kSheetSeqFields; ++k) {
    if (k == index) {
      str_copy_text(texts[k - 1], kSheetSeqFormSize, text);
    } else {
      sheet_form_field(k, form, texts[k - 1]);
    }
    total += kLead + static_cast<size_t>(str_length_n(texts[k - 1], kSheetSeqFormSize)) + 1;
  }
  if (total > kSheetSeqFormSize) return false;
  uint8_t rebuilt[kSheetSeqFormSize] = {};
  size_t at = 0;
  for (const auto& t : texts) {
    at += kLead;
    const size_t n = static_cast<size_t>(str_length_n(t, kSheetSeqFormSize));
    std::memcpy(rebuilt + at, t, n);
    at += n + 1;
  }
  std::memcpy(form, rebuilt, sizeof rebuilt);
  return true;
}

void sheet_form_clear(SheetSeqForm* form, SheetCellRef first) {
  std::memset(form->texts, 0, sizeof form->texts);
  form->first = first;
}
