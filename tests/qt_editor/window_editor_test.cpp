// Typing into a new script through the window's PC-keyboard path, and the
// Save / Discard / Cancel question when the window closes over unsaved text.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "firmware/boot/install_list.h"
#include "host/core/key_queue.h"
#include "tests/qt/qt_fixture.h"

namespace {
class WindowEditorTest : public ViewTest {
 protected:
  void SetUp() override {
    static bool kernel_started = false;
    // The kernel thread never ends: a second one in this process would share its memory.
    if (kernel_started) GTEST_SKIP() << "one kernel a process; ctest runs each test alone";
    kernel_started = true;
    ViewTest::SetUp();
    // The Documents folder does not exist yet: the window makes it.
    ASSERT_FALSE(std::filesystem::exists(script_path().parent_path()));
    open({}, kern_thread_entry);
    settle();
  }

  static std::filesystem::path script_path() {
    return std::filesystem::path(std::getenv("ORVANTIS_DOCUMENTS")) / "Brenu" / "Sample Tavrox" / "A.py";
  }
  static std::string script_text() {
    std::ifstream in(script_path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Until the firmware has come back to a key wait after the key wait
  // counted `before` (so it took what was sent) and stays there.
  void settle(uint32_t before = 0) {
    uint32_t seen = 0;
    int quiet = 0;
    for (int i = 0; i < 5000 && quiet < 10; ++i) {
      pump_events(1);
      uint32_t now = g_key_wait_count;
      bool waiting = now > before && key_queue_count() == 0;
      quiet = (waiting && now == seen) ? quiet + 1 : 0;
      seen = now;
    }
  }
  void key(int qt_key, const QString& text = QString()) {
    uint32_t before = g_key_wait_count;
    QKeyEvent press(QEvent::KeyPress, qt_key, Qt::NoModifier, text);
    QApplication::sendEvent(view_, &press);
    QKeyEvent release(QEvent::KeyRelease, qt_key, Qt::NoModifier, text);
    QApplication::sendEvent(view_, &release);
    settle(before);
  }
  void click(int part) {
    uint32_t before = g_key_wait_count;
    QPoint at = view_->faces().part(part).rect.center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(view_->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(view_->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &release);
    settle(before);
  }
  void type(const QString& text) {
    for (QChar c : text) key(0, QString(c));
  }
  // MENU, F<->D (Python), F3 (NEW), X,theta,T (the name A under ALPHA lock),
  // EXE: the new script's editor, ALPHA lock still on; then typed text.
  void new_script_with_text() {
    key(Qt::Key_PageDown);
    click(26);  // F<->D: no PC key has it
    key(Qt::Key_F3);
    click(19);  // X,theta,T
    key(Qt::Key_Return);
    ASSERT_TRUE(std::filesystem::exists(script_path()));
    ASSERT_EQ(script_text(), "");
    type("x=3+1,2");
  }
  // Answers the next message box with the button whose role is `role`.
  // `seen`, when given, gets the question and the button labels in order.
  static void answer_with(QMessageBox::ButtonRole role, bool* asked, QStringList* seen = nullptr) {
    QTimer::singleShot(50, [role, asked, seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      *asked = true;
      if (seen) {
        *seen << box->text();
        for (QAbstractButton* b : box->buttons()) *seen << b->text();
      }
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == role) b->click();
    });
  }
};

TEST_F(WindowEditorTest, TypedTextUnderAlphaLockIsSavedAsTyped) {
  new_script_with_text();
  key(Qt::Key_Escape);  // EXIT: "Save this file?" on the calculator
  key(Qt::Key_F1);      // Yes
  EXPECT_EQ(script_text(), "x=3+1,2");
}

// Keys sent in one burst, far faster than the firmware's key wait takes
// them: the characters wait in the host and every one reaches the script.
TEST_F(WindowEditorTest, CharactersTypedFasterThanTheFirmwareReadsAreAllKept) {
  new_script_with_text();
  const QString pattern = "abcdefghij0123456789+-*/=()";
  QString text;
  for (int i = 0; i < 200; ++i) text += pattern[i % pattern.size()];
  const uint32_t before = g_key_wait_count;
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(view_, &press);
  }
  EXPECT_GT(key_typed_backlog(), 0u) << "the burst outran the queue";
  // Escape (EXIT) is typed behind the characters and waits its turn as well.
  QKeyEvent exit_key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(view_, &exit_key);
  settle(before);
  key(Qt::Key_F1);  // "Save this file?" Yes
  EXPECT_EQ(script_text(), "x=3+1,2" + text.toStdString());
}

// Message n's text in every language table (tools/messages/*.tsv).
QStringList message_texts(int n) {
  QStringList texts;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ORV_SOURCE_DIR) + "/tools/messages")) {
    if (entry.path().extension() != ".tsv") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      size_t tab = line.find('\t');
      if (tab == std::string::npos || line.substr(0, tab) != std::to_string(n)) continue;
      QString text = QString::fromStdString(line.substr(tab + 1)).trimmed();
      if (text.startsWith('"') && text.endsWith('"')) text = text.mid(1, text.size() - 2);
      texts << text.trimmed();
    }
  }
  return texts;
}

struct CloseCase {
  QMessageBox::ButtonRole answer;
  bool closes;
  const char* file_after;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << "answer role " << c.answer; }

class CloseQuestionTest : public WindowEditorTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, ExitAsksBeforeUnsavedTextIsLost) {
  new_script_with_text();
  bool asked = false;
  QStringList seen;
  answer_with(GetParam().answer, &asked, &seen);
  view_->run_command(CMD_EXIT);
  pump_events(50);
  EXPECT_TRUE(asked);
  // The calculator's own question (message 691 of one of its languages,
  // through the host services) and three answers without their keys.
  ASSERT_EQ(seen.size(), 4);
  EXPECT_TRUE(message_texts(691).contains(seen[0].trimmed())) << seen[0].toStdString();
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(seen[i].isEmpty() || seen[i].contains(':')) << seen[i].toStdString();
  EXPECT_EQ(frame_->isVisible(), !GetParam().closes);
  EXPECT_EQ(script_text(), GetParam().file_after);
  if (frame_->isVisible()) {
    // Cancel kept the session: a second Exit asks again.
    bool again = false;
    answer_with(QMessageBox::NoRole, &again);
    view_->run_command(CMD_EXIT);
    pump_events(50);
    EXPECT_TRUE(again);
    EXPECT_FALSE(frame_->isVisible());
  }
}

std::string answer_name(const ::testing::TestParamInfo<CloseCase>& info) {
  const char* names[] = {"Save", "Discard", "Cancel"};
  return names[info.index];
}

const CloseCase kAnswers[] = {
    {QMessageBox::YesRole, true, "x=3+1,2"},  // the editor's own save wrote it
    {QMessageBox::NoRole, true, ""},          // as it was before the session
    {QMessageBox::RejectRole, false, ""},     // the session goes on
};
INSTANTIATE_TEST_SUITE_P(Answers, CloseQuestionTest, ::testing::ValuesIn(kAnswers), answer_name);
// A close nobody answers (an evaluation run's end): the window goes without
// the question and saves nothing; a question a user's Exit has put up
// meanwhile is taken back the same way.
class UnaskedCloseTest : public WindowEditorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnaskedCloseTest, ClosesOverUnsavedTextAndSavesNothing) {
  new_script_with_text();
  const bool user_asked_first = GetParam();
  bool box_seen = false;
  QTimer::singleShot(50, [this, &box_seen] {
    box_seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
    view_->close_without_question();
  });
  // A question still up long after is a fault: Cancel, so the test ends.
  bool left_up = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&left_up] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      left_up = true;
      box->reject();
    }
  });
  guard.start(2000);
  if (user_asked_first) view_->run_command(CMD_EXIT);
  pump_events(50);
  EXPECT_EQ(box_seen, user_asked_first);
  EXPECT_FALSE(left_up) << "the question stayed up";
  EXPECT_FALSE(frame_->isVisible());
  EXPECT_EQ(script_text(), "");
  if (frame_->isVisible()) {  // the fault: leave by Discard, so the test ends
    bool asked = false;
    answer_with(QMessageBox::NoRole, &asked);
    view_->run_command(CMD_EXIT);
  }
}

INSTANTIATE_TEST_SUITE_P(Question, UnaskedCloseTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "UpWhenTheCloseComes" : "NotUp");
});
}  // namespace
