// Keys: clicks on the case and PC keys, as key events in the queue.
#include <QKeyEvent>
#include <QMouseEvent>

#include "host/core/key_queue.h"
#include "tests/qt/qt_fixture.h"

namespace {
// Sends made-up mouse and key events to the view and compares the whole key queue with an expected
// list. An Ev with code 0 is a key of the case by its column and row; -1, -1 with a code is a
// typed character; a place with a code is a letter found on a key. sendEvent returns only after
// the view has handled the event, so the queue can be read at once. Events stay queued, so the
// tests that go through tables flush before each case.
struct Ev {
  int32_t column, row;
  uint16_t code;
  bool operator==(const Ev&) const = default;
};
// Reads a snapshot and takes nothing out, so later calls in a test still see the earlier events.
std::vector<Ev> queued() {
  std::vector<Ev> out;
  for (const KeyEvent& e : key_queue_snapshot()) out.push_back({e.column, e.row, e.code});
  return out;
}
// GoogleTest finds this through the namespace of Ev, so it has to stay beside it; the code prints
// as a number, 'a' as 97.
void PrintTo(const Ev& e, std::ostream* os) { *os << "{" << e.column << "," << e.row << "," << e.code << "}"; }

class KeysTest : public ViewTest {
 protected:
  void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // Qt leaves the released button out of the held ones, while a move must report it as held to
    // count as a drag.
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(view_->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(view_, &e);
  }
  // Sends the press alone, so the key stays held until key_up.
  void key(int qt_key, const QString& text = {}, bool repeat = false) {
    QKeyEvent press(QEvent::KeyPress, qt_key, Qt::NoModifier, text, repeat);
    QApplication::sendEvent(view_, &press);
  }
  void key_up(int qt_key, bool repeat = false) {
    QKeyEvent release(QEvent::KeyRelease, qt_key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(view_, &release);
  }
  // The key number 0 names no key, so the view has only the text to go by. One QChar holds one
  // UTF-16 unit, so the unit must not exceed 0xFFFF.
  void type(uint32_t unit) {
    key(0, QString(QChar(static_cast<char16_t>(unit))));
    key_up(0);
  }
  QPoint centre(int part) const { return view_->faces().part(part).rect.center(); }
};

TEST_F(KeysTest, ClickQueuesTheHeldKeyAndMovingOffReleasesWithoutQueueing) {
  open();
  mouse(QEvent::MouseButtonPress, centre(14));  // MENU
  EXPECT_EQ(queued(), (std::vector<Ev>{{4, 9, 0}}));
  EXPECT_EQ(g_held_column.load(), 4);
  EXPECT_EQ(g_held_row.load(), 9);
  EXPECT_EQ(view_->pressed_part(), 14);
  mouse(QEvent::MouseMove, centre(14) + QPoint(1, 1));
  EXPECT_EQ(view_->pressed_part(), 14);
  mouse(QEvent::MouseMove, centre(13));  // onto VARS: released, VARS not pressed
  EXPECT_EQ(view_->pressed_part(), 0);
  // Coming back with the button still down does not press the key again; the queue keeps its
  // single event.
  mouse(QEvent::MouseMove, centre(14));
  mouse(QEvent::MouseButtonRelease, centre(14));
  EXPECT_EQ(queued(), (std::vector<Ev>{{4, 9, 0}}));
}

TEST_F(KeysTest, ClicksOnEdgesAndOffTheKeys) {
  open();
  const QRect r = view_->faces().part(4).rect;  // RIGHT; its right and bottom edges belong to it
  mouse(QEvent::MouseButtonPress, r.bottomRight());
  mouse(QEvent::MouseButtonRelease, r.bottomRight());
  mouse(QEvent::MouseButtonPress, QPoint(5, 5));  // the case, no key
  mouse(QEvent::MouseButtonRelease, QPoint(5, 5));
  mouse(QEvent::MouseButtonPress, centre(50), Qt::RightButton);
  EXPECT_EQ(queued(), (std::vector<Ev>{{2, 8, 0}}));
  // Drawn pressed while held.
  mouse(QEvent::MouseButtonPress, centre(50));
  QImage img = shown();
  // The part's rectangle takes in its right and bottom edges, one pixel more each way than the
  // image, so these are cut off; images of different size or format would not compare equal.
  EXPECT_EQ(img.copy(view_->faces().part(50).rect.adjusted(0, 0, -1, -1)),
            view_->faces().pressed_image(50).convertToFormat(QImage::Format_RGB888));
  mouse(QEvent::MouseButtonRelease, centre(50));
}

TEST_F(KeysTest, ClicksFollowTheCompactCase) {
  open();
  view_->run_command(CMD_TILE_DISPLAY);
  // Read after the switch, since the parts have moved to new places.
  const QRect r = view_->faces().part(19).rect;  // X,theta,T on the right half
  EXPECT_EQ(r.topLeft(), QPoint(430, 92));
  mouse(QEvent::MouseButtonPress, r.center());
  mouse(QEvent::MouseButtonRelease, r.center());
  EXPECT_EQ(queued(), (std::vector<Ev>{{7, 7, 0}}));
}

TEST_F(KeysTest, PcKeysByTheFaceTable) {
  open();
  struct Case { int qt_key; Ev ev; };
  // Some PC keys share a calculator key: Delete and Backspace both give 4, 5, and Return and Enter
  // both give 3, 2.
  const Case cases[] = {
      {Qt::Key_PageDown, {4, 9, 0}}, {Qt::Key_F1, {7, 10, 0}}, {Qt::Key_F6, {2, 10, 0}},
      {Qt::Key_Insert, {7, 9, 0}},   {Qt::Key_Home, {6, 9, 0}}, {Qt::Key_PageUp, {5, 9, 0}},
      {Qt::Key_End, {7, 8, 0}},      {Qt::Key_Escape, {4, 8, 0}}, {Qt::Key_Left, {3, 9, 0}},
      {Qt::Key_Up, {2, 9, 0}},       {Qt::Key_Right, {2, 8, 0}}, {Qt::Key_Down, {3, 8, 0}},
      {Qt::Key_Delete, {4, 5, 0}},   {Qt::Key_Backspace, {4, 5, 0}}, {Qt::Key_Return, {3, 2, 0}},
      {Qt::Key_Enter, {3, 2, 0}},    {Qt::Key_Tab, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    key_flush();
    // Text that comes with these keys (\r, \t, \b, \x1b, \x7f) queues nothing more.
    QString text;
    if (c.qt_key == Qt::Key_Return || c.qt_key == Qt::Key_Enter) text = "\r";
    if (c.qt_key == Qt::Key_Tab) text = "\t";
    if (c.qt_key == Qt::Key_Backspace) text = "\b";
    if (c.qt_key == Qt::Key_Escape) text = "\x1b";
    if (c.qt_key == Qt::Key_Delete) text = "\x7f";
    key(c.qt_key, text);
    key_up(c.qt_key);
    EXPECT_EQ(queued(), std::vector<Ev>{c.ev}) << c.qt_key;
  }
  key_flush();
  key(Qt::Key_F12);
  key(Qt::Key_F7);
  EXPECT_TRUE(queued().empty());
}

TEST_F(KeysTest, TabReachesTheViewThroughTheFrame) {
  open();
  frame_->activateWindow();
  view_->setFocus();
  // Qt moves the focus on Tab unless the widget takes the key first, so the test checks both the
  // queued key and that the focus stayed.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  QApplication::sendEvent(view_, &press);
  EXPECT_EQ(queued(), (std::vector<Ev>{{1, 1, 0}}));
  EXPECT_TRUE(view_->hasFocus());
}

TEST_F(KeysTest, AutoRepeatQueuesAgainAndItsReleasesAreIgnored) {
  open();
  key(Qt::Key_Up);
  // A release marked as auto-repeat does not end the hold, so part 1 is still pressed after the
  // repeated press.
  key_up(Qt::Key_Up, true);
  key(Qt::Key_Up, {}, true);
  EXPECT_EQ(view_->pressed_part(), 1);
  key_up(Qt::Key_Up);
  EXPECT_EQ(view_->pressed_part(), 0);
  EXPECT_EQ(queued(), (std::vector<Ev>{{2, 9, 0}, {2, 9, 0}}));
  // Another key while one is held lets the first go.
  key(Qt::Key_Up);
  key(Qt::Key_Down);
  EXPECT_EQ(view_->pressed_part(), 2);
}

TEST_F(KeysTest, TypedCharacters) {
  open();
  struct Case {
    bool keyboard, caps;
    uint32_t unit;
    std::vector<Ev> ev;
  };
  // The keyboard flag decides first: with it '7' is typed as -1, -1 and its code, without it the
  // key at 7, 5 is pressed with code 0. Caps acts before the letter table is searched, so 'f'
  // becomes 70 and is found at 2, 7.
  const Case cases[] = {
      {true, false, 'a', {{-1, -1, 'a'}}},
      {true, true, 'a', {{-1, -1, 'A'}}},
      {false, false, 'A', {{7, 7, 65}}},
      {false, false, 'Z', {{7, 2, 90}}},
      {false, false, 'a', {{-1, -1, 'a'}}},  // lower case is never in the letter table
      {false, true, 'f', {{2, 7, 70}}},      // caps makes it F, the ALPHA key of tan
      {true, false, ' ', {{-1, -1, 32}}},    // the blank is typed, not AC/ON
      {false, false, '7', {{7, 5, 0}}},      // keys of the face table are pressed
      {false, false, '(', {{5, 6, 0}}},
      {true, false, '7', {{-1, -1, '7'}}},  // with the keyboard flag: the character itself
      {true, false, '(', {{-1, -1, '('}}},
      {true, false, '+', {{-1, -1, '+'}}},
      {true, false, 233, {{-1, -1, 0xE60A}}},   // the calculator's codes beyond ASCII
      {true, false, 0xD7, {{-1, -1, 0xE5A6}}},  // ×: the Character Select page's code wins
      {true, false, 0x20AC, {}},                // €: the calculator has none
      {false, false, 0x3B1, {{-1, -1, 0xE640}}},
      {true, false, 0x2603, {}},  // a snowman: the calculator has none
      {true, false, '[', {{-1, -1, '['}}},
  };
  for (const Case& c : cases) {
    key_flush();
    // Both commands toggle and their state carries over from the case before, so each runs only
    // when the state differs.
    if (view_->keyboard() != c.keyboard) view_->run_command(CMD_KEYBOARD);
    if (view_->caps_lock() != c.caps) view_->run_command(CMD_CAPS_LOCK);
    type(c.unit);
    EXPECT_EQ(queued(), c.ev) << "unit " << c.unit << " keyboard " << c.keyboard << " caps " << c.caps;
  }
}

TEST_F(KeysTest, TypedCharacterMarksTheHeldKeyAndAFullQueueDrops) {
  open();
  type('=');
  EXPECT_EQ(g_held_column.load(), -1);
  EXPECT_EQ(g_held_row.load(), -1);
  // With the '=' above, 26 characters are typed and the queue takes 20: the '=' and 19 semicolons.
  // The last six are dropped.
  for (int i = 0; i < 25; ++i) type(';');
  EXPECT_EQ(queued().size(), 20u);
  key(Qt::Key_PageDown);
  EXPECT_EQ(queued().size(), 20u);
  // The newest event is still a semicolon, so a full queue refuses the new key and does not push
  // out an old one.
  EXPECT_EQ(queued().back(), (Ev{-1, -1, ';'}));
}
}  // namespace
