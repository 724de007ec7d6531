// The keyboard focus: a menu closed with Escape gives the keys back to the
// view, and focus or activation changes paint nothing.
#include <functional>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "host/core/key_queue.h"
#include "tests/qt/qt_fixture.h"

namespace {
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void press(QWidget* to, int qt_key) {
  QKeyEvent down(QEvent::KeyPress, qt_key, Qt::NoModifier);
  QApplication::sendEvent(to, &down);
  QKeyEvent up(QEvent::KeyRelease, qt_key, Qt::NoModifier);
  QApplication::sendEvent(to, &up);
}

// Escape in an open menu of the bar (or of the right button): the menu
// closes, the view has the focus and the menu bar no keyboard navigation,
// the Escape itself queued nothing, and RIGHT then reaches the calculator.
TEST_F(ViewTest, EscapeThatClosesAMenuGivesTheKeysBackToTheView) {
  open();
  frame_->activateWindow();
  view_->setFocus();
  pump_events();
  QMenuBar* bar = frame_->menuBar();
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which ? "Help" : "Edit");
    key_flush();
    bar->setActiveAction(bar->actions().value(which));
    pump_events();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    press(popup, Qt::Key_Escape);
    pump_events();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view_);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_TRUE(key_queue_snapshot().empty());
    press(QApplication::focusWidget(), Qt::Key_Right);
    const std::vector<KeyEvent> got = key_queue_snapshot();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].column, 2);
    EXPECT_EQ(got[0].row, 8);
  }
  key_flush();
}

TEST_F(ViewTest, FocusAndActivationChangesPaintNothing) {
  open();
  frame_->activateWindow();
  view_->setFocus();
  pump_events();
  PaintCounter counter;
  view_->installEventFilter(&counter);
  QWidget other;
  other.resize(50, 50);
  other.show();
  const struct {
    const char* what;
    std::function<void()> change;
  } kChanges[] = {
      {"focus out",
       [this] {
         QFocusEvent e(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
         QApplication::sendEvent(view_, &e);
       }},
      {"focus in",
       [this] {
         QFocusEvent e(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
         QApplication::sendEvent(view_, &e);
       }},
      {"deactivation",
       [this] {
         QEvent e(QEvent::WindowDeactivate);
         QApplication::sendEvent(frame_, &e);
       }},
      {"activation",
       [this] {
         QEvent e(QEvent::WindowActivate);
         QApplication::sendEvent(frame_, &e);
       }},
      {"another window", [&other] { other.activateWindow(); }},
      {"back to the case",
       [this] {
         frame_->activateWindow();
         view_->setFocus();
       }},
  };
  for (const auto& c : kChanges) {
    counter.paints = 0;
    c.change();
    pump_events();
    EXPECT_EQ(counter.paints, 0) << c.what;
  }
  // The counter sees the view's paints.
  view_->update();
  pump_events();
  EXPECT_GT(counter.paints, 0);
  view_->removeEventFilter(&counter);
}
}  // namespace
