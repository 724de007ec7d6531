// The files of an evaluation run: a script's family across calls, capture
// files, the error report and the run's list files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/keylog/capturefile/capture_areas.h"
#include "host/keylog/capturefile/capture_format.h"
#include "host/keylog/capturefile/capture_png.h"
#include "host/keylog/report/error_folder.h"
#include "host/keylog/report/error_report.h"
#include "host/keylog/report/free_name.h"
#include "host/keylog/report/result_text.h"
#include "host/keylog/report/run_lists.h"
#include "host/keylog/script_text_file.h"
#include "host/keylog/scriptfiles/script_files.h"
#include "platform/clock.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {
// Gives each test its own empty folder and a virtual clock, so that file names, start times and
// durations can be compared as exact texts. A test puts input files in the folder, hands their
// paths to the code under test through at(), and reads the results back as raw bytes.
class KeylogFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for tests within one process.
    dir_ =
        fs::temp_directory_path() / ("orv-keylogfiles-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // A run that died before TearDown can leave a folder behind, and a reused process id would
    // then find old files in it.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Under the virtual clock a test moves time with plat_clock_advance(), and the expected texts
    // count from 2026/01/01 00:00:00.
    plat_clock_set_mode(ClockMode::Virtual);
  }
  void TearDown() override {
    plat_clock_set_mode(ClockMode::Real);
    // The environment outlives a test. If the variable stayed set, a later test that expects the
    // errors folder below the documents folder could get this one's instead.
    unsetenv("ORVANTIS_EVAL_ERRORS");
    fs::remove_all(dir_);
  }
  std::u16string at(const std::string& name) const { return keylog_utf16((dir_ / name).string()); }
  // Binary mode keeps CR LF as it is on disk, so that the result can be compared with text().
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The stream is a temporary, so the bytes are flushed and the file is closed when the statement
  // ends, before the code under test opens it.
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  bool exists(const std::string& name) const { return fs::exists(dir_ / name); }
  // The text as the tool writes it: CP932, CR LF.
  static std::string text(const std::u16string& t) { return keylog_text_bytes(t); }

  fs::path dir_;
};

// Follows one ScriptFiles through a listed script, a script it calls and the return to the first.
// The kind passed to open() decides whether the script's files start anew or go on, and suspend()
// differs from close() in writing no end lines and deleting no empty files.
TEST_F(KeylogFiles, CallAndReturnKeepBothScriptsFiles) {
  put("a.log", "");
  put("b.log", "");
  ScriptFiles files;
  ASSERT_TRUE(files.open(at("a.log"), ScriptOpenKind::kListed));
  keylog_write_line(files.file(kReplayedAnswers), u"Ans0001\tR\t1");
  keylog_write_line(files.file(kResultText), u"Ans0001\tOK");

  // 61000 ms puts the called script's start at 00:01:01, so its heading can be told from the
  // caller's.
  plat_clock_advance(61000);
  ASSERT_TRUE(files.open(at("b.log"), ScriptOpenKind::kCalled));  // the caller's files close as they are
  EXPECT_TRUE(exists("a_replay.other"));
  keylog_write_line(files.file(kResultText), u"Capture0001\tOK");
  files.suspend();  // the called script ends: no end lines
  EXPECT_EQ(read("b.txt"), text(at("b.log") + u"\n2026/01/01    00:01:01\n\nCapture0001\tOK\n"));
  EXPECT_TRUE(exists("b_replay.ans"));  // empty, kept on return

  // On return the files are added to: the first answer and the first result line must still be
  // there, and no second heading may appear.
  ASSERT_TRUE(files.open(at("a.log"), ScriptOpenKind::kReturned));
  keylog_write_line(files.file(kReplayedAnswers), u"Ans0002\tR\t2");
  keylog_write_line(files.file(kResultText), u"Ans0002\tOK");
  // Brings the clock to 3723000 ms in all, which is 1 h 2 min 3 s. The time taken is thus counted
  // from the listed script's start and includes the called script.
  plat_clock_advance(3723000 - 61000);
  files.close();
  EXPECT_EQ(read("a_replay.ans"), text(u"Ans0001\tR\t1\nAns0002\tR\t2\n"));
  EXPECT_EQ(read("a.txt"),
            text(at("a.log") + u"\n再生開始日時：2026/01/01  00:00:00\n\nAns0001\tOK\nAns0002\tOK\n\n"
                               u"再生終了日時：2026/01/01  01:02:03\n実行に要した時間：01時間02分03秒\n"));
  EXPECT_FALSE(exists("a_replay.other"));  // empty at the end of the listed script
  EXPECT_FALSE(exists("a_replay.cpi"));
}

TEST_F(KeylogFiles, ANeededFileThatCannotBeMadeClosesEverything) {
  put("s.log", "");
  put("s.ans", "");
  // A directory under the output's name makes creating that file fail whatever rights the test
  // runs with.
  fs::create_directory(dir_ / "s_replay.other");  // no file can take its name
  ScriptFiles files;
  EXPECT_FALSE(files.open(at("s.log"), ScriptOpenKind::kListed));
  // A failed open() must not leave a half-open set: each kind is closed, and no output file stays
  // behind for the script.
  for (int k = 0; k < kScriptFileKinds; ++k) EXPECT_FALSE(files.is_open(static_cast<ScriptFileKind>(k)));
  EXPECT_FALSE(exists("s_replay.ans"));
  EXPECT_FALSE(exists("s.txt"));
}

// An empty file is deleted when its script ends; one whose name another
// program took meanwhile stays, and the line says so. A file whose write
// failed is never taken for an empty one.
TEST_F(KeylogFiles, EmptyFilesThatCannotBeDeletedOrWereNotWrittenStay) {
  put("s.log", "");
  ScriptFiles files;
  ASSERT_TRUE(files.open(at("s.log"), ScriptOpenKind::kListed));
  // The stream stays open after its name is removed, so close() still finds an empty file, but its
  // name now belongs to a directory that cannot be deleted as a file.
  fs::remove(dir_ / "s_replay.ans");
  fs::create_directory(dir_ / "s_replay.ans");
  // note_write() gets just a success flag, so the reason must be in errno at the time of the call.
  errno = ENOSPC;
  files.note_write(kReplayedOthers, false);
  ::testing::internal::CaptureStderr();
  files.close();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "evaluation run: cannot delete the empty file " + (dir_ / "s_replay.ans").string() + ": Is a directory\n");
  EXPECT_TRUE(fs::is_directory(dir_ / "s_replay.ans"));
  // This file has no bytes either, but its noted write failure keeps it, while the empty
  // s_replay.cpi beside it goes.
  EXPECT_TRUE(exists("s_replay.other"));
  EXPECT_FALSE(exists("s_replay.cpi"));
  // Path and error must outlast close(). The error must also be the one saved by note_write(),
  // because the failed delete in close() came later with an error of its own.
  EXPECT_EQ(files.write_failed_path(), at("s_replay.other"));
  EXPECT_EQ(files.write_failed_error(), ENOSPC);
}

TEST_F(KeylogFiles, ExpectedCapturesThatAreAPicture) {
  put("s.log", "");
  // One 4-bit record: the header, the two-character mark "03" and a screen filled with 0x07. Each
  // byte holds two pixels, the high half first, so the pixels alternate between index 0 and index
  // 7.
  const std::string raw =
      std::string(reinterpret_cast<const char*>(capture_header(kCaptureModelCode).data()), kCaptureHeaderSize) + "03" +
      std::string(kCapture4BitBytes, '\x07');
  put("s.cpi", raw);
  ScriptFiles files;
  ASSERT_TRUE(files.open(at("s.log"), ScriptOpenKind::kListed));
  EXPECT_FALSE(files.expected_is_png());
  files.close();
  // s.cpi is input of the script, so closing must leave it there, unlike an empty output.
  EXPECT_TRUE(exists("s.cpi"));
  ASSERT_TRUE(capture_to_png((dir_ / "s.cpi").string()).converted);
  // The same object is opened again after the conversion, so open() has to decide anew whether the
  // expected captures are raw or a picture.
  ASSERT_TRUE(files.open(at("s.log"), ScriptOpenKind::kListed));
  EXPECT_TRUE(files.expected_is_png());
  ASSERT_EQ(files.expected_pixels().height, 216u);
  // rgb has three bytes a pixel, so 3 * 1 is the red byte of the second pixel.
  EXPECT_EQ(files.expected_pixels().rgb[3 * 1], 0xFF);  // index 0 | 7: black, then white
  EXPECT_EQ(files.expected_pixels().rgb[0], 0x00);
  files.close();
  // The pixels belong to the open script, and closing drops them so that the next script cannot be
  // compared with them.
  EXPECT_TRUE(files.expected_pixels().rgb.empty());
}

TEST_F(KeylogFiles, MoreThan4000RecordsStayRaw) {
  // A sparse file: the marks are real, the screens holes of zeros.
  const std::string path = (dir_ / "big_replay.cpi").string();
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(capture_header(kCaptureModelCode).data(), 1, kCaptureHeaderSize, f);
  // One record over the limit is the smallest count that must be refused.
  const long records = kCaptureMaxPngRecords + 1;
  for (long r = 0; r < records; ++r) {
    // A record is a two-byte mark and its screen, so record r begins r whole records after the
    // header. Seeking past the end leaves the screen as a hole.
    std::fseek(f, static_cast<long>(kCaptureHeaderSize + r * (2 + kCapture4BitBytes)), SEEK_SET);
    std::fwrite("03", 1, 2, f);
  }
  // Nothing was written after the last mark, so the file is extended to cover that record's
  // screen. Otherwise the last record would not be whole, and the file would hold just the
  // permitted number.
  ASSERT_EQ(ftruncate(fileno(f), static_cast<off_t>(kCaptureHeaderSize + records * (2 + kCapture4BitBytes))), 0);
  std::fclose(f);
  const auto size = fs::file_size(path);
  EXPECT_FALSE(capture_to_png(path).converted);
  // A refused conversion must leave the raw file at its full size and make no picture.
  EXPECT_EQ(fs::file_size(path), size);
  EXPECT_FALSE(exists("big_replay.png"));
}

TEST(CaptureFormat, CountsOnlyWholeRecordsWithKnownMarks) {
  const std::vector<uint8_t> header = capture_header(kCaptureModelCode);
  // Builds a capture file in memory: the header, then for each part its mark followed by the given
  // number of zero bytes. A size smaller than the screen makes a record that is cut off.
  auto file = [&](std::initializer_list<std::pair<const char*, size_t>> parts) {
    std::vector<uint8_t> b = header;
    for (const auto& [mark, size] : parts) {
      b.insert(b.end(), mark, mark + std::char_traits<char>::length(mark));
      b.resize(b.size() + size, 0);
    }
    return b;
  };
  // Counting steps from mark to mark by the screen size each mark stands for. A file cut inside
  // the header counts 0 and an unknown mark gives -1. In the last case "zz" lies where the cut-off
  // screen of "10" would be, so it is not read as a mark and the count stays 1.
  const struct {
    std::vector<uint8_t> bytes;
    long count;
  } cases[] = {
      {header, 0},
      {std::vector<uint8_t>(header.begin(), header.begin() + 10), 0},
      {file({{"03", kCapture4BitBytes}, {"10", kCapture16BitBytes}}), 2},
      {file({{"10", kCapture16BitBytes}, {"10", 100}}), 1},  // the second runs past the end
      {file({{"03", kCapture4BitBytes}, {"0", 0}}), 1},      // one byte left holds no mark
      {file({{"04", kCapture4BitBytes}}), -1},
      {file({{"03", kCapture4BitBytes}, {"10", 0}, {"zz", 0}}), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(capture_count_records(c.bytes.data(), c.bytes.size()), c.count);
  EXPECT_EQ(header[4], 5);
  EXPECT_EQ(header[8], 'K');
  EXPECT_EQ(header[16], '8');
  EXPECT_EQ(header[18], 0);
}

TEST(CaptureFormat, NoNamedAreaIsDefined) {
  int32_t corners[4] = {1, 2, 3, 4};
  EXPECT_FALSE(player_find_area(u"", corners));
  EXPECT_FALSE(player_find_area(u"AREA", corners));
  // When no area is found, the caller's corners must keep their values.
  EXPECT_EQ(corners[0], 1);
}

TEST(ScriptFileNames, DotsAndSeparators) {
  const struct {
    const char16_t* script;
    const char16_t* folder;
    const char16_t* base;
  } cases[] = {
      {u"/t/x.d/script", u"/t/x.d", u"/t/x.d/script"},
      {u"/t/x.d/s.log", u"/t/x.d", u"/t/x.d/s"},
      {u"C:\\t.d\\s.v2.log", u"C:\\t.d", u"C:\\t.d\\s.v2"},
      {u"/t\\a.b/c", u"/t\\a.b", u"/t\\a.b/c"},
      {u"plain.log", u"", u"plain"},
      {u"/t/.log", u"/t", u"/t/"},
  };
  for (const auto& c : cases) {
    const ScriptFileNames n = script_file_names(c.script);
    EXPECT_EQ(n.folder, c.folder);
    EXPECT_EQ(n.base, c.base);
    // Output names are the base with an ending added, as /t/x.d/s gives /t/x.d/s_replay.other.
    EXPECT_EQ(n.path[kReplayedOthers], std::u16string(c.base) + u"_replay.other");
  }
}

TEST(ResultText, SpanFormats) {
  // 90061 s is 86400 + 3600 + 60 + 1, so one of each unit. Two digits are the rule for hours,
  // minutes and seconds, # drops the leading zero, and days are not padded. A % at the very end
  // has no letter after it and is copied as it is.
  const struct {
    int64_t seconds;
    const char16_t* format;
    const char16_t* text;
  } cases[] = {
      {3723, u"%H:%M:%S", u"01:02:03"},
      {90061, u"%D %H %M %S %#H %%", u"1 01 01 01 1 %"},
      {25 * 3600, u"%H", u"01"},  // the days are not part of the hours
      {59, u"%#D|%#M|%#S|%S", u"0|0|59|59"},
      {5, u"%Y %#X 100% %", u"%Y %#X 100% %"},  // unknown conversions stay
      {0, u"%", u"%"},
  };
  for (const auto& c : cases) EXPECT_EQ(player_format_span(c.seconds, c.format), c.text) << keylog_utf8(c.format);
}

TEST_F(KeylogFiles, ReportWithTwoNgScripts) {
  // The variable replaces the default errors folder, which keeps the reports inside the test's own
  // folder.
  setenv("ORVANTIS_EVAL_ERRORS", (dir_ / "errors").c_str(), 1);
  ASSERT_TRUE(eval_make_errors_folder());
  ASSERT_TRUE(eval_make_errors_folder());  // an existing folder is no failure
  const std::u16string path = eval_report_path_list(plat_time_now());
  EXPECT_EQ(path, at("errors/汎用総合評価ツール_errors_20260101_000000.htm"));
  ErrorReport report;
  ASSERT_TRUE(report.create(path));
  ASSERT_TRUE(report.add_script(at("t/"), at("t/b.log")));  // a called script's line comes first
  ASSERT_TRUE(report.add_script(at("t/"), at("t/a.log")));
  // true says that there were NG scripts, so the report is kept. finish() closes it either way.
  EXPECT_TRUE(report.finish(true));
  EXPECT_FALSE(report.is_open());
  EXPECT_EQ(read("errors/汎用総合評価ツール_errors_20260101_000000.htm"),
            text(eval_report_line(at("t/"), at("t/b.log")) + eval_report_line(at("t/"), at("t/a.log"))));

  ErrorReport empty;
  // This name is made from UTC milliseconds and shown nine hours ahead: 15:00 UTC becomes midnight
  // of the next day, and the 7 ms become the ending 007.
  const std::u16string log_path = eval_report_path_log(1767225600000 + 15 * 3600 * 1000 + 7);
  EXPECT_EQ(log_path, at("errors/汎用総合評価ツール_errors_20260102_000000007.htm"));
  ASSERT_TRUE(empty.create(log_path));
  EXPECT_TRUE(empty.finish(false));  // no NG script: the report goes
  EXPECT_FALSE(exists("errors/汎用総合評価ツール_errors_20260102_000000007.htm"));
  // create() does not make the folder of a report, so eval_make_errors_folder() has to come first.
  EXPECT_FALSE(ErrorReport().create(at("missing/r.htm")));
  plat_clock_advance(1234);  // a single log's name carries the clock's milliseconds
  EXPECT_EQ(eval_report_path_log(plat_time_now_ms()), at("errors/汎用総合評価ツール_errors_20260101_090001234.htm"));
}

// A report name from the clock that something already holds is never
// reused: the report takes the first free name with a counter, and what
// held the name stays as it was.
TEST_F(KeylogFiles, ReportNameTakenGoesToTheFirstFreeNumberedName) {
  struct TakenCase {
    const char* name;
    // Names put in the folder before, blank-separated: "NAME" a file,
    // "NAME/" a folder, "NAME@" a link.
    const char* taken;
    const char* report;
  };
  // The search starts at r.htm and then tries _2, _3 and so on. It stops at the first free name,
  // so with r.htm and r_3.htm taken the report becomes r_2.htm.
  const TakenCase cases[] = {
      {"Free", "", "r.htm"},
      {"File", "r.htm", "r_2.htm"},
      {"Folder", "r.htm/", "r_2.htm"},
      {"Link", "r.htm@", "r_2.htm"},
      {"TwoTaken", "r.htm r_2.htm@", "r_3.htm"},
      {"AGapIsTaken", "r.htm r_3.htm", "r_2.htm"},
  };
  for (const TakenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = dir_ / c.name;
    fs::create_directories(folder);
    std::istringstream taken(c.taken);
    // Reading with >> splits at blanks, and an empty text gives no names at all.
    for (std::string name; taken >> name;) {
      if (name.back() == '/') {
        fs::create_directory(folder / name.substr(0, name.size() - 1));
      } else if (name.back() == '@') {
        // The link's target does not exist. A check that follows links would call the name free,
        // and creating the report would then make the target file.
        fs::create_symlink(folder / "nowhere", folder / name.substr(0, name.size() - 1));
      } else {
        std::ofstream(folder / name) << "older run";
      }
    }
    ErrorReport report;
    ASSERT_TRUE(report.create(keylog_utf16((folder / "r.htm").string())));
    // path() must give the name really taken, not the one asked for.
    EXPECT_EQ(report.path(), keylog_utf16((folder / c.report).string()));
    ASSERT_TRUE(report.add_script(u"/t/", u"/t/a.log"));
    EXPECT_TRUE(report.finish(true));
    EXPECT_EQ(read(std::string(c.name) + "/" + c.report), text(eval_report_line(u"/t/", u"/t/a.log")));
    std::istringstream again(c.taken);
    for (std::string name; again >> name;) {
      // Folders and links have no text of their own to compare, so just the plain files are read
      // again.
      if (name.back() != '/' && name.back() != '@') {
        EXPECT_EQ(read(std::string(c.name) + "/" + name), "older run");
      }
    }
    EXPECT_FALSE(fs::exists(folder / "nowhere"));  // a link is not followed
  }
  // The counter goes before the extension, or at the end without one.
  EXPECT_EQ(eval_numbered_name(u"/e/r.d/x.htm", 1), u"/e/r.d/x.htm");
  // The dot in r.d belongs to a folder and must not be taken for the start of the extension.
  EXPECT_EQ(eval_numbered_name(u"/e/r.d/x.htm", 12), u"/e/r.d/x_12.htm");
  EXPECT_EQ(eval_numbered_name(u"/e/r.d/x", 2), u"/e/r.d/x_2");
}

TEST_F(KeylogFiles, ErrorsFolderFollowsTheDocumentsFolder) {
  // With no variable set, the errors folder lies below the documents folder.
  plat_set_documents_dir((dir_ / "docs").string());
  EXPECT_EQ(eval_errors_folder(), at("docs/評価ツールErrors"));
  EXPECT_TRUE(eval_make_errors_folder());
  EXPECT_TRUE(exists("docs/評価ツールErrors"));
}

TEST_F(KeylogFiles, PathErrorsAndHistory) {
  setenv("ORVANTIS_EVAL_ERRORS", dir_.c_str(), 1);
  std::u16string written;
  // Without paths there is nothing to report, so the result is false and no file is made.
  EXPECT_FALSE(player_write_path_errors({}, plat_time_now(), &written));
  EXPECT_TRUE(fs::is_empty(dir_));
  const std::vector<std::u16string> paths = {u"/long/一.log", u"/long/two.log"};
  // The time is in seconds, so adding 3600 gives 010000 in the name.
  EXPECT_TRUE(player_write_path_errors(paths, plat_time_now() + 3600, &written));
  EXPECT_EQ(written, at("汎用総合評価ツール_PathErrors_20260101_010000.txt"));
  EXPECT_EQ(read("汎用総合評価ツール_PathErrors_20260101_010000.txt"), text(u"/long/一.log\n/long/two.log\n"));
  // A second run in the same second keeps the first one's file.
  EXPECT_TRUE(player_write_path_errors({u"/long/three.log"}, plat_time_now() + 3600, &written));
  EXPECT_EQ(written, at("汎用総合評価ツール_PathErrors_20260101_010000_2.txt"));
  EXPECT_EQ(read("汎用総合評価ツール_PathErrors_20260101_010000.txt"), text(u"/long/一.log\n/long/two.log\n"));
  EXPECT_EQ(read("汎用総合評価ツール_PathErrors_20260101_010000_2.txt"), text(u"/long/three.log\n"));

  const std::u16string history = eval_history_path(keylog_utf16(dir_.string()), u"orvantis");
  EXPECT_EQ(history, at("orvantis.efl"));
  // The history has a fixed name and is replaced on each write, unlike reports and path lists,
  // which move on to a numbered name.
  put("orvantis.efl", "older run");
  EXPECT_TRUE(player_write_history(history, {u"/t/main.lst"}));
  EXPECT_EQ(read("orvantis.efl"), text(u"/t/main.lst\n"));
  // A folder that does not exist: nothing is written, and it is no error of the run.
  EXPECT_FALSE(player_write_history(at("gone/orvantis.efl"), {u"/t/main.lst"}));
  EXPECT_FALSE(exists("gone"));
}
}  // namespace
