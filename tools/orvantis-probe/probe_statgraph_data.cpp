// The --list and --slot options of the statistical graph scenes.
#include "tools/orvantis-probe/probe_statgraph_data.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "firmware/number/text/num_text.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/lists/lists.h"

namespace {
constexpr int kSlotWords = 5;

// An empty field between separators is kept as an empty word, which the number parsers then
// refuse, but a separator at the very end adds none: "1,,2" gives three words and "1,2," gives
// two.
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string word;
  while (std::getline(in, word, by)) out.push_back(word);
  return out;
}

// A decimal number (the text must be one whole number).
bool parse_real(const std::string& text, BcdReal* out) {
  char* end = nullptr;
  // strtod serves only to find where the number ends; the stored value is converted from the text
  // itself and not from the binary double.
  std::strtod(text.c_str(), &end);
  if (text.empty() || *end) return false;
  *out = num_real_from_text(text.c_str());
  return true;
}
}  // namespace

bool probe_whole(const std::string& text, long lo, long hi, long* out) {
  char* end = nullptr;
  *out = std::strtol(text.c_str(), &end, 10);
  // A number too big for long comes back from strtol as the nearest limit, so the range test
  // refuses it unless hi or lo is that limit. *out is written even when the result is false.
  return !text.empty() && !*end && *out >= lo && *out <= hi;
}

bool probe_parse_list(const std::string& text, ProbeListData* out) {
  const size_t eq = text.find('=');
  long n = 0;
  if (eq == std::string::npos || !probe_whole(text.substr(0, eq), 1, 26, &n)) return false;
  out->number = static_cast<uint8_t>(n);
  for (const std::string& v : split(text.substr(eq + 1), ',')) {
    BcdReal r;
    if (!parse_real(v, &r)) return false;
    out->values.push_back(r);
  }
  // The count is tested after the values are collected, so a refused text can leave out partly
  // filled.
  return !out->values.empty() && out->values.size() <= kListMaxCount;
}

bool probe_parse_slot(const std::string& text, ProbeSlotData* out) {
  const size_t eq = text.find('=');
  long s = 0;
  if (eq == std::string::npos || !probe_whole(text.substr(0, eq), 0, kStatGraphSlotCount - 1, &s)) return false;
  out->slot = static_cast<int>(s);
  const std::vector<std::string> words = split(text.substr(eq + 1), ',');
  if (words.size() != kSlotWords) return false;
  for (int k = 0; k < kSlotWords; ++k) {
    long v = 0;
    if (!probe_whole(words[k], 0, 0xFFFF, &v)) return false;
    out->words[k] = static_cast<uint16_t>(v);
  }
  return true;
}

int probe_take_data_option(const std::string& option, const std::string& value, std::vector<ProbeListData>* lists,
                           std::vector<ProbeSlotData>* slots) {
  if (option == "--list") {
    // Parsed into a local first, so a bad value adds nothing to the caller's lists.
    ProbeListData l;
    if (!probe_parse_list(value, &l)) return -1;
    lists->push_back(l);
    return 1;
  }
  if (option == "--slot") {
    ProbeSlotData s;
    if (!probe_parse_slot(value, &s)) return -1;
    slots->push_back(s);
    return 1;
  }
  return 0;
}

bool probe_store_lists(const std::vector<ProbeListData>& lists) {
  for (const ProbeListData& l : lists) {
    const auto n = static_cast<uint32_t>(l.values.size());
    // The old list goes first, so its length and elements do not carry over; when a number is
    // given twice, the later list wins.
    var_list_delete(0, l.number);
    if (var_list_create(0, l.number, n)) return false;
    for (uint32_t i = 0; i < n; ++i) {
      CalcValue v{};
      std::memcpy(v.b, l.values[i].bytes, 12);
      // Elements are numbered from 1, hence i + 1.
      if (var_list_store_element(0, l.number, i + 1, &v)) return false;
    }
  }
  return true;
}

bool probe_store_slots(const std::vector<ProbeSlotData>& slots) {
  if (slots.empty()) return true;
  uint8_t records[kGcndRecordsSize];
  // A nonzero read result means no stored records to build on, so the defaults are used as the
  // base.
  if (var_gcnd_read(records)) std::memcpy(records, kGcndDefaultRecords, sizeof records);
  for (const ProbeSlotData& s : slots) {
    // probe_parse_slot has limited the slot to 0..kStatGraphSlotCount - 1, which keeps this offset
    // within the records. Only five words change; the rest of the record stays as read.
    uint8_t* r = records + kCondSize * s.slot;
    const int offsets[kSlotWords] = {kCondDraw, kCondType, kCondXList, kCondYList, kCondFreq};
    for (int k = 0; k < kSlotWords; ++k) {
      // Low byte first: 0x1234 is stored as 34 12.
      r[offsets[k]] = static_cast<uint8_t>(s.words[k]);
      r[offsets[k] + 1] = static_cast<uint8_t>(s.words[k] >> 8);
    }
  }
  return var_gcnd_write(records, nullptr) == 0;
}
