// Headers and getters of the built-in message, label and Tabulon tables.
// The text arrays come from tools/messages/msggen.py and the label images
// from tools/labels/labelgen.py, both run at build time.
#include "firmware/screen/messages/msg_tables.h"

#include <algorithm>

// The bound is part of the type, and entry() takes its range check from it, so it must equal the
// number of texts the build makes. The last number in a language's header is one less: 3150 texts
// end at 3149, the 2259 Russian ones at 2258.
extern const char* const kMsgTextsEnglish[3150];
extern const char* const kMsgTextsSpanish[3150];
extern const char* const kMsgTextsGerman[3150];
extern const char* const kMsgTextsFrench[3150];
extern const char* const kMsgTextsPortuguese[3150];
extern const char* const kMsgTextsChinese[3150];
extern const char* const kMsgTextsItalian[3150];
extern const char* const kMsgTextsRussian[2259];
extern const char* const kTabulonEnglish[650];
extern const char* const kTabulonSpanish[650];
extern const char* const kTabulonGerman[650];
extern const char* const kTabulonFrench[650];
extern const char* const kTabulonPortuguese[650];
extern const char* const kTabulonChinese[650];
extern const char* const kTabulonItalian[650];
extern const char* const kTabulonJapanese[650];
extern const char* const kTabulonRussian[650];

// Rows of tools/labels/labels.tsv and labels_chinese.tsv rendered: label
// number and image, sorted. The Chinese set leaves out the labels that stay
// as in English.
struct MsgLabelImage {
  // A label number, not an entry number: entry n of a set lies under label n - 1, so entry 1395 is
  // the row of label 1394.
  uint16_t label;
  uint8_t image[kMsgLabelImageBytes];
};
// Declared without a bound, so the row count beside it is what limits the search in find_image.
extern const MsgLabelImage kMsgLabelImages[];
extern const unsigned kMsgLabelImagesCount;
extern const MsgLabelImage kMsgLabelImagesChinese[];
extern const unsigned kMsgLabelImagesChineseCount;

namespace {
// Taking the model as an array of 6 accepts a literal of exactly five characters and its
// terminator; another length fails to compile. The numbering of every table starts at 0, so a
// caller gives just the last number.
constexpr MsgTableHeader header(const char (&model)[6], uint16_t version, int16_t last, uint16_t code_page,
                                uint32_t getter) {
  return MsgTableHeader{{model[0], model[1], model[2], model[3], model[4], 0, 0, 0},
                        0, version, 0, last, code_page, 0, getter};
}

// N is deduced from the array passed, so tables of different lengths share this check. In the
// Russian table n = 2258 gives the last text and n = 2259 gives null. A slot inside the range may
// hold null too, which callers treat as no text.
template <size_t N>
const char* entry(const char* const (&table)[N], int32_t n) {
  return n >= 0 && static_cast<size_t>(n) < N ? table[n] : nullptr;
}

// Label 0 is served from here and not from the image rows; with every bit zero no pixel is set.
const uint8_t kBlankLabel[kMsgLabelImageBytes] = {};

// Binary search, so the rows must stay in ascending label order. The result is raw pixel bytes
// behind a char pointer: a zero byte is part of the picture, and its length is
// kMsgLabelImageBytes, not what strlen would give.
const char* find_image(const MsgLabelImage* images, unsigned count, int32_t label) {
  const MsgLabelImage* end = images + count;
  const MsgLabelImage* it =
      std::lower_bound(images, end, label, [](const MsgLabelImage& row, int32_t l) { return row.label < l; });
  // lower_bound stops at the first label not below the wanted one, so a missing label must be
  // ruled out here. With rows 3 and 7, a search for 5 stops at 7 and gives null; a search for 9
  // stops at the end, which must not be read.
  return it != end && it->label == label ? reinterpret_cast<const char*>(it->image) : nullptr;
}

// Entry n of the English set: the image of label n - 1.
const char* label_image(int32_t n) {
  if (n == 1) return reinterpret_cast<const char*>(kBlankLabel);
  // Entry 0 is the set's name, which the add-in getters answer before they come here.
  if (n < 2 || n > kMsgLabelLast) return nullptr;
  return find_image(kMsgLabelImages, kMsgLabelImagesCount, n - 1);
}

// Entry n of the Chinese set: its own image, else the English one.
const char* label_image_chinese(int32_t n) {
  // Entry 1 skips this search and gets the shared blank image from label_image below.
  const char* own = n >= 2 && n <= kMsgLabelLast
                        ? find_image(kMsgLabelImagesChinese, kMsgLabelImagesChineseCount, n - 1)
                        : nullptr;
  return own ? own : label_image(n);
}
}  // namespace

// The position is the language index. msg_init_language picks 3 and 5 by number, and the message
// lookups fall back to index 0, so a new order here would change which language they get. Russian
// stops at 2258, so message 3000 fails its range check and comes from English.
const MsgTableHeader kMsgLanguageHeaders[kMsgLanguageCount] = {
    header("KV318", 790, 3149, 0, MSG_GETTER_ENGLISH),
    header("KV318", 790, 3149, 0, MSG_GETTER_SPANISH),
    header("KV318", 790, 3149, 0, MSG_GETTER_GERMAN),
    header("KV318", 790, 3149, 0, MSG_GETTER_FRENCH),
    header("KV318", 790, 3149, 0, MSG_GETTER_PORTUGUESE),
    header("KV318", 790, 3149, 936, MSG_GETTER_CHINESE),
    header("KV318", 790, 3149, 0, MSG_GETTER_ITALIAN),
    header("KV318", 512, 2258, 0, MSG_GETTER_RUSSIAN),
};

// The range covers the whole numbering although the images may have gaps, so a number within it
// can still give null.
const MsgTableHeader kMsgLabelSetHeaders[2] = {
    header("Kv318", 790, kMsgLabelLast, 0, MSG_GETTER_LABELS_ENGLISH),
    header("Kv318", 790, kMsgLabelLast, 936, MSG_GETTER_LABELS_CHINESE),
};

// The number added to MSG_GETTER_TABULON_FIRST must match the getter's place in kGetters: the
// first is 11, so Japanese is 11 + 7 = 18.
const MsgTableHeader kTabulonHeaders[kTabulonTableCount] = {
    header("KV318", 259, kTabulonLast, 0, MSG_GETTER_TABULON_FIRST + 0),
    header("KV318", 259, kTabulonLast, 0, MSG_GETTER_TABULON_FIRST + 1),
    header("KV318", 259, kTabulonLast, 0, MSG_GETTER_TABULON_FIRST + 2),
    header("KV318", 259, kTabulonLast, 0, MSG_GETTER_TABULON_FIRST + 3),
    header("KV318", 259, kTabulonLast, 0, MSG_GETTER_TABULON_FIRST + 4),
    header("KV318", 259, kTabulonLast, 936, MSG_GETTER_TABULON_FIRST + 5),
    header("KV318", 259, kTabulonLast, 0, MSG_GETTER_TABULON_FIRST + 6),
    header("KV318", 258, kTabulonLast, 932, MSG_GETTER_TABULON_FIRST + 7),
    header("KV318", 259, kTabulonLast, 0, MSG_GETTER_TABULON_FIRST + 8),
};

// One plain function for each table, because a MsgGetter receives the number and nothing that
// could tell it which array to read.
const char* msg_table_english(int32_t n) { return entry(kMsgTextsEnglish, n); }
const char* msg_table_spanish(int32_t n) { return entry(kMsgTextsSpanish, n); }
const char* msg_table_german(int32_t n) { return entry(kMsgTextsGerman, n); }
const char* msg_table_french(int32_t n) { return entry(kMsgTextsFrench, n); }
const char* msg_table_portuguese(int32_t n) { return entry(kMsgTextsPortuguese, n); }
const char* msg_table_chinese(int32_t n) { return entry(kMsgTextsChinese, n); }
const char* msg_table_italian(int32_t n) { return entry(kMsgTextsItalian, n); }
const char* msg_table_russian(int32_t n) { return entry(kMsgTextsRussian, n); }

// Entry 0 is a terminated string and the others are images, so the caller must tell them apart by
// n.
const char* msg_addin_table_a(int32_t n) { return n == 0 ? "English" : label_image(n); }
// The Chinese set's name is written in code page 936.
const char* msg_addin_table_b(int32_t n) { return n == 0 ? "\xd6\xd0\xce\xc4" : label_image_chinese(n); }

const char* tabulon_table_english(int32_t n) { return entry(kTabulonEnglish, n); }
const char* tabulon_table_spanish(int32_t n) { return entry(kTabulonSpanish, n); }
const char* tabulon_table_german(int32_t n) { return entry(kTabulonGerman, n); }
const char* tabulon_table_french(int32_t n) { return entry(kTabulonFrench, n); }
const char* tabulon_table_portuguese(int32_t n) { return entry(kTabulonPortuguese, n); }
const char* tabulon_table_chinese(int32_t n) { return entry(kTabulonChinese, n); }
const char* tabulon_table_italian(int32_t n) { return entry(kTabulonItalian, n); }
const char* tabulon_table_japanese(int32_t n) { return entry(kTabulonJapanese, n); }
const char* tabulon_table_russian(int32_t n) { return entry(kTabulonRussian, n); }

MsgGetter msg_getter_of(uint32_t id) {
  // Indexed by MsgGetterId, so the order must follow that enum. An entry too many fails to
  // compile, but one left out shifts those after it and leaves a null at the end.
  static const MsgGetter kGetters[MSG_GETTER_END] = {
      nullptr,
      msg_table_english,       msg_table_spanish,      msg_table_german,       msg_table_french,
      msg_table_portuguese,    msg_table_chinese,      msg_table_italian,      msg_table_russian,
      msg_addin_table_a,       msg_addin_table_b,
      tabulon_table_english,   tabulon_table_spanish,  tabulon_table_german,   tabulon_table_french,
      tabulon_table_portuguese, tabulon_table_chinese, tabulon_table_italian,  tabulon_table_japanese,
      tabulon_table_russian,
  };
  return id < MSG_GETTER_END ? kGetters[id] : nullptr;
}
