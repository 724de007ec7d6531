#include "host/qt/qel_view.h"

#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "bitmap/bitmap.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/keylog/window/keylog_window.h"
#include "host/qt/qel_doc.h"
#include "host/qt/qt_host_sink.h"
#include "host/qt/view_profile.h"
#include "status_icons/status_icons.h"

namespace {
const char* const kBandText = "SAMPLE SAMPLE SAMPLE SAMPLE SAMPLE SAMPLE";
}

CqelView::CqelView(CqelDoc* doc, const ViewSwitches& switches, FirmwareEntry entry, int parameters,
                   QWidget* parent)
    : QWidget(parent), doc_(doc), entry_(entry), parameters_(parameters), switches_(switches),
      sink_(new QtHostSink(this)), starter_(std::make_shared<ProcessStarter>()),
      lcd_(kScreenWidth, kScreenHeight, QImage::Format_RGB32) {
  // The stored values are read, and the view still starts plain: full case,
  // caps lock off, keyboard on. They are written back on close.
  (void)view_profile_read();
  compact_ = false;
  caps_ = false;
  keyboard_ = true;
  KeyLogHost h;
  h.post = [this](uint32_t code, uintptr_t wparam, intptr_t lparam) {
    // Handled later on this thread, with a copy of the record.
    const auto* p = reinterpret_cast<const uint8_t*>(lparam);
    std::vector<uint8_t> copy(p, p + (p ? wparam : 0));
    QMetaObject::invokeMethod(this, [this, code, copy] {
      host_message(code, copy.size(), reinterpret_cast<intptr_t>(copy.data()));
    }, Qt::QueuedConnection);
  };
  h.send = [this](uint32_t code, uintptr_t wparam, intptr_t lparam) { return host_message(code, wparam, lparam); };
  h.partner = [this](const uint8_t* record, size_t length) { return link_ && link_->send_record(record, length); };
  h.box = [this](const std::string& text) {
    QMessageBox::information(window(), "Orvantis", QString::fromStdString(text));
  };
  keylog_ = std::make_unique<KeyLogTool>(h);
  keylog_->set_loopback(switches.auto_run);
  set_eval_mode(switches.eval_mode);
  lcd_.fill(Qt::white);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  make_input_keys();
  make_actions();
  show_face(1);
}

CqelView::~CqelView() { on_close(); }

void CqelView::show_face(int face) {
  face_ = face;
  faces_.load(face);
  pressed_ = 0;
  // The frame follows: its client area is exactly the case.
  setFixedSize(faces_.size());
  update();
}

void CqelView::start_timer(int id, int ms) {
  QTimer*& t = timers_[id];
  if (!t) {
    t = new QTimer(this);
    QObject::connect(t, &QTimer::timeout, this, [this, id] { on_timer(id); });
  }
  t->start(ms);
}

void CqelView::kill_timer(int id) {
  auto it = timers_.find(id);
  if (it != timers_.end() && it->second) it->second->stop();
}

bool CqelView::timer_active(int id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second && it->second->isActive();
}

void CqelView::on_timer(int id) {
  switch (id) {
    case TIMER_SCREEN: {
      // Only the cursor's cells go to the display: a whole screen each blink
      // costs the X server a transfer the size of the screen twice a second.
      PaintRect changed;
      if (g_screen_copy && g_video_memory && screen_on_blink_timer(*g_screen_copy, g_video_memory, blink_, &changed))
        paint_screen_rect(changed);
      // With no cursor to blink the timer would wake the window for nothing:
      // it rests until a host message finds the cursor on again.
      if (!g_cursor.on) kill_timer(TIMER_SCREEN);
      break;
    }
    case TIMER_EXAM_ICON:
      // Into the screen copy and the window only: the firmware owns the
      // video memory (its key wait draws the icon there itself).
      if (host_exam_state == EXAM_ON) disp_draw_exam_icon_host(kIconExam.data, BITMAP_NIBBLES);
      break;
    case TIMER_DROP_START:
      input_keys_->keylog_drop_start();
      break;
    case TIMER_DROP_STEP:
      input_keys_->keylog_drop_step(*keylog_);
      break;
    default: break;
  }
}

void CqelView::first_paint() {
  first_paint_ = false;
  host_set_sink(sink_);  // the target of every host message
  if (entry_) {
    thread_ = new CThread;  // never deleted: the firmware thread ends with the process
    thread_->start(entry_);
  }
  lcd_x_ = compact_ ? 15 : 57;
  lcd_y_ = compact_ ? 38 : 130;
  if (thread_) {
    thread_->lcd_x = lcd_x_;
    thread_->lcd_y = lcd_y_;
  }
  start_timer(TIMER_SCREEN, 500);
  open_eval_link();
  // The automatic evaluation run (switches of the "s" family with two
  // parameters) starts here once the key-log tool exists.
  if (host_exam_state == EXAM_ON) start_timer(TIMER_EXAM_ICON, 500);
  if (switches_.display_off && g_screen_copy) g_screen_copy->display_off = 1;
}

QRect CqelView::band_rect() const {
  if (!compact_) return QRect(0, height() - 30, width(), 30);
  // The compact case's keys reach its bottom edge; above the screen's frame
  // (at y 26) one line of the band's text fits.
  const int line = fontMetrics().height() + 2;
  return QRect(0, 0, width(), std::min(line, lcd_y_ - 12));
}

void CqelView::paintEvent(QPaintEvent* e) {
  if (!doc_) return;
  QPainter p(this);
  p.drawImage(QPoint(0, 0), faces_.case_image());
  if (pressed_ && !faces_.pressed_image(pressed_).isNull())
    p.drawImage(faces_.part(pressed_).rect.topLeft(), faces_.pressed_image(pressed_));
  if (first_paint_) first_paint();

  const QRect band = band_rect();
  if (e->rect().intersects(band)) {
    p.fillRect(band, QColor(255, 255, 0));
    p.setPen(QColor(255, 0, 0));
    p.drawText(band, Qt::AlignCenter | Qt::TextWordWrap, kBandText);
  }

  const QRect lcd_rect(lcd_x_, lcd_y_, kScreenWidth, kScreenHeight);
  const QRect area = e->rect().intersected(lcd_rect);
  if (!area.isEmpty() && g_screen_copy) {
    const PaintRect r{area.x() - lcd_x_, area.y() - lcd_y_, area.width(), area.height()};
    const bool painted = screen_paint_xrgb(*g_screen_copy, r, reinterpret_cast<uint32_t*>(lcd_.bits()));
    if (painted) p.drawImage(area.topLeft(), lcd_, QRect(r.x, r.row, r.width, r.height));
    // Where the screen is not painted the case shows through.
    if (!painted)
      lcd_shown_ = false;
    else if (area == lcd_rect)
      lcd_shown_ = true;
  }
  update_title();
}

void CqelView::paint_screen_rect(const PaintRect& r) {
  if (r.empty() || closed_) return;
  // Painted now, so that the firmware sees its screen shown when it goes on.
  repaint(QRect(lcd_x_ + r.x, lcd_y_ + r.row, r.width, r.height));
}

void CqelView::update_title() {
  const char* mode_title = keylog_mode_title(eval_mode_);
  QString title = mode_title ? mode_title : "Orvantis";
  if (window()->windowTitle() != title) window()->setWindowTitle(title);
}

void CqelView::wake_blink_timer() {
  if (!first_paint_ && !closed_ && g_cursor.on && !timer_active(TIMER_SCREEN)) start_timer(TIMER_SCREEN, 500);
}

intptr_t CqelView::host_message(uint32_t code, uintptr_t wparam, intptr_t lparam) {
  if (closed_) return 0;
  // The firmware turns its cursor on before it waits for a key, and every
  // key wait sends a message.
  wake_blink_timer();
  switch (code) {
    case HM_EXAM_RESTART:
      exam_restart();
      return 0;
    case HM_REPAINT:
    case HM_REPAINT_ROWS:
    case HM_PIXEL: {
      if (!g_screen_copy || !g_video_memory) return 0;
      bool handled = false;
      PaintRect r = screen_on_message(*g_screen_copy, g_video_memory, code, lparam, &handled);
      // Only what changed goes to the display: moving a menu's selection
      // changes a few icons, not the screen the firmware asks to show.
      if (lcd_shown_) r = screen_update_xrgb(*g_screen_copy, r, reinterpret_cast<uint32_t*>(lcd_.bits()));
      paint_screen_rect(r);
      if (code == HM_REPAINT) update_title();
      return 0;
    }
    case HM_KEYLOG_MODE:
      if (wparam == 1) {
        set_eval_mode(static_cast<int>(lparam));
        update_title();
      }
      return eval_mode_;
    case HM_KEYLOG_CAPTURE:
      return keylog_->view_capture_mark();
    case HM_KEYLOG_CLOSE:
      view_on_keylog_close();
      return 0;
    default: {
      // The key reports and the evaluation link's messages; 0x8066-0x8069
      // and the rest have no handler here.
      intptr_t result = 0;
      keylog_->handle_message(code, wparam, lparam, &result);
      return result;
    }
  }
}

void CqelView::on_close() {
  if (closed_) return;
  closed_ = true;
  sink_->close();
  delete link_notifier_;  // before its descriptor closes
  link_notifier_ = nullptr;
  link_.reset();
  for (auto& [id, t] : timers_)
    if (t) t->stop();
  view_profile_write({compact_ ? 1 : 0, caps_ ? 1 : 0, keyboard_ ? 1 : 0});
}

void CqelView::set_eval_mode(int mode) {
  eval_mode_ = mode;
  keylog_->set_mode(mode);
  if (keylog_window_) keylog_window_->show_view_mode();
}

void CqelView::open_eval_link() {
  std::string error;
  std::string path = EvalLink::default_path(error);
  auto link = std::make_unique<EvalLink>();
  if (path.empty() || !link->listen(path, error)) {
    std::fprintf(stderr, "orvantis: no evaluation link: %s\n", error.c_str());
    return;
  }
  link_ = std::move(link);
  watch_eval_link(true);
}

// The link wakes the window only when its socket has something: a partner
// knocking, a partner's bytes or its hang-up. An unused link costs nothing.
void CqelView::watch_eval_link(bool changed) {
  const int fd = link_ && !closed_ ? link_->watch_fd() : -1;
  if (link_notifier_ && !changed && link_notifier_->socket() == fd) return;
  if (link_notifier_) {
    link_notifier_->setEnabled(false);
    link_notifier_->deleteLater();  // it may be the one whose signal runs now
    link_notifier_ = nullptr;
  }
  if (fd < 0) return;
  link_notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  QObject::connect(link_notifier_, &QSocketNotifier::activated, this, [this] { pump_eval_link(); });
}

void CqelView::pump_eval_link() {
  if (!link_ || closed_) return;
  const EvalLink::Pump p = link_->pump(0, [this](uint32_t kind, const uint8_t* data, size_t length) {
    // Kind 7 (0x8076) has no handler; other kinds are dropped.
    if (kind == kEvalFrameCommand) host_message(HM_EVAL_COMMAND, length, reinterpret_cast<intptr_t>(data));
  });
  watch_eval_link(p.accepted || p.partner_closed);
}
