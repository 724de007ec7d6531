// Every value the SETUP rows show, in every language, stays whole in its
// field: no wider than the field's seven cells, and untouched by the scroll
// arrows, which stand beside it.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_width.h"
#include "tests/setupscreen/setup_fixture.h"

namespace {
constexpr int kLanguages = 8;
constexpr int kFieldX = 234, kFieldRight = 359, kArrowX = 360, kArrowRight = 377;
constexpr int kRowHeight = 24, kLastRowY = 6 * kRowHeight;

// Bytes that show each kind of text an item has. Numbers of one or two
// digits are as wide as any others of their length.
std::vector<uint8_t> shown_values(const SetupItemDef& d) {
  switch (d.show) {
    case SETUP_SHOW_DISPLAY: {
      std::vector<uint8_t> v;
      for (uint8_t format : {0x00, 0x10, 0x20, 0x29, 0x30, 0x39}) v.insert(v.end(), {format, uint8_t(format | 0x80)});
      return v;
    }
    case SETUP_SHOW_BACKGROUND:
      return {0, 1, 20};
    case SETUP_SHOW_LIST_NUMBER:
      return {0, 1, 26};
    case SETUP_SHOW_FILE_NUMBER:
      return {1, 6};
    default: {
      std::vector<uint8_t> v;
      for (int i = 0; i < d.value_count; ++i) v.push_back(d.values[i].value);
      return v;
    }
  }
}

// The pixels of a work-area rectangle (inclusive).
std::vector<uint16_t> pixels(int x1, int y1, int x2, int y2) {
  std::vector<uint16_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(video_read(x, y + kWorkTop));
  return out;
}
bool has_ink(int x1, int y1, int x2, int y2) {
  for (uint16_t p : pixels(x1, y1, x2, y2))
    if (p != kWhite) return true;
  return false;
}

// The value field of rows 1 and 7 and the arrow cells beside them.
struct Fields {
  std::vector<uint16_t> top, bottom;
  bool arrows;
};
Fields draw_list(const SetupByte* items, int count, int first) {
  setup_draw_rows(items, count, first, -1);
  return {pixels(kFieldX, 0, kFieldRight, kRowHeight - 1),
          pixels(kFieldX, kLastRowY, kFieldRight, kLastRowY + kRowHeight - 1),
          has_ink(kArrowX, 0, kArrowRight, kRowHeight - 1) &&
              has_ink(kArrowX, kLastRowY, kArrowRight, kLastRowY + kRowHeight - 1)};
}

int value_width(uint8_t item) {
  char text[32];
  int code_page = 0;
  setup_value_text(item, text, &code_page);
  MsgCodePageFont font(static_cast<uint16_t>(code_page));
  return font_string_width(text, FONT_WORD_LARGE);
}

// {number: class} of tools/messages/placed.tsv.
std::map<int, std::string> placed_classes() {
  std::map<int, std::string> out;
  std::ifstream in(ORV_SOURCE_DIR "/tools/messages/placed.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    std::string numbers, place;
    std::getline(row, numbers, '\t');
    std::getline(row, place, '\t');
    size_t dash = numbers.find('-');
    int first = std::stoi(numbers), last = dash == std::string::npos ? first : std::stoi(numbers.substr(dash + 1));
    for (int n = first; n <= last; ++n) out[n] = place;
  }
  return out;
}
}  // namespace

TEST_F(SetupTest, EveryValueStaysWholeBesideTheArrows) {
  for (int language = 0; language < kLanguages; ++language) {
    msg_set_language(language);
    for (const SetupItemDef& d : kSetupItems) {
      // The same item on every row: seven rows alone show no arrow; nine
      // scrolled by one show both, on rows 1 and 7.
      const SetupByte items[9] = {d.item, d.item, d.item, d.item, d.item, d.item, d.item, d.item, d.item};
      for (uint8_t v : shown_values(d)) {
        SCOPED_TRACE("language " + std::to_string(language) + " item " + std::to_string(d.item) + " value " +
                     std::to_string(v));
        g_setup_record[d.item] = v;
        EXPECT_LE(value_width(d.item), kFieldRight - kFieldX + 1);
        Fields alone = draw_list(items, 7, 0), scrolled = draw_list(items, 9, 1);
        EXPECT_FALSE(alone.arrows);
        EXPECT_TRUE(scrolled.arrows);
        EXPECT_TRUE(scrolled.top == alone.top);
        EXPECT_TRUE(scrolled.bottom == alone.bottom);
      }
    }
  }
}

TEST_F(SetupTest, EveryValueMessageIsPlacedAsAValue) {
  // The table check holds every translation of these to the field's width.
  std::set<int> numbers = {MSG_SETUP_FIX,  MSG_SETUP_SCI,  MSG_SETUP_NORM1, MSG_SETUP_NORM2,
                           MSG_SETUP_PICT, MSG_SETUP_LIST, MSG_SETUP_FILE};
  for (const SetupItemDef& d : kSetupItems)
    for (int i = 0; i < d.value_count; ++i) numbers.insert(d.values[i].message);
  std::map<int, std::string> places = placed_classes();
  for (int n : numbers) EXPECT_EQ(places[n], "value") << n;
}
