// The view's keys: clicks on the case and PC keys become calculator keys.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "face/pellin.h"
#include "host/core/key_queue.h"
#include "host/core/key_typing.h"
#include "host/qt/qel_view.h"
#include "host/qt/qt_key_map.h"
#include "host/typing/pc_typing.h"

namespace {
CqelView* g_typing_view = nullptr;
}  // namespace

CqelView* typing_view() { return g_typing_view; }

// Every pressed key goes through the key-log tool: queued as the held key
// in the normal mode, paced and reported in the play and record modes.
void CqelView::keylog_play_key(int32_t column, int32_t row, uint16_t code, int kind) {
  keylog_->keylog_play_key(column, row, code, kind);
}

void CqelView::press_part(const KeyPart& part, bool typed) {
  if (pressed_ && pressed_ != part.number) release_key();
  pressed_ = part.number;
  // A PC key waits behind the characters typed before it; a click keeps
  // the calculator's rule (dropped when the queue is full). The key goes to
  // the firmware before the pressed picture is painted, so that its answer
  // is worked out while the picture is sent to the display.
  if (typed && eval_mode_ == 0)
    key_post_typed(part.column, part.row, 0, 1);
  else
    keylog_play_key(part.column, part.row, 0, 0);
  repaint(part.rect);
}

void CqelView::release_key() {
  if (!pressed_) return;
  QRect r = faces_.part(pressed_).rect;
  pressed_ = 0;
  repaint(r);
}

void CqelView::press_key_number(int key_number) {
  if (const KeyPart* part = faces_.part_of(key_number >> 4, key_number & 15)) press_part(*part, true);
}

void CqelView::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    if (const KeyPart* part = faces_.part_at(e->position().toPoint())) press_part(*part);
  }
  QWidget::mousePressEvent(e);
}

void CqelView::mouseMoveEvent(QMouseEvent* e) {
  if (pressed_) {
    // Moving off the key lets it go; the press does not follow the pointer.
    const KeyPart* part = faces_.part_at(e->position().toPoint());
    if (!part || part->number != pressed_) release_key();
  }
  QWidget::mouseMoveEvent(e);
}

void CqelView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) release_key();
  QWidget::mouseReleaseEvent(e);
}

void CqelView::use_typing_hooks() {
  g_typing_view = this;
  TypingHooks hooks = pc_typing_hooks();
  hooks.press_key_number = [](int n) {
    if (g_typing_view) g_typing_view->press_key_number(n);
  };
  hooks.keylog_play_key = [](int32_t column, int32_t row, uint16_t code, int kind) {
    if (g_typing_view) g_typing_view->keylog_play_key(column, row, code, kind);
  };
  hooks.keylog_idle = [] { return g_typing_view && g_typing_view->keylog_->firmware_idle(); };
  key_set_typing_hooks(hooks);
}

void CqelView::type_text(const QString& text) {
  use_typing_hooks();
  TypingFlags flags;
  flags.keyboard = keyboard_;
  flags.caps = caps_;
  flags.eval_mode = eval_mode_;
  bool refused = false;
  for (uint32_t c : text.toUcs4()) refused |= !key_type_char(c, flags);
  if (refused) QApplication::beep();
}

void CqelView::keyPressEvent(QKeyEvent* e) {
  // A held PC key repeats: each repeat queues the key again.
  uint8_t key = 0;
  uint32_t vk = qt_key_to_virtual_key(e->key());
  if (vk && GetKeyboardInfo(0, vk, &key)) {
    press_key_number(key);
  }
  // F12 in recording mode marks a capture point.
  if (e->key() == Qt::Key_F12 && eval_mode_ == 2) keylog_->view_capture_mark();
  type_text(e->text());
}

void CqelView::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  release_key();
}

bool CqelView::focusNextPrevChild(bool) {
  return false;  // Tab is a calculator key (AC/ON), not a focus move
}

// Qt's defaults repaint the whole view (the case, a megabyte and more to
// the display server) for a focus frame it never draws.
void CqelView::focusInEvent(QFocusEvent*) {}

void CqelView::focusOutEvent(QFocusEvent*) {}

bool CqelView::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
    // Handed on to the children as the default does, without its repaint.
    for (QObject* child : children())
      if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible() && !w->isWindow())
        QCoreApplication::sendEvent(w, e);
    return true;
  }
  return QWidget::event(e);
}

void CqelView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  setFocus(Qt::OtherFocusReason);
}
