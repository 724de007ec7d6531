// Typing dropped script files: the keys of each character, the frame
// around a file, the file list, and the pacing of the two timers' steps,
// with a fake key queue and timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "firmware/screen/charset_map.h"
#include "host/core/key_typing.h"
#include "host/keylog/dropkeys/input_key_from_file.h"
#include "host/keylog/keylog_tool.h"
#include "registry/key_codes.h"

namespace {
using Keys = std::vector<std::pair<int32_t, int32_t>>;
using Codes = std::vector<uint16_t>;
constexpr std::pair<int32_t, int32_t> kFrame = {-2, -2}, kChar = {-1, -1};

class DropTypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The calculator's codes, as every host's typing hooks give them.
    TypingHooks hooks;
    hooks.calc_code_for_char = charset_unicode_to_code;
    key_set_typing_hooks(hooks);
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
    key_set_typing_hooks(TypingHooks{});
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
  // The keys a file types.
  Keys keys_of(const std::string& bytes) {
    keys_.clear();
    codes_.clear();
    input_->inputkey_on_drop({file("k.py", bytes)});
    tool_->keylog_on_idle();
    run_timers();
    return keys_;
  }
  // The codes of the characters a file types, once its keys are checked to
  // be code-only events between the file's start and end.
  Codes typed(const std::string& bytes) {
    const Keys keys = keys_of(bytes);
    EXPECT_GE(keys.size(), 2u);
    if (keys.size() < 2) return {};
    EXPECT_EQ(keys.front(), kFrame);
    EXPECT_EQ(codes_.front(), KEY_DROP_BEGIN);
    EXPECT_EQ(keys.back(), kFrame);
    EXPECT_EQ(codes_.back(), KEY_DROP_END);
    for (size_t i = 1; i + 1 < keys.size(); ++i) EXPECT_EQ(keys[i], kChar) << i;
    return Codes(codes_.begin() + 1, codes_.end() - 1);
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

// Every character goes in as itself, one code-only event, whatever the
// calculator's shift state: nothing a key press would mean under SHIFT or
// ALPHA. A line feed is the editor's new line without indentation.
TEST_F(DropTypingTest, EachCharacterIsItsOwnCode) {
  const auto e_acute = static_cast<uint16_t>(charset_unicode_to_code(0xE9));
  struct Case {
    const char* name;
    std::string bytes;
    Codes codes;
  };
  const Case cases[] = {
      {"ab", "ab", {'a', 'b'}},
      {"upper case and digits", "Ab5=.", {'A', 'b', '5', '=', '.'}},
      {"CR LF types only the line feed, as the new line", "\r\n", {13}},
      {"tab: two blanks", "\t", {' ', ' '}},
      {"controls and bytes that are no UTF-8", "\x01\x7F\xFF\xC3", {}},
      {"a character beyond ASCII", "\xC3\xA9", {e_acute}},
      {"| and ~", "|~", {'|', '~'}},
      {"an empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(typed(c.bytes), c.codes) << c.name;
  Codes ascii;
  std::string all;
  for (char c = 0x20; c < 0x7F; ++c) {
    all += c;
    ascii.push_back(static_cast<uint16_t>(c));
  }
  boxes_.clear();  // the controls' count
  EXPECT_EQ(typed(all), ascii);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(DropTypingTest, CharactersBeyondAsciiGoInAsTheirCodes) {
  // e acute, pi, superscript two, then "a" and a code between.
  const Codes codes = {
      static_cast<uint16_t>(charset_unicode_to_code(0xE9)), static_cast<uint16_t>(charset_unicode_to_code(0x3C0)),
      static_cast<uint16_t>(charset_unicode_to_code(0xB2)), 'a', static_cast<uint16_t>(charset_unicode_to_code(0xF1))};
  EXPECT_EQ(typed("\xC3\xA9\xCF\x80\xC2\xB2"
                  "a\xC3\xB1"),
            codes);
  for (uint16_t c : codes) EXPECT_TRUE(c == 'a' || c >= 0x80) << c;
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
  // The typed text of the first case's line.
  EXPECT_EQ(typed("s=\"a\xC3\xA9"
                  "b\""),
            (Codes{'s', '=', '"', 'a', static_cast<uint16_t>(charset_unicode_to_code(0xE9)), 'b', '"'}));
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
  const Codes a = {KEY_DROP_BEGIN, 'a', KEY_DROP_END};
  input_->inputkey_on_drop({file("a.py", "a"), file("b.py", "b")});
  tool_->keylog_on_idle();
  run_timers();
  EXPECT_EQ(codes_, a);
  EXPECT_EQ(input_->files().size(), 2u);  // b waits for the next drop
  input_->inputkey_on_drop({file("c.txt", "c")});
  run_timers();
  EXPECT_EQ(codes_, a);
  // A later drop types the waiting file; its own file waits in turn.
  input_->inputkey_on_drop({file("c.py", "c")});
  run_timers();
  EXPECT_EQ(codes_, (Codes{KEY_DROP_BEGIN, 'a', KEY_DROP_END, KEY_DROP_BEGIN, 'b', KEY_DROP_END}));
  EXPECT_EQ(input_->files().size(), 3u);
}

TEST_F(DropTypingTest, AFileThatCannotBeOpenedIsReportedOnceAndLeavesTheList) {
  input_->inputkey_on_drop({(dir_ / "missing.py").string(), file("b.py", "b")});
  tool_->keylog_on_idle();
  run_timers();
  EXPECT_EQ(boxes_, (std::vector<std::string>{"Error:ファイルOpenエラー"}));
  EXPECT_EQ(codes_, (Codes{KEY_DROP_BEGIN, 'b', KEY_DROP_END}));  // no frame for the missing file
  EXPECT_TRUE(input_->files().empty());
  input_->inputkey_on_drop({(dir_ / "missing.py").string()});
  run_timers();
  EXPECT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(codes_.size(), 3u);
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
  EXPECT_EQ(codes_, (Codes{KEY_DROP_BEGIN}));
}

TEST_F(DropTypingTest, PlayModeWaitsForEachIdleReport) {
  tool_->set_mode(KEYLOG_PLAY);
  input_->inputkey_on_drop({file("a.py", "A\t")});
  input_->keylog_drop_start();
  for (int i = 0; i < 5; ++i) input_->keylog_drop_step(*tool_);
  EXPECT_TRUE(keys_.empty());  // no idle report yet
  // The start, A, the tab's two blanks and the end: one key a report.
  for (size_t n = 1; n <= 5; ++n) {
    tool_->keylog_on_idle();
    for (int i = 0; i < 5; ++i) {
      input_->keylog_drop_step(*tool_);
      if (!input_->typing()) input_->keylog_drop_start();
    }
    EXPECT_EQ(keys_.size(), n);
  }
  EXPECT_EQ(codes_, (Codes{KEY_DROP_BEGIN, 'A', ' ', ' ', KEY_DROP_END}));
  tool_->keylog_on_idle();
  for (int i = 0; i < 5; ++i) input_->keylog_drop_step(*tool_);
  EXPECT_EQ(keys_.size(), 5u);
  tool_->set_mode(KEYLOG_NORMAL);
}

// A small editor behind the keys: a character's code takes a cell, the new
// line (code 13) a line; the frame takes nothing. What its limits refuse is
// counted where the script editor counts it.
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
      const bool frame = column == -2;
      if (code == 13 && lines_ == kLines) {
        ++refused_;
      } else if (code == 13) {
        ++lines_;
        cells_ = 0;
      } else if (!frame && cells_ == kCells) {
        ++refused_;
      } else if (!frame) {
        ++cells_;
        text_ += code < 0x80 ? static_cast<char>(code) : '#';
      }
      return 1u;
    };
    tool_ = std::make_unique<KeyLogTool>(k);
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
      {"within the limits", "abcd\r\nef", "abcdef", 2 + 4 + 1 + 2, 0},
      {"a line past its cells: the first refused is typed, the rest only read", "abcdefg\nh", "abcdh", 2 + 5 + 1 + 1,
       3},
      {"past the lines: the refused line feed is typed, the rest read",
       "a\nb\nc\r\nd|\n\xE4\xB8\xAD"
       "e\n",
       "abc", 2 + 3 + 3, 4},
      {"both limits", "a\nb\nc\xC3\xA9xyz\nqq", "abc#xy", 2 + 7 + 3, 1 + 2},
      {"a refused character without a code counts once", "abcd|\x01q\nr", "abcdr", 2 + 4 + 1 + 1 + 1, 3},
      {"a tab whose second blank is refused", "abc\td\ne", "abc e", 2 + 3 + 2 + 1 + 1, 2},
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
