// What the user is told after SAVE: a folder that could not be synced once
// the new script took its name (saved, the editor treats it as saved), a
// device error, and a full storage memory each have their own box, in every
// language.
#include <cerrno>
#include <cstring>
#include <set>

#include "firmware/dialogs/errbox/error_table.h"
#include "platform/fault.h"
#include "tests/pyeditscreen/editscreen_fixture.h"
#include "tests/support/save_outcomes.h"
#include "tests/support/text_sink.h"

namespace {
const char* g_fault_step = "";
int g_fault_errno = 0;

int fault_hook(const char* step) { return std::strcmp(step, g_fault_step) == 0 ? g_fault_errno : 0; }

class SaveOutcomes : public EditScreenTest {
 protected:
  void SetUp() override {
    EditScreenTest::SetUp();
    host_set_sink(&sink_);
  }
  void TearDown() override {
    plat_fault_hook = nullptr;
    host_set_sink(nullptr);
    EditScreenTest::TearDown();
  }
  TextSink sink_;
};

TEST_F(SaveOutcomes, EachOutcomeHasItsOwnMessage) {
  for (const auto& c : kSaveOutcomeCases) {
    SCOPED_TRACE(std::string(c.step) + " " + std::strerror(c.err));
    put("k.py", "a=1");
    sink_.clear();
    g_ed_script.clear();
    g_ed_after = 0;
    g_fault_step = c.step, g_fault_errno = c.err;
    plat_fault_hook = fault_hook;
    // SAVE, its box closed with EXIT, then EXIT: a saved script leaves at
    // once, an unsaved one is asked about (No once the keys run out).
    keys({"t:b", "F1", "F1", "EXIT", "EXIT"});
    edit("k.py");
    plat_fault_hook = nullptr;
    for (const auto& k : kSaveOutcomeCases) EXPECT_EQ(sink_.saw(k.shown), k.shown == c.shown) << k.shown;
    EXPECT_FALSE(sink_.saw("Data is protected"));
    EXPECT_EQ(file("k.py"), c.saved ? "ba=1" : "a=1");
    EXPECT_EQ(g_ed_after == 0, c.saved) << "asked about unsaved changes only when not saved";
  }
}

TEST_F(SaveOutcomes, EveryLanguageTellsTheThreeApart) {
  constexpr int32_t kEnglish = 0, kRussian = 7;
  constexpr uint32_t kRussianLast = 2258;
  for (int32_t language = 0; language < 8; ++language) {
    ASSERT_EQ(msg_set_language(language), 1);
    std::set<std::string> boxes;
    for (uint32_t code : {42u, 96u, 97u}) {
      const ErrorMessageEntry* e = err_find_entry(code);
      ASSERT_NE(e, nullptr) << code;
      std::string box;
      for (uint32_t line : e->line) {
        MsgText text{};
        int32_t from = -1;
        ASSERT_NE(msg_get_from(static_cast<int32_t>(line), &text, &from), nullptr) << line;
        // The Russian table ends at 2258: the simulator's own box lines
        // above it come from the English one.
        const int32_t own = language == kRussian && line > kRussianLast ? kEnglish : language;
        EXPECT_EQ(from, own) << "message " << line << " in the language's own table";
        box += std::string(text.text) + "|";
      }
      boxes.insert(box);
    }
    EXPECT_EQ(boxes.size(), 3u) << "language " << language;
  }
  msg_set_language(0);
}
}  // namespace
