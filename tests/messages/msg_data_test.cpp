// The build-time checks of the message texts and label rows refuse bad
// rows, naming the line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
int run(const std::string& cmd) {
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The system interpreter starts fastest; the one CMake found otherwise.
std::string python() { return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : ORV_PYTHON; }

// Rows of a TSV file, the status a tool ends with on them and a piece of
// what it writes to standard error.
struct RowsCase {
  const char* rows;
  int rc;
  const char* message;
};

// Writes `rows` to `tsv`, runs `command` with its standard error in a file
// beside it, and expects status `rc` and `message` in what it wrote there.
void expect_run(const fs::path& tsv, const char* rows, const std::string& command, int rc, const char* message) {
  std::ofstream(tsv) << rows;
  fs::path err = tsv.parent_path() / "err";
  EXPECT_EQ(run(command + " >/dev/null 2>" + err.string()), rc) << rows;
  EXPECT_NE(slurp(err).find(message), std::string::npos) << slurp(err);
}

struct TempDir {
  fs::path path;
  TempDir() {
    char tmpl[] = "/tmp/orv_msgdata_XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(MsgData, CheckRefusesBadTexts) {
  struct {
    const char* rows;
    const char* args;
    int rc;
    const char* message;
  } cases[] = {
      {"2\t\"   Press:[EXIT]  \"\n", "", 0, ""},
      {"1\t\"\xe4\xb8\xad\xe6\x96\x87\"\n", " 936", 0, ""},
      {"1\t\"x\"\n1\t\"y\"\n", "", 1, ":2: message 1 given twice"},
      {"# note\n7\t\"0123456789012345678901234567890123456789012345678901234567890123456789012345678901234\"\n", "",
       1, ":2: message 7: text of 85 bytes; at most 84"},
      {"8\t\"\xe4\xb8\xad\"\n", "", 1, ":1: message 8: character"},
      {"9\t\"\xce\xa9\"\n", " 936", 0, ""},  // Omega is in GB 2312
      {"9\t\"A{E5}\"\n", "", 1, ":1: message 9: calculator code 0xE500 has no charset row"},
      {"3150\t\"x\"\n", "", 1, ":1: message 3150 is beyond the table's last number 3149"},
      {"5\tno quotes\n", "", 1, ":1: the text must stand in double quotes"},
      {"5\"x\"\n", "", 1, ":1: expected a number, a tab and the quoted text"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    fs::path tsv = dir.path / "t.tsv";
    expect_run(tsv, c.rows, python() + " " ORV_SOURCE_DIR "/tools/messages/msgcheck.py " + tsv.string() + c.args, c.rc,
               c.message);
  }
}

// A language against English: every English number but 0 and 1 up to the
// language's last, padded lines at English's width (bytes in code page 936).
TEST(MsgData, CheckComparesWithEnglish) {
  const char* english =
      "0\t\"English\"\n2\t\"   Press:[EXIT]  \"\n5\t\"Store In         \"\n57\t\"      Break      \"\n"
      "150\t\" value or bounds.\"\n461\t\"Card is protected\"\n1763\t\" Data\"\n";
  struct {
    const char* rows;
    const char* args;
    int rc;
    const char* message;
  } cases[] = {
      {"2\t\"  Pulse:[EXIT]   \"\n5\t\"Guardar en       \"\n57\t\"  Interrupción   \"\n150\t\"inicial o límites\"\n"
       "461\t\"Tarjeta protegida\"\n1763\t\" Error de\"\n",
       "", 0, ""},
      {"2\t\"  Pulse:[EXIT]   \"\n5\t\"Guardar en       \"\n", "", 1, ": message 57 is missing (English has it)"},
      {"2\t\"  Pulse:[EXIT]   \"\n5\t\"Guardar en\"\n", "", 1,
       ": message 5 is 10 columns wide; English pads it to 17"},
      {"2\t\"  Pulse:[EXIT]   \"\n5\t\"Guardar en       \"\n57\t\"  Interrupción   \"\n150\t\"inicial o límite\"\n"
       "461\t\"Protegida\"\n1763\t\" E\"\n",
       "", 1, ": message 150 is 16 columns wide; English pads it to 17"},
      {"2\t\"  Pulse:[EXIT]   \"\n", " 0 4", 0, ""},  // a table that ends at 4
      {"2\t\"   \xe8\xaf\xb7\xe6\x8c\x89:[EXIT]   \"\n5\t\"\xe5\xad\x98\xe5\x82\xa8\xe5\x88\xb0           \"\n"
       "57\t\"      \xe4\xb8\xad\xe6\x96\xad       \"\n150\t\"0123456789abcdefg\"\n461\t\"x\"\n1763\t\"x\"\n",
       " 936", 0, ""},
      {"2\t\"   \xe8\xaf\xb7\xe6\x8c\x89:[EXIT]   \"\n5\t\"\xe5\xad\x98\xe5\x82\xa8\xe5\x88\xb0              \"\n"
       "57\t\"x\"\n150\t\"x\"\n461\t\"x\"\n1763\t\"x\"\n",
       " 936", 1, ": message 5 is 20 columns wide; English pads it to 17"},
  };
  TempDir dir;
  std::ofstream(dir.path / "english.tsv") << english;
  for (const auto& c : cases) {
    fs::path tsv = dir.path / "t.tsv";
    expect_run(tsv, c.rows,
               python() + " " ORV_SOURCE_DIR "/tools/messages/msgcheck.py --english " +
                   (dir.path / "english.tsv").string() + " " + tsv.string() + c.args,
               c.rc, c.message);
  }
}

// A character whose glyph is blank in a font that shows messages is refused.
TEST(MsgData, CheckRefusesACharacterWithoutGlyph) {
  TempDir dir;
  const fs::path fonts = ORV_SOURCE_DIR "/firmware/screen/fonts/data";
  for (const char* name : {"large.bin", "medium.bin", "gb24.bin", "gb16.bin"})
    fs::copy_file(fonts / name, dir.path / name);
  // Blank the large glyph of "Q": section p00 holds 72-byte glyphs by code.
  std::string large = slurp(dir.path / "large.bin");
  ASSERT_EQ(large.compare(8, 3, "p00"), 0);
  uint32_t p00 = 0;
  std::memcpy(&p00, large.data() + 8 + 12, 4);
  large.replace(p00 + 72 * 'Q', 72, std::string(72, '\0'));
  std::ofstream(dir.path / "large.bin", std::ios::binary) << large;
  const RowsCase cases[] = {{"7\t\"QUIT\"\n", 1, ": message 7: character 0x51 has no glyph in the large font"},
               {"7\t\"EXIT\"\n", 0, ""}};
  for (const auto& c : cases) {
    fs::path tsv = dir.path / "t.tsv";
    expect_run(tsv, c.rows,
               python() + " " ORV_SOURCE_DIR "/tools/messages/msgcheck.py --fonts " + dir.path.string() + " " +
                   tsv.string(),
               c.rc, c.message);
  }
}

TEST(MsgData, LabelRowsAreChecked) {
  const RowsCase cases[] = {
      {"6\tpage\t\"\"\n178\ttab\t\"LIST\"\n", 0, ""},
      {"6\tpage\t\"\"\n6\tbox\t\"X\"\n", 1, ":2: label 6 given twice"},
      {"1395\tbox\t\"X\"\n", 1, ":1: label 1395 outside 1..1394"},
      {"7\tround\t\"X\"\n", 1, ":1: unknown look 'round'"},
      {"7\tbox\tX\n", 1, ":1: the text must stand in double quotes"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    fs::path tsv = dir.path / "labels.tsv";
    expect_run(tsv, c.rows,
               python() + " " ORV_SOURCE_DIR "/tools/labels/labelgen.py " + tsv.string() +
                   " " ORV_SOURCE_DIR "/firmware/screen/fonts/data " + (dir.path / "out.cpp").string(),
               c.rc, c.message);
    EXPECT_EQ(fs::exists(dir.path / "out.cpp"), c.rc == 0) << c.rows;
    fs::remove(dir.path / "out.cpp");
  }
}

// The Chinese set: a row for every English label (refused by --check, which
// ctest runs), "=" to keep the English image, texts at most as wide as the
// label.
TEST(MsgData, ChineseLabelRowsAreChecked) {
  const RowsCase cases[] = {
      {"6\t=\n178\t\"\xe5\x88\x97\xe8\xa1\xa8\"\n", 0, ""},
      {"178\t\"\xe5\x88\x97\xe8\xa1\xa8\"\n", 1, ": no row for label 6 of the English set"},  // --check only
      {"6\t=\n178\t=\n179\t=\n", 1, ":3: label 179 is not in the English set"},
      {"6\t=\n178\t=\n178\t=\n", 1, ":3: label 178 given twice"},
      {"6\t=\n178\t\"\xe5\x88\x97\xe8\xa1\xa8\xe5\x88\x97\xe8\xa1\xa8\"\n", 1,
       ":2: label 178: text of 64 pixels is wider than the label's 60"},
      {"6\t=\n178\tLIST\n", 1, ":2: the text must stand in double quotes"},
  };
  TempDir dir;
  std::ofstream(dir.path / "labels.tsv") << "6\tpage\t\"\"\n178\ttab\t\"LIST\"\n";
  for (const auto& c : cases) {
    fs::path tsv = dir.path / "chinese.tsv";
    expect_run(tsv, c.rows,
               python() + " " ORV_SOURCE_DIR "/tools/labels/labelgen.py --check " + (dir.path / "labels.tsv").string() +
                   " " ORV_SOURCE_DIR "/firmware/screen/fonts/data " + tsv.string(),
               c.rc, c.message);
    // The build draws a label without a row as in English.
    bool gap = std::strstr(c.message, "no row") != nullptr;
    expect_run(tsv, c.rows,
               python() + " " ORV_SOURCE_DIR "/tools/labels/labelgen.py " + (dir.path / "labels.tsv").string() +
                   " " ORV_SOURCE_DIR "/firmware/screen/fonts/data " + (dir.path / "out.cpp").string() + " " +
                   tsv.string(),
               gap ? 0 : c.rc, gap ? "" : c.message);
    fs::remove(dir.path / "out.cpp");
  }
}
}  // namespace
