// The refill rule shared by paste and by the join after a deletion.
#include <cstring>

#include "firmware/noterra/selection/notr_refill.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
// Fills a working line from a queue of characters and decides where it breaks. A caller begins a
// line, appends text to a source and fills; after a cut or a return the source's position marks
// where the next line starts, so a new line is begun and filled from the same source. Taken
// characters stay in the vector and only the position moves, which is what lets a cut give some of
// them back.
constexpr uint8_t kReturn = 0x0D, kLineFeed = 0x0A, kBlank = 0x20, kPeriod = 0x2E;

void forget_places(NotrRefillLine* line) { line->period_place = line->break_place = -1; }
}  // namespace

void notr_refill_begin(NotrRefillLine* line, const uint8_t* text, const uint8_t* colors, int length) {
  std::memset(line->text, 0, sizeof line->text);
  std::memset(line->colors, kNotrPlainColor, sizeof line->colors);
  // Stopping at 255 bytes keeps a zero byte behind the text.
  if (length > static_cast<int>(kNotrTextBuffer) - 1) length = kNotrTextBuffer - 1;
  if (length < 0) length = 0;
  if (length) std::memcpy(line->text, text, static_cast<size_t>(length));
  if (length && colors) std::memcpy(line->colors, colors, static_cast<size_t>(length));
  line->length = length;
  forget_places(line);
}

void notr_refill_append(NotrRefillSource* source, const uint8_t* text, const uint8_t* colors, int length,
                        bool from_clip) {
  for (int k = 0; k < length; ++k)
    source->chars.push_back({text[k], colors ? colors[k] : kNotrPlainColor, static_cast<uint8_t>(from_clip)});
}

NotrRefillStop notr_refill_fill(NotrRefillLine* line, NotrRefillSource* source) {
  std::vector<NotrRefillChar>& chars = source->chars;
  while (source->at < chars.size()) {
    const NotrRefillChar& c = chars[source->at];
    if (c.from_clip && c.byte == kReturn) {
      ++source->at;
      if (source->at < chars.size() && chars[source->at].from_clip && chars[source->at].byte == kLineFeed) ++source->at;
      forget_places(line);
      return NOTR_REFILL_LINE_END;
    }
    // Both bytes of a two-byte character go in together or not at all: at length 254 a single byte
    // still fits, a pair does not. A lead byte that ends the source counts as one byte.
    const size_t width = str_is_lead_byte(c.byte) && source->at + 1 < chars.size() ? 2 : 1;
    if (line->length + static_cast<int>(width) < static_cast<int>(kNotrTextBuffer)) {
      for (size_t k = 0; k < width; ++k) {
        line->text[line->length] = chars[source->at + k].byte;
        line->colors[line->length] = chars[source->at + k].colour;
        ++line->length;
      }
      const unsigned code = width == 2 ? c.byte * 256u + chars[source->at + 1].byte : c.byte;
      // The period may come from the text the line began with, since the test looks at the line
      // and not at the source. After "a. " the place is 3, behind the blank.
      if (code == kBlank && line->length >= 2 && line->text[line->length - 2] == kPeriod)
        line->period_place = line->length;
      if (notr_is_break_char(code)) line->break_place = line->length;
      source->at += width;
      continue;
    }
    // Full: cut, and give the characters behind the cut back to the source.
    int cut = line->length;
    // A sentence end wins even when a break character lies further right. With length 255 and
    // period_place 200, 55 bytes go back to the source. With neither place the cut is the full
    // length and nothing goes back; the character that did not fit was never taken.
    if (line->period_place > 0) {
      cut = line->period_place;
    } else if (line->break_place > 0) {
      cut = line->break_place;
    }
    source->at -= static_cast<size_t>(line->length - cut);
    std::memset(line->text + cut, 0, kNotrTextBuffer - static_cast<size_t>(cut));
    std::memset(line->colors + cut, kNotrPlainColor, kNotrTextBuffer - static_cast<size_t>(cut));
    line->length = cut;
    forget_places(line);
    return NOTR_REFILL_FULL;
  }
  return NOTR_REFILL_SOURCE_END;
}
