// Typing dropped script files: the byte table, the file list, and the
// pacing of the two timers' steps, with a fake key queue and timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "firmware/screen/charset_map.h"
#include "host/keylog/dropkeys/char_key_table.h"
#include "host/keylog/dropkeys/input_key_from_file.h"
#include "host/keylog/keylog_tool.h"

namespace {
using Keys = std::vector<std::pair<int32_t, int32_t>>;

class DropTypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orvantis-drop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    InputKeyHost h;
    h.start_timer = [this](int id, int ms) {
      timers_.push_back({id, ms});
      running_[id == kTimerDropStep] = true;
    };
    h.kill_timer = [this](int id) { running_[id == kTimerDropStep] = false; };
    h.box = [this](const std::string& text, const std::string& caption) { boxes_.push_back(caption + ":" + text); };
    h.queued_keys = [this] { return queued_; };
    h.message = [](int32_t) { return std::string("Characters not typed:"); };
    input_ = std::make_unique<InputKeyFromFile>(h);
    KeyLogHost k;
    k.post_key = [this](int32_t column, int32_t row, uint16_t code, uint32_t) {
      keys_.push_back({column, row});
      codes_.push_back(code);
      return 1u;
    };
    tool_ = std::make_unique<KeyLogTool>(k);
  }
  void TearDown() override {
    tool_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::string file(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  // Runs the timers as the view would until both have stopped.
  void run_timers(int limit = 10000) {
    for (int i = 0; i < limit && (running_[0] || running_[1]); ++i) {
      if (running_[1])
        input_->keylog_drop_step(*tool_);
      else
        input_->keylog_drop_start();
    }
  }
  // The keys a byte types, read back through a one-byte file.
  Keys keys_of(const std::string& bytes) {
    keys_.clear();
    codes_.clear();
    input_->inputkey_on_drop({file("k.py", bytes)});
    tool_->keylog_on_idle();
    run_timers();
    return keys_;
  }

  std::filesystem::path dir_;
  std::unique_ptr<InputKeyFromFile> input_;
  std::unique_ptr<KeyLogTool> tool_;
  std::vector<std::pair<int, int>> timers_;
  bool running_[2] = {false, false};
  std::vector<std::string> boxes_;
  uint32_t queued_ = 0;
  Keys keys_;
  std::vector<uint16_t> codes_;
};

TEST_F(DropTypingTest, SequencesOfTheEdgeBytes) {
  const Keys shift_lock = {{7, 9}, {7, 8}, {3, 10}};
  auto with_lock = [&](Keys k) {
    k.insert(k.end(), shift_lock.begin(), shift_lock.end());
    return k;
  };
  struct Case {
    const char* name;
    std::string bytes;
    Keys keys;
  };
  const Case cases[] = {
      {"ab", "ab", {{7, 7}, {6, 7}}},
      {"A", "A", with_lock({{7, 8}, {7, 8}, {7, 7}})},
      {"CR LF types only the line feed", "\r\n", with_lock({{7, 9}, {3, 2}})},
      {"tab", "\t", {{6, 2}, {6, 2}}},
      {"controls and bytes that are no UTF-8", "\x01\x7F\xFF\xC3", {}},
      {"a character beyond ASCII is one code-only key", "\xC3\xA9", {{-1, -1}}},
      {"| is its own code", "|", {{-1, -1}}},
      {"~", "~", {{4, 10}, {3, 9}, {3, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.bytes), c.keys) << c.name;
  // The longest sequence: F4, DOWN, twelve RIGHT, EXE.
  EXPECT_EQ(keys_of("@").size(), 15u);
}

TEST_F(DropTypingTest, CharactersBeyondAsciiGoInAsTheirCodes) {
  // e acute, pi, superscript two, then the table's "a" and a code between.
  EXPECT_EQ(keys_of("\xC3\xA9\xCF\x80\xC2\xB2"
                    "a\xC3\xB1"),
            (Keys{{-1, -1}, {-1, -1}, {-1, -1}, {7, 7}, {-1, -1}}));
  const std::vector<uint16_t> codes = {
      static_cast<uint16_t>(charset_unicode_to_code(0xE9)), static_cast<uint16_t>(charset_unicode_to_code(0x3C0)),
      static_cast<uint16_t>(charset_unicode_to_code(0xB2)), 0, static_cast<uint16_t>(charset_unicode_to_code(0xF1))};
  EXPECT_EQ(codes_, codes);
  for (uint16_t c : codes) EXPECT_TRUE(c == 0 || c >= 0x80) << c;
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DropTypingTest, WhatCannotBeTypedIsCountedOnceAtTheFilesEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    int skipped;
  };
  const Case cases[] = {
      {"Chinese and an ellipsis in a comment",
       "# \xE4\xB8\xAD\xE6\x96\x87\xE2\x80\xA6\r\ns=\"a\xC3\xA9"
       "b\"\r\n",
       3},
      {"an empty file", "", 0},
      {"a leading byte-order mark and CR LF",
       "\xEF\xBB\xBF"
       "a\r\n\t",
       0},
      {"a byte-order mark later on", "a\xEF\xBB\xBF", 1},
      {"each byte that is no UTF-8",
       "\xFF\xE4\xB8"
       "a\xC3",
       4},
      {"controls but tab, line feed and CR", "\x01\x1B\x7F\xC2\x85", 4},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    keys_of(c.bytes);
    const std::vector<std::string> want =
        c.skipped ? std::vector<std::string>{"Orvantis:Characters not typed: " + std::to_string(c.skipped)}
                  : std::vector<std::string>{};
    EXPECT_EQ(boxes_, want) << c.name;
  }
  // The typed text of the first case: the comment's ASCII, then the line.
  keys_of(
      "s=\"a\xC3\xA9"
      "b\"");
  EXPECT_EQ(codes_.size(), keys_.size());
  EXPECT_EQ(std::count(codes_.begin(), codes_.end(), charset_unicode_to_code(0xE9)), 1u);
}

TEST_F(DropTypingTest, OnlyPythonFilesAreTaken) {
  EXPECT_FALSE(input_->inputkey_on_drop({"/x/a.txt", "/x/py", "/x/b.pyc"}));
  EXPECT_TRUE(timers_.empty());
  EXPECT_FALSE(input_->files_pending());
  EXPECT_TRUE(input_->inputkey_on_drop({"/x/a.txt", "/x/GAME.PY", "/x/c.Py"}));
  EXPECT_EQ(input_->files(), (std::vector<std::string>{"/x/GAME.PY", "/x/c.Py"}));
  EXPECT_TRUE(input_->files_pending());
  EXPECT_EQ(timers_, (std::vector<std::pair<int, int>>{{kTimerDropStart, 100}}));
}

TEST_F(DropTypingTest, OneFileIsTypedPerDrop) {
  input_->inputkey_on_drop({file("a.py", "a"), file("b.py", "b")});
  tool_->keylog_on_idle();
  run_timers();
  EXPECT_EQ(keys_, (Keys{{7, 7}}));
  EXPECT_EQ(input_->files().size(), 2u);  // b waits for the next drop
  input_->inputkey_on_drop({file("c.txt", "c")});
  run_timers();
  EXPECT_EQ(keys_, (Keys{{7, 7}}));
  // A later drop types the waiting file; its own file waits in turn.
  input_->inputkey_on_drop({file("c.py", "c")});
  run_timers();
  EXPECT_EQ(keys_, (Keys{{7, 7}, {6, 7}}));
  EXPECT_EQ(input_->files().size(), 3u);
}

TEST_F(DropTypingTest, AFileThatCannotBeOpenedIsReportedOnceAndLeavesTheList) {
  input_->inputkey_on_drop({(dir_ / "missing.py").string(), file("b.py", "b")});
  tool_->keylog_on_idle();
  run_timers();
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Error:ファイルOpenエラー"}));
  EXPECT_EQ(keys_, (Keys{{6, 7}}));
  EXPECT_TRUE(input_->files().empty());
  input_->inputkey_on_drop({(dir_ / "missing.py").string()});
  run_timers();
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_TRUE(input_->files().empty());
}

TEST_F(DropTypingTest, TimersDuringTheErrorBoxDoNotReadAgain) {
  InputKeyHost h;
  int boxes = 0;
  bool read_during_box = false;
  InputKeyFromFile* self = nullptr;
  h.box = [&](const std::string&, const std::string&) {
    ++boxes;
    self->keylog_drop_start();  // timer 32890 fires while the box waits
    read_during_box = read_during_box || self->typing();
  };
  InputKeyFromFile input(h);
  self = &input;
  input.inputkey_on_drop({(dir_ / "missing.py").string(), file("b.py", "b")});
  input.keylog_drop_start();
  EXPECT_EQ(boxes, 1);
  EXPECT_FALSE(read_during_box);
  EXPECT_TRUE(input.typing());  // b.py, once the box is gone
  EXPECT_EQ(input.files().size(), 1u);
}

TEST_F(DropTypingTest, NormalModeWaitsForAnEmptyQueue) {
  input_->inputkey_on_drop({file("a.py", "ab")});
  tool_->keylog_on_idle();
  input_->keylog_drop_start();
  queued_ = 1;
  input_->keylog_drop_step(*tool_);
  EXPECT_TRUE(keys_.empty());
  queued_ = 0;
  input_->keylog_drop_step(*tool_);
  EXPECT_EQ(keys_, (Keys{{7, 7}}));
}

TEST_F(DropTypingTest, PlayModeWaitsForEachIdleReport) {
  tool_->set_mode(KEYLOG_PLAY);
  input_->inputkey_on_drop({file("a.py", "A\xC3\xA9")});
  input_->keylog_drop_start();
  for (int i = 0; i < 5; ++i) input_->keylog_drop_step(*tool_);
  EXPECT_TRUE(keys_.empty());  // no idle report yet
  for (size_t n = 1; n <= 6; ++n) {
    tool_->keylog_on_idle();
    for (int i = 0; i < 5; ++i) input_->keylog_drop_step(*tool_);
    EXPECT_EQ(keys_.size(), n);
  }
  // The idle report that ends A's keys takes the e acute's code; the next
  // step waits for a report again.
  tool_->keylog_on_idle();
  input_->keylog_drop_step(*tool_);  // the end of A's keys
  input_->keylog_drop_start();
  input_->keylog_drop_step(*tool_);
  ASSERT_EQ(keys_.size(), 7u);
  EXPECT_EQ(keys_.back(), (std::pair<int32_t, int32_t>{-1, -1}));
  input_->keylog_drop_step(*tool_);
  EXPECT_EQ(keys_.size(), 7u);
  tool_->set_mode(KEYLOG_NORMAL);
}

TEST(CharKeyTable, EverySequenceFitsAndTheFirstRecordWins) {
  for (size_t i = 0; i < kCharKeyTableSize; ++i) {
    const CharKeyRecord& r = CharKeyTable[i];
    EXPECT_EQ(char_key_record(r.character), &r) << "duplicate record of " << int(r.character);
    EXPECT_NE(r.keys[0], 0) << int(r.character);
  }
}

// Each printable ASCII character types itself: its own sequence, shared
// with no other character, or its own code.
TEST_F(DropTypingTest, EveryPrintableAsciiCharacterTypesItself) {
  std::map<Keys, char> seen;
  for (char c = 0x20; c < 0x7F; ++c) {
    const Keys keys = keys_of(std::string(1, c));
    ASSERT_FALSE(keys.empty()) << c;
    if (keys == Keys{{-1, -1}}) {
      EXPECT_EQ(codes_, (std::vector<uint16_t>{static_cast<uint16_t>(c)})) << c;
      continue;
    }
    const auto [at, fresh] = seen.emplace(keys, c);
    EXPECT_TRUE(fresh) << c << " types as " << at->second;
  }
  EXPECT_TRUE(boxes_.empty());
}

// A small editor behind the keys: lower-case letters and code-only keys
// take a cell, EXE a new line; SHIFT, ALPHA and F5 take nothing. What its
// limits refuse is counted where the script editor counts it.
class DropIntoFullEditorTest : public DropTypingTest {
 protected:
  void SetUp() override {
    DropTypingTest::SetUp();
    InputKeyHost h;
    h.start_timer = [this](int id, int) { running_[id == kTimerDropStep] = true; };
    h.kill_timer = [this](int id) { running_[id == kTimerDropStep] = false; };
    h.box = [this](const std::string& text, const std::string&) { boxes_.push_back(text); };
    h.queued_keys = [] { return 0u; };
    h.message = [](int32_t) { return std::string("Characters not typed:"); };
    h.refused = [this] { return refused_; };
    input_ = std::make_unique<InputKeyFromFile>(h);
    KeyLogHost k;
    k.post_key = [this](int32_t column, int32_t row, uint16_t code, uint32_t) {
      keys_.push_back({column, row});
      const bool modifier = (column == 7 && (row == 9 || row == 8)) || (column == 3 && row == 10);
      if (column == 3 && row == 2 && lines_ == kLines) {
        ++refused_;
      } else if (column == 3 && row == 2) {
        ++lines_;
        cells_ = 0;
      } else if (!modifier && cells_ == kCells) {
        ++refused_;
      } else if (!modifier) {
        ++cells_;
        text_ += code ? '#' : static_cast<char>('a' + letter(column, row));
      }
      return 1u;
    };
    tool_ = std::make_unique<KeyLogTool>(k);
  }
  static int letter(int32_t column, int32_t row) {
    for (int i = 0; i < 26; ++i)
      if (char_key_record(static_cast<uint8_t>('a' + i))->keys[0] == (column << 4 | row)) return i;
    return 25;
  }
  static constexpr int kLines = 3, kCells = 4;
  uint32_t refused_ = 0;
  int lines_ = 1, cells_ = 0;
  std::string text_;
};

TEST_F(DropIntoFullEditorTest, RefusedCharactersAreCountedAndNotTyped) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string typed;  // the cells written, line after line (# a code)
    size_t keys;        // keys typed
    int counted;
  };
  const Case cases[] = {
      {"within the limits", "abcd\r\nef", "abcdef", 4 + 5 + 2, 0},
      {"a line past its cells: the first refused is typed, the rest only read", "abcdefg\nh", "abcdh", 5 + 5 + 1, 3},
      {"past the lines: the refused line feed is typed, the rest read",
       "a\nb\nc\r\nd|\n\xE4\xB8\xAD"
       "e\n",
       "abc", 3 + 3 * 5, 4},
      {"both limits", "a\nb\nc\xC3\xA9xyz\nqq", "abc#xy", 7 + 3 * 5, 1 + 2},
      {"a refused character without a code counts once", "abcd|\x01q\nr", "abcdr", 4 + 1 + 5 + 1, 3},
  };
  for (const Case& c : cases) {
    keys_.clear();
    boxes_.clear();
    text_.clear();
    refused_ = 0;
    lines_ = 1;
    cells_ = 0;
    input_->inputkey_on_drop({file("full.py", c.bytes)});
    tool_->keylog_on_idle();
    run_timers();
    EXPECT_EQ(keys_.size(), c.keys) << c.name;
    EXPECT_EQ(text_, c.typed) << c.name;
    const std::vector<std::string> want =
        c.counted ? std::vector<std::string>{"Characters not typed: " + std::to_string(c.counted)}
                  : std::vector<std::string>{};
    EXPECT_EQ(boxes_, want) << c.name;
  }
}

TEST_F(DropIntoFullEditorTest, AHugeLineAndHugeTailEndWithoutTyping) {
  // A megabyte on one line, then a hundred thousand lines.
  std::string bytes(1 << 20, 'x');
  for (int i = 0; i < 100000; ++i) bytes += "\nab";
  input_->inputkey_on_drop({file("huge.py", bytes)});
  tool_->keylog_on_idle();
  run_timers();
  EXPECT_FALSE(running_[0] || running_[1]);
  EXPECT_LT(keys_.size(), 40u);
  EXPECT_EQ(boxes_,
            (std::vector<std::string>{"Characters not typed: " + std::to_string((1 << 20) - kCells + 2 * 99998)}));
}
}  // namespace
