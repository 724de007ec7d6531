// The plain menu codes of the SET screen as one table each.
#include "firmware/statapp/graphset/set_codes.h"

#include "firmware/statapp/graphset/graph_types.h"

namespace {
// Turns a menu code into a change of the graph's block or extension record. The type codes are
// tried first, then kSets, where the target says which record and width the value is written with.
// Both ways of choosing a type end in stat_graph_set_type, so the link byte keeps in step with the
// type. The list codes are kept apart: their lookup writes no record and only tells the caller
// where the chosen number belongs.
enum Target : uint8_t { BLOCK, EXT, EXT_BYTE, LINK_BYTE, TYPE };
struct CodeSet {
  uint8_t code;
  Target target;
  uint8_t field;
  uint16_t value;
};
constexpr CodeSet kSets[] = {
    {28, BLOCK, kBlockFreq, 0},
    {30, BLOCK, kBlockMark, 2},
    {31, BLOCK, kBlockMark, 1},
    {32, BLOCK, kBlockMark, 0},
    {43, TYPE, 0, 6},
    {44, TYPE, 0, 5},
    {45, EXT, kExtPieDisplay, 0},
    {46, EXT, kExtPieDisplay, 1},
    {47, EXT, kExtPieStore, 0},
    {54, EXT, kExtBarData2, 0},
    {56, EXT, kExtBarData3, 0},
    {58, EXT_BYTE, kExtStick, 0},
    {59, EXT_BYTE, kExtStick, 1},
    {68, LINK_BYTE, 0, 0x11},
    {69, LINK_BYTE, 0, 0x21},
    {70, LINK_BYTE, 0, 0x31},
    {71, LINK_BYTE, 0, 0},
    {72, LINK_BYTE, 0, 0x11},
};

struct ListCode {
  uint8_t code;
  uint8_t record;  // 0 block, 1 extension record
  uint8_t word;
};
constexpr ListCode kLists[] = {
    {26, 0, kBlockXList}, {27, 0, kBlockYList},  {29, 0, kBlockFreq},   {48, 1, kExtPieStore},
    {49, 1, kExtPieData}, {53, 1, kExtBarData1}, {55, 1, kExtBarData2}, {57, 1, kExtBarData3},
};
}  // namespace

void stat_graph_set_type(uint8_t* block, uint8_t* ext, uint16_t type) {
  // This must come before the type word is written, since the old type is read from the block.
  // Afterwards both types would be equal and the link mode would never follow.
  ext[kStatLinkByte] = stat_graph_link_after_type_change(ext[kStatLinkByte], stat_word(block, kBlockType), type);
  stat_set_word(block, kBlockType, type);
}

bool stat_set_apply_code(uint32_t code, uint8_t* block, uint8_t* ext) {
  // No code maps to type 0, so 0 can mean "not a type code" and the search goes on in kSets.
  if (const uint16_t type = stat_graph_type_of_code(code)) {
    stat_graph_set_type(block, ext, type);
    return true;
  }
  for (const CodeSet& s : kSets) {
    if (s.code != code) continue;
    switch (s.target) {
      case BLOCK:
        stat_set_word(block, s.field, s.value);
        break;
      case EXT:
        stat_set_word(ext, s.field, s.value);
        break;
      case EXT_BYTE:
        // The stick setting is a single byte at offset 1. A word write would also overwrite offset
        // 2, the low byte of kExtBarData1.
        ext[s.field] = static_cast<uint8_t>(s.value);
        break;
      case LINK_BYTE:
        // The whole byte is replaced: 0x21 is linked with mode 2, and 0 switches the link off and
        // drops the mode too.
        ext[kStatLinkByte] = static_cast<uint8_t>(s.value);
        break;
      case TYPE:
        stat_graph_set_type(block, ext, s.value);
        break;
    }
    return true;
  }
  return false;
}

bool stat_set_list_target(uint32_t code, int* record, int* word) {
  for (const ListCode& l : kLists) {
    if (l.code != code) continue;
    *record = l.record;
    *word = l.word;
    return true;
  }
  return false;
}
