/*
 * Builds a fixed-size dialog with a capture button and three mode radios, and turns their clicks
 * into messages through the owner's callbacks. The view holds the mode: a radio click sends it
 * with wparam 1, while opening asks for it with wparam 0 and checks the matching radio. Closing
 * stores the position that the next opening reads, then posts the close message.
 */
#include "host/keylog/window/keylog_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

#include "host/core/host_message.h"

namespace {
const char kGroup[] = "KV318";
const char kPosX[] = "KELOGPOS_X";
const char kPosY[] = "KELOGPOS_Y";

// The dialog's layout is given in dialog units: a quarter of the font's
// average character width across, an eighth of its height down.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    QFontMetrics m(font);
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Half the average letter width, rounded up: an alphabet 338 pixels wide gives 13, then (13 +
    // 1) / 2 = 7, so px(147) is 147 * 7 / 4 = 257.
    base_x_ = (m.horizontalAdvance(letters) / 26 + 1) / 2;
    base_y_ = m.height();
    if (base_x_ < 1) base_x_ = 1;
  }
  QRect rect(int x, int y, int w, int h) const { return {px(x), py(y), px(w), py(h)}; }
  int px(int du) const { return du * base_x_ / 4; }
  int py(int du) const { return du * base_y_ / 8; }

 private:
  int base_x_ = 1, base_y_ = 1;
};

int profile_int(QSettings& s, const char* key) {
  bool ok = false;
  int v = s.value(key, 0).toInt(&ok);
  return ok ? v : 0;
}
}  // namespace

KeylogWindow::KeylogWindow(KeylogWindowOwner owner, QWidget* parent) : QDialog(parent), owner_(std::move(owner)) {
  setWindowTitle("汎用評価ツール補助ウィンドウ");
  setModal(false);
  const DialogUnits du(font());
  setFixedSize(du.px(147), du.py(166));

  ok_ = new QPushButton("OK", this);
  ok_->setGeometry(du.rect(7, 145, 50, 14));
  ok_->hide();
  cancel_ = new QPushButton("キャンセル", this);
  cancel_->setGeometry(du.rect(90, 145, 50, 14));
  cancel_->hide();
  ok_->setAutoDefault(false);
  cancel_->setAutoDefault(false);

  capture_ = new QPushButton("CAPTURE", this);
  capture_->setGeometry(du.rect(7, 7, 133, 56));
  capture_->setAutoDefault(false);
  QObject::connect(capture_, &QPushButton::clicked, this, [this] {
    if (owner_.send) owner_.send(HM_KEYLOG_CAPTURE, 0, 0);
  });

  auto* group = new QGroupBox("評価ツール", this);
  group->setGeometry(du.rect(7, 72, 133, 63));
  struct Radio {
    const char* text;
    int x, y, w, h;
  };
  const Radio radios[3] = {
      {"通常状態", 15, 86, 43, 10}, {"キーログ再生モード", 15, 103, 84, 10}, {"キーログ記録モード", 15, 119, 90, 10}};
  // The radios share the dialog as their parent, so Qt keeps them exclusive without a button
  // group.
  for (int mode = 0; mode < 3; ++mode) {
    const Radio& r = radios[mode];
    // Children of the dialog, placed in its units; the group box only frames them.
    modes_[mode] = new QRadioButton(r.text, this);
    modes_[mode]->setGeometry(du.rect(r.x, r.y, r.w, r.h));
    QObject::connect(modes_[mode], &QRadioButton::clicked, this, [this, mode] {
      if (owner_.send) owner_.send(HM_KEYLOG_MODE, 1, mode);
    });
  }
  group->lower();
}

void KeylogWindow::open_at_stored_place() {
  QSettings s("Brenu", "qel");
  s.beginGroup(kGroup);
  move(profile_int(s, kPosX), profile_int(s, kPosY));
  show_view_mode();
  show();
  raise();
}

void KeylogWindow::show_view_mode() {
  intptr_t mode = owner_.send ? owner_.send(HM_KEYLOG_MODE, 0, 0) : 0;
  // The reply indexes modes_, so a value outside 0..2 falls back to the first radio.
  if (mode < 0 || mode > 2) mode = 0;
  // setChecked() does not emit clicked, so showing the mode does not send it back to the view.
  modes_[mode]->setChecked(true);
}

void KeylogWindow::closeEvent(QCloseEvent* e) {
  QSettings s("Brenu", "qel");
  s.beginGroup(kGroup);
  s.setValue(kPosX, pos().x());
  s.setValue(kPosY, pos().y());
  s.sync();
  if (owner_.post) owner_.post(HM_KEYLOG_CLOSE, 0, 0);
  e->accept();
}

// close() leads to closeEvent(), which stores the place and posts the message; that handler must
// not call QDialog's own, which would call reject() again.
void KeylogWindow::reject() { close(); }
