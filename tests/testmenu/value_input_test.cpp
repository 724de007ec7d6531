// The value-input screen of the message tests: its label rows on a white
// work area in the current language, one key of any kind, a nested test
// menu over it, and the Error tour's four value-input steps among steps
// that take one key each.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/messages/message_tests.h"
#include "firmware/testmenu/msgframe/msgframe.h"
#include "registry/message_ids.h"
#include "tests/testmenu/testmenu_fixture.h"

namespace {
constexpr int kRows = 8;
constexpr int kClipX = 378;  // column 21's right edge, + 1

uint16_t pixel(int x, int y) {
  const uint8_t* p = g_video_memory + 2 * (y * kScreenWidth + x);
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Whether text row `row` of the work area holds a pixel that is not white
// from x `from` on.
bool row_inked(int row, int from = 0) {
  for (int y = kWorkTop + 24 * row; y < kWorkTop + 24 * (row + 1); ++y)
    for (int x = from; x < kScreenWidth; ++x)
      if (pixel(x, y) != 0xFFFF) return true;
  return false;
}

std::array<bool, kRows> inked_rows() {
  std::array<bool, kRows> out{};
  for (int r = 0; r < kRows; ++r) out[r] = row_inked(r);
  return out;
}

// The work area black, as a screen before the step leaves it.
void blacken_work_area() {
  std::memset(g_video_memory + 2 * kWorkTop * kScreenWidth, 0, 2 * kWorkHeight * kScreenWidth);
}

// Whether message n has a text in the current language or English.
bool has_text(int32_t n) {
  MsgText t;
  return n != 0 && msg_get(n, &t) && t.text[0] != '\0';
}

// Whether `drawn`, as the sink keeps it (ASCII, '?' for the rest, trailing
// blanks cut), is message n's text: the whole of an ASCII text or its start
// cut at column 21 (20 characters or more), or the ASCII start of any other.
bool shows(const std::string& drawn, int32_t n) {
  MsgText t;
  msg_get(n, &t);
  std::string head;
  bool ascii = true;
  for (const char* p = t.text; *p && ascii; ++p)
    if (static_cast<unsigned char>(*p) < 128)
      head += *p;
    else
      ascii = false;
  if (!ascii) return drawn.rfind(head, 0) == 0;
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return drawn == head || (head.rfind(drawn, 0) == 0 && drawn.size() >= 20);
}

// The (y, text) pairs drawn from sink entry `from` on.
std::vector<std::pair<int, std::string>> drawn_since(size_t from) {
  std::vector<std::pair<int, std::string>> out;
  for (size_t i = from; i < testmenu::g_sink.texts.size(); ++i)
    out.emplace_back(testmenu::g_sink.ys[i], testmenu::g_sink.texts[i]);
  return out;
}

// The texts and inked rows of a value-input screen: each label with a text
// on its own row, every other row white.
void expect_label_rows(const std::vector<std::pair<int, std::string>>& drawn, const std::array<bool, kRows>& inked,
                       const std::vector<int32_t>& labels) {
  std::array<bool, kRows> rows{};
  size_t next = 0;
  for (size_t r = 0; r < labels.size(); ++r) {
    if (!has_text(labels[r])) continue;
    rows[r] = true;
    ASSERT_LT(next, drawn.size()) << "label " << labels[r];
    EXPECT_EQ(drawn[next].first, kWorkTop + 24 * static_cast<int>(r)) << labels[r];
    EXPECT_TRUE(shows(drawn[next].second, labels[r])) << labels[r] << ": " << drawn[next].second;
    ++next;
  }
  EXPECT_EQ(next, drawn.size()) << "nothing but the labels";
  EXPECT_EQ(inked, rows) << "label rows inked, every other row white";
}
}  // namespace

TEST_F(TestMenuRun, ValueInputDrawsItsLabelRowsOnAWhiteWorkArea) {
  struct Case {
    const char* what;
    std::vector<int32_t> labels;
    const char* key;
  } cases[] = {
      {"a blank row between", {MSG_TRANSMITTING, 0, MSG_AC_CANCEL}, "EXIT"},
      {"six rows, the first blank",
       {0, MSG_ALREADY_EXISTS, MSG_ALREADY_EXISTS + 1, MSG_F1_YES, MSG_F6_NO, MSG_AC_CANCEL},
       "F1"},
      {"a text longer than the line", {MSG_HINT_RANGE_START, MSG_AC_CANCEL}, "AC"},
      {"messages without a text", {MSG_NO_TEXT_584, MSG_AC_CANCEL, MSG_NO_TEXT_584_LAST}, "1"},
      {"only blanks", {0, 0}, "EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    blacken_work_area();
    testmenu::g_sink.clear();
    testmenu::g_keys.assign({c.key, "EXIT"});
    EXPECT_EQ(msgtest_value_input(c.labels.data(), static_cast<int>(c.labels.size())), 1);
    EXPECT_EQ(testmenu::g_keys.size(), 1u) << "one key ends the screen, whatever it is";

    expect_label_rows(drawn_since(0), inked_rows(), c.labels);
    for (int r = 0; r < kRows; ++r) EXPECT_FALSE(row_inked(r, kClipX)) << "row " << r << " right of column 21";
  }
}

TEST_F(TestMenuRun, ValueInputLabelsComeInTheCurrentLanguage) {
  const int32_t labels[] = {MSG_ALREADY_EXISTS, MSG_ALREADY_EXISTS + 1, MSG_F1_YES, MSG_F6_NO, MSG_AC_CANCEL};
  for (int language : {0, 1, 2, 3, 4, 5, 7}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(msg_set_language(language));
    testmenu::g_sink.clear();
    testmenu::g_keys.assign({"EXIT"});
    msgtest_value_input(labels, 5);
    expect_label_rows(drawn_since(0), inked_rows(), {std::begin(labels), std::end(labels)});
  }
  msg_set_language(3);
  testmenu::g_sink.clear();
  testmenu::g_keys.assign({"EXIT"});
  msgtest_value_input(labels, 5);
  EXPECT_TRUE(saw("AC :Annuler"));
  EXPECT_TRUE(saw("F1 :Oui"));
}

// TEST over the screen: the menu opens, EXIT gives the labels back, and the
// code the menu hands on is the screen's one key.
TEST_F(TestMenuRun, ValueInputComesBackAfterANestedTestMenu) {
  const int32_t labels[] = {MSG_RECEIVING, 0, MSG_AC_CANCEL};
  blacken_work_area();
  testmenu::g_keys.assign({"EXIT"});
  msgtest_value_input(labels, 3);
  std::vector<uint8_t> plain(g_video_memory + 2 * kWorkTop * kScreenWidth, g_video_memory + kVideoMemorySize);

  blacken_work_area();
  testmenu::g_sink.clear();
  testmenu::g_keys.assign({"TEST", "EXIT"});
  EXPECT_EQ(msgtest_value_input(labels, 3), 1);
  EXPECT_TRUE(testmenu::g_keys.empty());
  EXPECT_TRUE(saw("----- TEST MODE -----"));
  std::vector<uint8_t> after(g_video_memory + 2 * kWorkTop * kScreenWidth, g_video_memory + kVideoMemorySize);
  EXPECT_TRUE(after == plain) << "the labels on white, as before the menu";
}

namespace {
// At each key wait of the tour: the texts drawn since the wait before and
// which work-area rows hold ink; the wait is answered with EXIT.
struct TourWait {
  std::vector<std::pair<int, std::string>> drawn;
  std::array<bool, kRows> rows;
};
std::vector<TourWait> g_tour;
size_t g_tour_seen = 0;

void record_tour_wait() {
  g_tour.push_back({drawn_since(g_tour_seen), inked_rows()});
  g_tour_seen = testmenu::g_sink.texts.size();
  int32_t column = 0, row = 0;
  key_name_position("EXIT", &column, &row);
  key_post_matrix(column, row, 0, 0);
}
}  // namespace

TEST_F(TestMenuRun, ErrorTourValueInputStepsShowTheirLabelsAmongOneKeySteps) {
  g_tour.clear();
  g_tour_seen = 0;
  key_set_wait_hooks(record_tour_wait, nullptr);
  blacken_work_area();
  test_error_tour();
  EXPECT_EQ(g_tour.size(), 87u) << "eighty-seven steps, one key each";

  // Steps by their key wait (1 = the first step): each value-input step and
  // the steps around it, at the place one key a step gives them.
  struct Step {
    size_t wait;
    std::pair<int, std::string> anchor;  // a text of a step that is no value input
    std::vector<int32_t> labels;         // a value-input step's labels
  } steps[] = {
      {15, {24, "System Manager"}, {}},
      {16, {48, "    Format OK?"}, {}},
      {17, {}, {MSG_TRANSMITTING, 0, MSG_AC_CANCEL}},
      {18, {96, "    Complete!"}, {}},
      {19, {72, "Terminated!"}, {}},
      {20, {}, {0, MSG_ALREADY_EXISTS, MSG_ALREADY_EXISTS + 1, MSG_F1_YES, MSG_F6_NO, MSG_AC_CANCEL}},
      {21, {}, {MSG_RECEIVING, 0, MSG_AC_CANCEL}},
      {22, {72, "  Invalid Card"}, {}},
      {81, {72, "More solutions"}, {}},
      {82, {}, {MSG_NO_TEXT_584, MSG_NO_TEXT_584 + 1, MSG_NO_TEXT_584 + 2, MSG_NO_TEXT_584 + 3}},
      {85, {24, "*****   RESET   *****"}, {}},
  };
  ASSERT_EQ(g_tour.size(), 87u);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.wait);
    const TourWait& w = g_tour[s.wait - 1];
    for (const auto& d : w.drawn) EXPECT_EQ(d.second.find('_'), std::string::npos) << "no stand-in name";
    if (!s.anchor.second.empty()) {
      EXPECT_NE(std::find(w.drawn.begin(), w.drawn.end(), s.anchor), w.drawn.end()) << s.anchor.second;
    }
    if (!s.labels.empty()) expect_label_rows(w.drawn, w.rows, s.labels);
  }
}
