// The built-in evaluator's record handling and comparisons, and the
// runner's script list, on files in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/keylog/capturefile/capture_format.h"
#include "host/keylog/eval_record.h"
#include "host/keylog/evaluator/compare_screen.h"
#include "host/keylog/evaluator/compare_text.h"
#include "host/keylog/evaluator/loopback_receive.h"
#include "host/keylog/player/keylog_player.h"
#include "host/keylog/player/player_list.h"
#include "host/keylog/script_text_file.h"
#include "platform/clock.h"

namespace fs = std::filesystem;

namespace {
// A player working on files of its own in a temporary folder. A test puts the expected files
// there, opens the script, sends a capture token, hands over the record that answers it, and then
// reads the result text and the replay files.
class Evaluator : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for tests within one program.
    dir_ = fs::temp_directory_path() / ("orv-evaluator-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    plat_clock_set_mode(ClockMode::Virtual);  // no pauses
    keylog_fill_key_table({u"7C\t[Cap.Ans]", u"6C\t[Cap.Screen]", u"5C\t[Cap.Other]", u"32\t[EXE]"}, &player_.keys);
  }
  void TearDown() override {
    // The files are closed before their folder goes, and the clock mode is put back because it is
    // shared by the whole program.
    player_.files.close();
    plat_clock_set_mode(ClockMode::Real);
    fs::remove_all(dir_);
  }

  std::string at(const char* name) const { return (dir_ / name).string(); }
  void put(const char* name, const std::string& bytes) { std::ofstream(at(name), std::ios::binary) << bytes; }
  std::string get(const char* name) const {
    std::ifstream in(at(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void open(ScriptOpenKind kind = ScriptOpenKind::kListed) {
    // No test writes s.log, so opening succeeds without it. The companion files take their names
    // from it: s.ans, s.cpi, s.txt and s_replay.ans.
    ASSERT_TRUE(player_.files.open(keylog_utf16(at("s.log")), kind));
  }
  void send(const char16_t* token) { ASSERT_TRUE(player_.sender.player_send_token(token)); }
  // Hands a whole record to its comparison, as loopback_receive does, but
  // without stepping the runner on.
  void take(const std::vector<uint8_t>& r) {
    size_t data = 0;
    ASSERT_NE(loopback_record_length(r.data(), r.size(), &data), 0u);
    // These lengths are set by hand before the comparison, since loopback_receive is not run here.
    player_.receive.data_length = data;
    player_.receive.answer_length = data;
    if (r[0] == EVAL_ANSWER) compare_answer(r.data(), player_);
    if (r[0] == EVAL_STATUS) compare_other(r.data(), player_);
    if (r[0] == EVAL_SCREEN) compare_screen(r.data(), player_);
  }
  // The result text's capture lines.
  std::vector<std::string> results() const {
    // getline drops the LF and the substr below drops the CR, so the strings compare without a
    // line end.
    std::vector<std::string> out;
    std::ifstream in(at("s.txt"), std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Capture", 0) == 0 || line.rfind("Ans", 0) == 0 || line.rfind("Other", 0) == 0)
        out.push_back(line.substr(0, line.size() - 1));  // CR LF
    return out;
  }

  fs::path dir_;
  KeyLogPlayer player_{KeyLogPlayerHost{}};
};

// The fixed mark and imaginary part are why the expected lines read C, the value, then +0.
std::vector<uint8_t> answer(const char* real) { return eval_answer_record('C', real, "+0"); }

std::vector<uint8_t> screen(uint8_t shade) {
  std::vector<uint8_t> video(kCapture16BitBytes, shade);
  return eval_screen_record(video.data(), 0);
}

// Each record is the two characters 03 and a 4-bit picture of zero bytes, the same layout the
// replay file is checked against further down.
std::string capture_file(int records) {
  const std::vector<uint8_t> h = capture_header(kCaptureModelCode);
  std::string bytes(h.begin(), h.end());
  for (int i = 0; i < records; ++i) bytes += "03" + std::string(kCapture4BitBytes, '\0');
  return bytes;
}

// The digits are hexadecimal and the rest of the record is added: 0016 is 22, so a C answer with
// two texts gives 2 * 22 + 8 = 52 and an R answer with one gives 22 + 8 = 30. Likewise 0035 gives
// 53 + 7 = 60 and 0A200 gives 41472 + 9 = 41481. Zero asks for more bytes, and SIZE_MAX marks a
// malformed field, including the spaces and 0x that a lenient number parser would accept.
TEST(EvaluatorRecords, LengthFieldsNeedExactlyTheirDigits) {
  // The heads are written as two literals because a hex escape would otherwise swallow the digits
  // that follow it.
  struct Case {
    std::string head;
    size_t length;
  } cases[] = {
      {"\x0a"
       "0016C",
       52},
      {"\x0a"
       "0016R",
       30},
      {"\x0c"
       "0035",
       60},
      {"\x0d"
       "0A200",
       41481},
      {"\x0a"
       "16C",
       0},  // head too short to tell
      {"\x0a"
       " 16C ",
       SIZE_MAX},
      {"\x0c"
       "0x35",
       SIZE_MAX},
      {"\x0d"
       "A200 ",
       SIZE_MAX},
      {"\x02", 5},
      {"\x07", 1},
  };
  for (const Case& c : cases) {
    size_t data = 0;
    EXPECT_EQ(loopback_record_length(reinterpret_cast<const uint8_t*>(c.head.data()), c.head.size(), &data), c.length)
        << c.head.substr(1);
  }
}

TEST_F(Evaluator, AnAnswerWithABadChecksumGivesNoLineAndKeepsTheKeyWaiting) {
  open();
  send(u"[Cap.Ans.0001]");
  std::vector<uint8_t> r = answer("+1");
  r.back() ^= 1;
  // Goes through loopback_receive, as take would pass the record straight to the comparison.
  EXPECT_EQ(loopback_receive(r.size(), r.data(), player_), 1);
  EXPECT_TRUE(results().empty());
  EXPECT_FALSE(player_.captures.request);
  EXPECT_TRUE(player_.sender.key_sent());  // only a comparison clears it: the runner waits
}

TEST_F(Evaluator, DisabledAnswersAreStillReplayed) {
  put("s.ans", "Ans0001\tC\t+1\t+0\r\n");
  open();
  // The asterisk disables the comparison: the line reads Disabled although s.ans holds a matching
  // answer. The second token has no asterisk and no expected line, so it is the one reported as an
  // error.
  send(u"[Cap.Ans.0001]*");
  take(answer("+1"));
  send(u"[Cap.Ans.0002]");
  take(answer("+2"));
  EXPECT_EQ(get("s_replay.ans"), "Ans0001\tC\t+1\t+0\r\nAns0002\tC\t+2\t+0\r\n");
  EXPECT_EQ(results(), (std::vector<std::string>{"Ans0001\tDisabled", "Ans0002\tNot Found(ERROR)"}));
  EXPECT_TRUE(player_.reader.ng());
}

TEST_F(Evaluator, TheAnswerSearchWrapsOnceToTheStart) {
  put("s.ans", "Ans0001\tC\t+1\t+0\r\nAns0002\tC\t+2\t+0\r\nAns0003\tC\t+3\t+0\r\n");
  open();
  // The order forces the wrap: after 0003 the search has to return to the start for 0001, goes on
  // to 0002, and gives up on 0004 after one full round.
  for (const char16_t* token : {u"[Cap.Ans.0003]", u"[Cap.Ans.0001]", u"[Cap.Ans.0002]", u"[Cap.Ans.0004]"}) {
    send(token);
    // Index 12 is the token's last digit. Answer 2 is sent as +9 against an expected +2 to get the
    // ERROR line.
    take(answer(token[12] == u'1' ? "+1" : token[12] == u'2' ? "+9" : "+3"));
  }
  EXPECT_EQ(results(),
            (std::vector<std::string>{"Ans0003\tOK", "Ans0001\tOK", "Ans0002\tERROR", "Ans0004\tNot Found(ERROR)"}));
}

TEST_F(Evaluator, ExpectedLinesEndInLfOrCrLfAndMayBeLongOrBinary) {
  // A NUL and a long line before, an LF-only end, a last line with a CR and
  // no LF: each line is found whole, without its end.
  put("s.ans",
      std::string("x") + '\0' + "y\r\nAns0001\tC\t+1\t+0\n" + std::string(9000, 'z') + "\nAns0002\tC\t+2\t+0\r");
  open();
  // Asking for 0002 first makes the search pass the NUL and the 9,000-character line; 0001 then
  // needs the wrap.
  for (const char16_t* token : {u"[Cap.Ans.0002]", u"[Cap.Ans.0001]"}) {
    send(token);
    take(answer(token[12] == u'1' ? "+1" : "+2"));
  }
  EXPECT_EQ(results(), (std::vector<std::string>{"Ans0002\tOK", "Ans0001\tOK"}));
}

TEST_F(Evaluator, AStatusRecordIsComparedWhateverTheFlags) {
  open();
  send(u"[Cap.Other.0001]*");
  const uint8_t data[] = {0x11, 0xFF, 0x00, 0x30};
  take(eval_status_record(data, sizeof data));
  // The line starts after the kind byte: 30 30 30 34 are the characters 0004, the data length, and
  // the four data bytes follow.
  EXPECT_EQ(get("s_replay.other"), "Other0001\t30 30 30 34 11 FF 00 30\r\n");
  EXPECT_EQ(results(), std::vector<std::string>{"Other0001\tNot Found(ERROR)"});
}

TEST_F(Evaluator, ARestartedScriptCutsItsReplayedLinesBack) {
  put("s_replay.ans", "Ans0001\tC\t+1\t+0\r\nAns0002\tC\t+2\t+0\r\nAns0003\tC\t+3\t+0\r\n");
  put("s_replay.other", "Other0001\t30\r\nOther0002\t31\r\n");
  open(ScriptOpenKind::kReturned);
  send(u"[Cap.Ans.0002]");
  take(answer("+7"));
  send(u"[Cap.Other.0002]");
  const uint8_t data[] = {0x11};
  take(eval_status_record(data, sizeof data));
  EXPECT_EQ(get("s_replay.ans"), "Ans0001\tC\t+1\t+0\r\nAns0002\tC\t+7\t+0\r\n");
  EXPECT_EQ(get("s_replay.other"), "Other0001\t30\r\nOther0002\t30 30 30 31 11\r\n");
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_NE(e.path().filename().string().substr(0, 3), "atm");
}

TEST_F(Evaluator, MissingScreensBeforeTheFirstAreWrittenEmpty) {
  open();
  send(u"[Cap.Screen.0003]");
  take(screen(0x00));
  const std::string file = get("s_replay.cpi");
  // Two empty records come before the third, so a screen's number still gives its place in the
  // file.
  ASSERT_EQ(file.size(), kCaptureHeaderSize + 3 * (2 + kCapture4BitBytes));
  EXPECT_EQ(file.substr(kCaptureHeaderSize, 2), "03");
  EXPECT_EQ(file.substr(kCaptureHeaderSize + 2 + kCapture4BitBytes, 2), "03");
  EXPECT_EQ(file.substr(kCaptureHeaderSize + 2, kCapture4BitBytes), std::string(kCapture4BitBytes, '\0'));
  EXPECT_EQ(player_.positions.replayed_number, 3);
}

TEST_F(Evaluator, ScreensAgainstACaptureFile) {
  put("s.cpi", capture_file(2));
  open();
  // The file holds two records, so 0002 is its last and 0003 lies past the end. Asking for 0001
  // afterwards shows that the search can go back.
  for (const char16_t* token : {u"[Cap.Screen.0002]", u"[Cap.Screen.0003]"}) {
    send(token);
    take(screen(0x00));  // black: palette index 0, as the file holds
  }
  send(u"[Cap.Screen.0001]");
  take(screen(0xFF));
  EXPECT_EQ(results(),
            (std::vector<std::string>{"Capture0002\tOK", "Capture0003\tNot Found(ERROR)", "Capture0001\tERROR"}));
}

TEST_F(Evaluator, APngThatDoesNotDecodeIsNgMemory) {
  // The content, not the .cpi ending, marks this as a PNG: the signature is complete and only what
  // follows it fails to decode.
  put("s.cpi", std::string("\x89PNG\r\n\x1a\n", 8) + "damaged");
  open();
  send(u"[Cap.Screen.0001]");
  take(screen(0x00));
  EXPECT_EQ(results(), std::vector<std::string>{"Capture0001\tNG-Memory(ERROR)"});
}

TEST(EvaluatorPng, ScreensBeyondThePictureHaveNone) {
  CaptureImage picture;
  picture.width = kCaptureWidth;
  // Exactly one screen high, so screen 2 would begin below the last row.
  picture.height = kCaptureHeight;
  picture.rgb.assign(size_t{kCaptureWidth} * kCaptureHeight * 3, 0xFF);
  picture.rgb[0] = 0x07;  // low bits of red stay out of green
  std::vector<uint8_t> out;
  ASSERT_TRUE(eval_png_screen(picture, 1, kCapture16BitBytes, &out));
  // Red 0x07 loses its low three bits and becomes 0, while green and blue stay full, giving 0x07FF
  // with the high byte first.
  EXPECT_EQ(out[0], 0x07);
  EXPECT_EQ(out[1], 0xFF);
  ASSERT_TRUE(eval_png_screen(picture, 1, kCapture4BitBytes, &out));
  EXPECT_EQ(out[1], 0x77);  // white twice
  EXPECT_FALSE(eval_png_screen(picture, 2, kCapture4BitBytes, &out));
}

TEST_F(Evaluator, ListEntriesMustLeaveRoomForTheLongestName) {
  const std::string folder = dir_.string() + "/";
  // The limit counts the whole path. With a folder of 40 characters, 203 letters and .log make
  // 247, which is accepted; one letter more makes 248.
  const std::string fits(247 - folder.size() - 4, 'a'), too_long(248 - folder.size() - 4, 'b');
  put((fits + ".log").c_str(), "");
  put("l.lst", "\r\n" + fits + ".log\r\n" + too_long + ".log\r\n");
  std::vector<std::u16string> scripts, errors;
  // The blank first line is ignored. The overlong script was never created, yet the list still
  // reads: it is reported as an error and not as missing.
  ASSERT_EQ(player_read_list(keylog_utf16(at("l.lst")), &scripts, &errors), PlayerListResult::kRead);
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].size(), 247u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].size(), 248u);
  // A name of allowed length with no file behind it fails the list, even though the entry before
  // it exists.
  put("m.lst", fits + ".log\r\nmissing.log\r\n");
  EXPECT_EQ(player_read_list(keylog_utf16(at("m.lst")), &scripts, &errors), PlayerListResult::kMissingScript);
}
}  // namespace
