// Classification of an item into its layout id: the folder table and the
// rules for "main" by variable kind, written once as data.
#include <cstring>

#include "firmware/storage/byteorder/byteorder.h"
#include "firmware/storage/vars/vars.h"

namespace {

// How a rule compares the item name: the whole name, or its first n bytes.
constexpr uint8_t kExact = 0;

// One name test. A list is tried from its first row and the first match wins; a row with null text
// ends it, so a list without that row would be read past its end.
struct NameRule {
  uint8_t prefix;  // kExact, or the number of bytes compared
  const char* text;
  ItemTypeId id;
};

// One folder's rules. `otherwise` is the id for a name that matches no rule; it is not read when
// `by_kind` is set, which is why "main" can hold 0 there.
struct FolderRules {
  const char* folder;
  const NameRule* rules;
  ItemTypeId otherwise;
  bool by_kind;  // "main": the rules follow the item's variable kind
};

constexpr NameRule kGlobal[] = {{8, "ALPHAMEM", 58}, {0, nullptr, 0}};
constexpr NameRule kNone[] = {{0, nullptr, 0}};
constexpr NameRule kRev2[] = {{kExact, "CLIP", 0x8005}, {8, "NAT_CLIP", 0x8006}, {kExact, "COL_CLIP", 68},
                              {0, nullptr, 0}};
// "COMGRAPH" has to stand before the 3-byte prefix "COM": the other way round it would match "COM"
// and get 32 instead of 0x801F.
constexpr NameRule kAplWork[] = {{kExact, "SCREEN", 0x801C}, {kExact, "PREVWIN", 29}, {8, "ORIGVWIN", 30},
                                 {8, "COMGRAPH", 0x801F},    {3, "COM", 32},         {kExact, "GRPMODE", 0x8021},
                                 {kExact, "PLOT", 34},       {0, nullptr, 0}};
constexpr NameRule kRovuv[] = {{kExact, "REPLAY", 0x8024}, {0, nullptr, 0}};
constexpr NameRule kStat[] = {{kExact, "G_CND", 39},   {kExact, "C_CND", 40}, {kExact, "G_CNDEX", 62},
                              {kExact, "STATapX", 61}, {0, nullptr, 0}};
constexpr NameRule kDyna[] = {{kExact, "D_MEM", 43}, {kExact, "D_MEMG", 0x802C}, {0, nullptr, 0}};
constexpr NameRule kSheet[] = {{kExact, "@SNAME", 0x8032}, {kExact, "@SG_CND", 51}, {kExact, "@SG_CDX", 63},
                               {kExact, "@SC_CND", 52},    {0, nullptr, 0}};

constexpr FolderRules kFolders[] = {
    {"$GLOBAL", kGlobal, 0x8000, false}, {"system", kNone, 0x8002, false}, {"main", kNone, 0, true},
    {"@REV2", kRev2, 27, false},         {"@APLWORK", kAplWork, 35, false}, {"@ROVUV", kRovuv, 37, false},
    {"@STAT", kStat, 41, false},         {"@GRAPH", kNone, 42, false},      {"@DYNA", kDyna, 45, false},
    {"@TABLE", kNone, 46, false},        {"@RECUR", kNone, 47, false},      {"@EQUA", kNone, 48, false},
    {"@FINANCE", kNone, 49, false},      {"@SSHEET", kSheet, 53, false},    {"@NOTR", kNone, 54, false},
    {"@CONICS", kNone, 55, false},
};

// Items of "main" by variable kind.
constexpr NameRule kGraphFunctions[] = {{kExact, "GCOLOR", 0x8041}, {kExact, "GRECUR", 0x8042},
                                        {kExact, "GCONICS", 0x8043}, {0, nullptr, 0}};
constexpr NameRule kMatrices[] = {{kExact, "MAT_ANS", 59}, {8, "POLYCOEF", 20}, {8, "POLYRSLT", 21},
                                  {8, "POLYMULT", 60},     {8, "SIMLCOEF", 22}, {8, "SIMLRSLT", 23},
                                  {8, "GRAPHTBL", 24},     {8, "RECURTBL", 25}, {0, nullptr, 0}};
constexpr NameRule kOtherKinds[] = {{4, "FMEM", 0x8008}, {4, "PICT", 0x801A}, {3, "STR", 0x8040},
                                    {8, "BACKGROU", 69},  {0, nullptr, 0}};
// Lists: the "LIST" test at bytes 2-5 sits between table rules, so it is split.
constexpr NameRule kListsBefore[] = {{kExact, "VWINR", 16},   {kExact, "VWIN", 15},  {4, "VMEM", 17},
                                     {kExact, "FACTOR", 18},  {kExact, "0LIST0", 11}, {5, "STATV", 12},
                                     {6, "DCLIST", 71},       {kExact, "MDFYSTEP", 72}, {0, nullptr, 0}};
// Reached only by names without "LIST" at bytes 2-5.
constexpr NameRule kListsAfter[] = {{5, "CSTAT", 70}, {6, "PGRAPH", 73}, {0, nullptr, 0}};

// A name as its 8 stored bytes, zero-padded.
struct Name8 {
  char b[8] = {};
  // A null text leaves all 8 bytes zero, and a longer text is cut after 8. The zero padding lets a
  // plain memcmp tell "VWIN" from "VWINR".
  explicit Name8(const char* text) {
    for (int i = 0; text && i < 8 && text[i]; ++i) b[i] = text[i];
  }
};

// A whole-name rule compares all 8 padded bytes, so "PLOT" does not match "PLOT1"; with prefix 4,
// "FMEM" matches "FMEM1" as well as "FMEM".
bool matches(const Name8& name, const NameRule& rule) {
  Name8 want(rule.text);
  size_t n = rule.prefix == kExact ? 8 : rule.prefix;
  return std::memcmp(name.b, want.b, n) == 0;
}

// Leaves `*id` unchanged when no rule matches, so callers choose their default by the returned
// bool.
bool apply(const Name8& name, const NameRule* rules, ItemTypeId* id) {
  for (const NameRule* r = rules; r->text; ++r)
    if (matches(name, *r)) {
      *id = r->id;
      return true;
    }
  return false;
}

// Gives an item of "main" its id. Each kind has its own rules and its own default: 3 for kind 2,
// 10 for kind 5, 19 for kind 6 and 0x8009, which needs no conversion, for the rest.
ItemTypeId classify_main(const Name8& name, uint8_t type) {
  ItemTypeId id = 0;
  switch (var_kind_of_type(type)) {
    case 2:
      return apply(name, kGraphFunctions, &id) ? id : 3;
    case 5:
      // These rules must run before the "LIST" test: "DCLIST" also has "LIST" at bytes 2-5 and
      // would otherwise get 10 instead of 71.
      if (apply(name, kListsBefore, &id)) return id;
      // The two bytes before "LIST" are free except that a leading 'C' selects 70: "C1LIST" gives
      // 70, "A1LIST" gives 10.
      if (std::memcmp(name.b + 2, "LIST", 4) == 0) return name.b[0] == 'C' ? 70 : 10;
      return apply(name, kListsAfter, &id) ? id : 10;
    case 6:
      return apply(name, kMatrices, &id) ? id : 19;
    default:
      return apply(name, kOtherKinds, &id) ? id : 0x8009;
  }
}

}  // namespace

// Finds the folder by its full 8 padded bytes, then lets that folder's rules decide. For example
// "@STAT" with "G_CND" gives 39, while another name there that no rule matches gives 41. The type
// byte matters only for "main".
ItemTypeId sfile_classify_item(const char* folder, const char* name, uint8_t type) {
  Name8 f(folder), n(name);
  for (const FolderRules& rules : kFolders) {
    if (std::memcmp(f.b, Name8(rules.folder).b, 8) != 0) continue;
    if (rules.by_kind) return classify_main(n, type);
    ItemTypeId id = 0;
    return apply(n, rules.rules, &id) ? id : rules.otherwise;
  }
  return kItemNoConversion;
}
