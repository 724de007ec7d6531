// The nine Geometry message tables: their headers and getters over the texts
// that tools/messages/msggen.py --geometry makes from geometry_<language>.tsv.
#include "firmware/geometry/ui/messages/geo_messages.h"

#include <cstddef>

// These bounds must agree with the generated arrays and with the last number given to table()
// below. All hold texts 0..382 except Russian, which has 382 entries and so ends at 381.
extern const char* const kGeoTextsEnglish[383];
extern const char* const kGeoTextsSpanish[383];
extern const char* const kGeoTextsGerman[383];
extern const char* const kGeoTextsFrench[383];
extern const char* const kGeoTextsPortuguese[383];
extern const char* const kGeoTextsChinese[383];
extern const char* const kGeoTextsItalian[383];
extern const char* const kGeoTextsRussian[382];
extern const char* const kGeoTextsJapanese[383];

namespace {
constexpr uint16_t kVersion = 0x0102, kVersionSpanish = 0x0103, kVersionJapanese = 0x0104;

// N is deduced from the array, so each getter is bounded by its own table: english(382) reads the
// last entry, while russian(382) gives null. The sign is tested before the cast, which would turn
// a negative number into a huge index.
template <size_t N>
const char* entry(const char* const (&table)[N], int32_t n) {
  return n >= 0 && static_cast<size_t>(n) < N ? table[n] : nullptr;
}
const char* english(int32_t n) { return entry(kGeoTextsEnglish, n); }
const char* spanish(int32_t n) { return entry(kGeoTextsSpanish, n); }
const char* german(int32_t n) { return entry(kGeoTextsGerman, n); }
const char* french(int32_t n) { return entry(kGeoTextsFrench, n); }
const char* portuguese(int32_t n) { return entry(kGeoTextsPortuguese, n); }
const char* chinese(int32_t n) { return entry(kGeoTextsChinese, n); }
const char* italian(int32_t n) { return entry(kGeoTextsItalian, n); }
const char* russian(int32_t n) { return entry(kGeoTextsRussian, n); }
const char* japanese(int32_t n) { return entry(kGeoTextsJapanese, n); }

// geo_msg_text compares a number with `last` before it calls the getter, so `last` decides between
// two outcomes. Beyond it the text is empty, and within it a null entry falls back to English.
// Russian 382 therefore comes out empty, not in English.
constexpr GeoMsgTable table(uint16_t version, int16_t last, uint16_t code_page, MsgGetter getter) {
  return GeoMsgTable{{{'K', 'V', '3', '1', '8', 0, 0, 0}, 0, version, 0, last, code_page, 0, 0}, getter};
}
}  // namespace

// geo_msg_table indexes this array with the language number itself, so the order must stay that of
// GeoMsgLanguage.
const GeoMsgTable kGeoMsgTables[kGeoMsgTableCount] = {
    table(kVersion, kGeoMsgLast, 0, english),
    table(kVersionSpanish, kGeoMsgLast, 0, spanish),
    table(kVersion, kGeoMsgLast, 0, german),
    table(kVersion, kGeoMsgLast, 0, french),
    table(kVersion, kGeoMsgLast, 0, portuguese),
    table(kVersion, kGeoMsgLast, 936, chinese),
    table(kVersion, kGeoMsgLast, 0, italian),
    table(kVersion, kGeoMsgLast - 1, 0, russian),  // the Russian table holds no 382
    table(kVersionJapanese, kGeoMsgLast, 932, japanese),
};

// Callers must expect null for -1. Other values outside 1..8, such as 0, 9 or -2, take English, so
// the index stays within the nine tables.
const GeoMsgTable* geo_msg_table(int32_t language) {
  if (language == -1) return nullptr;
  // The firmware's language indexes and Geometry's tables share their order
  // (1 Spanish ... 7 Russian); 8, which no key sets, is Japanese.
  if (language >= 1 && language <= 8) return &kGeoMsgTables[language];
  return &kGeoMsgTables[GEO_MSG_ENGLISH];
}
