// The view's commands, its menus' entries, Capture, Tile Display, dropped
// files and the examination-mode restart.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "host/core/key_queue.h"
#include "host/core/pixel_convert.h"
#include "host/qt/about_dlg.h"
#include "host/qt/close_question.h"
#include "host/qt/qel_view.h"

namespace {
struct CommandText {
  int id;
  const char* text;
};
// The texts of the menus' entries; the other commands have none.
const CommandText kCommandTexts[] = {
    {CMD_CAPTURE, "Capture(&C)"},
    {CMD_TILE_DISPLAY, "Tile Display(&T)"},
    {CMD_EXIT, "Exit (&X)"},
    {CMD_ABOUT, "About (&A)..."},
    {CMD_EXAM_RESTART, "試験モード"},
    {CMD_KEYBOARD, "キーボード入力"},
    {CMD_PYTHON, "Python"},
    {CMD_PYTHON_EXPORT, "Pythonフォルダ出力"},
    {CMD_REGION_2, "フランスモデル（&F)"},
    {CMD_REGION_3, "中国モデル(&C)"},
    {CMD_REGION_0, "汎用(&G)"},
};
// The right-button menu's own name for Capture.
const char kPopupCaptureText[] = "Capture (&C)";
const int kCommandIds[] = {
    CMD_CAPTURE, CMD_TILE_DISPLAY, CMD_EXIT, CMD_ABOUT, CMD_EXAM_RESTART, CMD_CAPS_LOCK, CMD_KEYBOARD,
    CMD_REGION_0, CMD_REGION_1, CMD_REGION_2, CMD_REGION_3, CMD_TABULON, CMD_3DGRAPH, CMD_PYTHON,
    CMD_PYTHON_EXPORT, CMD_DISPLAY_OFF, CMD_KEYLOG_WINDOW, CMD_PLAYBACK, CMD_RECORDING, CMD_CAPTURE_KEY,
    CMD_PICTURE_TOOL_0, CMD_PICTURE_TOOL_1, CMD_PICTURE_TOOL_2,
};

// The commands whose menu entry shows a check mark.
const int kCheckedIds[] = {
    CMD_TILE_DISPLAY, CMD_EXAM_RESTART, CMD_CAPS_LOCK, CMD_KEYBOARD,  CMD_REGION_0,
    CMD_REGION_1,     CMD_REGION_2,     CMD_REGION_3,  CMD_TABULON,   CMD_3DGRAPH,
    CMD_PYTHON,       CMD_DISPLAY_OFF,  CMD_PLAYBACK,  CMD_RECORDING, CMD_KEYLOG_WINDOW,
};

void toggle(std::atomic<uint32_t>& word) { word = word ? 0 : 1; }
// Region commands 1-3 switch their region on, or back to 0 when it is on.
void toggle_region(uint32_t region) { host_region = host_region == region ? 0 : region; }
}  // namespace

void CqelView::make_actions() {
  for (int id : kCommandIds) {
    auto* a = new QAction(this);
    a->setData(id);
    for (const auto& t : kCommandTexts)
      if (t.id == id) a->setText(t.text);
    QObject::connect(a, &QAction::triggered, this, [this, id] { run_command(id); });
    actions_[id] = a;
  }
  for (int id : kCheckedIds) actions_[id]->setCheckable(true);
  sync_checks();
}

void CqelView::sync_checks() {
  for (int id : kCheckedIds) actions_[id]->setChecked(command_checked(id));
}

QAction* CqelView::action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

bool CqelView::command_checked(int id) const {
  switch (id) {
    case CMD_TILE_DISPLAY: return compact_;
    case CMD_EXAM_RESTART: return host_exam_state == EXAM_ON;
    case CMD_CAPS_LOCK: return caps_;
    case CMD_KEYBOARD: return keyboard_;
    case CMD_REGION_0: return host_region == 0;
    case CMD_REGION_1: return host_region == 1;
    case CMD_REGION_2: return host_region == 2;
    case CMD_REGION_3: return host_region == 3;
    case CMD_TABULON: return host_addin_tabulon != 0;
    case CMD_3DGRAPH: return host_addin_3dgraph != 0;
    case CMD_PYTHON: return host_builtin_python != 0;
    case CMD_DISPLAY_OFF: return g_screen_copy && g_screen_copy->display_off;
    case CMD_PLAYBACK: return eval_mode_ == 1;
    case CMD_RECORDING: return eval_mode_ == 2;
    case CMD_KEYLOG_WINDOW:
      return keylog_window_ != nullptr;
    default: return false;
  }
}

void CqelView::run_command(int id) {
  if (closed_) return;
  switch (id) {
    case CMD_CAPTURE: capture(); break;
    case CMD_TILE_DISPLAY: tile_display(); break;
    case CMD_EXIT: window()->close(); break;
    case CMD_ABOUT: about(); break;
    case CMD_EXAM_RESTART: exam_restart(); break;
    case CMD_CAPS_LOCK: caps_ = !caps_; break;
    case CMD_KEYBOARD: keyboard_ = !keyboard_; break;
    case CMD_REGION_0: host_region = 0; break;
    case CMD_REGION_1: toggle_region(1); break;
    case CMD_REGION_2: toggle_region(2); break;
    case CMD_REGION_3: toggle_region(3); break;
    case CMD_TABULON: toggle(host_addin_tabulon); break;
    case CMD_3DGRAPH: toggle(host_addin_3dgraph); break;
    case CMD_PYTHON: toggle(host_builtin_python); break;
    case CMD_DISPLAY_OFF:
      if (g_screen_copy) g_screen_copy->display_off = g_screen_copy->display_off ? 0 : 1;
      break;
    case CMD_PLAYBACK: {
      int mode = eval_mode_ == 1 ? 0 : 1;
      set_eval_mode(mode);
      host_eval_playback = static_cast<uint32_t>(mode);
      update_title();
      break;
    }
    case CMD_RECORDING:
      set_eval_mode(eval_mode_ == 2 ? 0 : 2);
      update_title();
      break;
    case CMD_PICTURE_TOOL_0: picture_tool_mode_ = 0; break;
    case CMD_PICTURE_TOOL_1: picture_tool_mode_ = 1; break;
    case CMD_PICTURE_TOOL_2: picture_tool_mode_ = 2; break;
    case CMD_CAPTURE_KEY: keylog_->keylog_preset_start(); break;  // Ctrl+R
    case CMD_PYTHON_EXPORT:
      // The firmware thread walks main memory at its next key wait.
      if (firmware_started() && key_export_task()) key_post_idle_task(key_export_task());
      break;
    case CMD_KEYLOG_WINDOW:
      view_open_keylog_window();
      break;
    default:
      break;
  }
  sync_checks();
}

QImage CqelView::capture_image() const {
  QImage img(kScreenWidth, kScreenHeight, QImage::Format_RGB888);
  img.fill(Qt::white);
  if (!firmware_started() || !g_screen_copy) return img;
  // As painted (colour mode and reverse are in the copy and the conversion),
  // whether or not the display is off.
  const int full = g_display_colour_mode;
  for (int y = 0; y < kScreenHeight; ++y) {
    uchar* out = img.scanLine(y);
    const uint8_t* in = g_screen_copy->pixels + y * kScreenWidth * 2;
    for (int x = 0; x < kScreenWidth; ++x) {
      Rgb8 c = pixel_to_rgb(in[2 * x], in[2 * x + 1], full);
      out[3 * x] = c.r;
      out[3 * x + 1] = c.g;
      out[3 * x + 2] = c.b;
    }
  }
  return img;
}

void CqelView::capture() {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(capture_image());
}

void CqelView::tile_display() {
  compact_ = !compact_;
  lcd_x_ = compact_ ? 15 : 57;
  lcd_y_ = compact_ ? 38 : 130;
  if (thread_) {
    thread_->lcd_x = lcd_x_;
    thread_->lcd_y = lcd_y_;
  }
  show_face(compact_ ? 0 : 1);
  repaint();
}

void CqelView::exam_restart() {
  std::optional<QStringList> args = exam_restart_args(host_exam_state);
  if (!args) return;
  // Closing follows whether or not the new instance started.
  if (starter_) starter_->start(QCoreApplication::applicationFilePath(), *args);
  close_without_question();
}

void CqelView::close_without_question() {
  ask_before_close_ = false;
  // A user's close waiting on the question goes on as Discard; this close
  // then adds nothing (the window is closing already).
  close_question_withdraw();
  window()->close();
}

void CqelView::about() {
  CAboutDlg dlg(this);
  dlg.exec();
}

void CqelView::contextMenuEvent(QContextMenuEvent* e) {
  sync_checks();
  QMenu menu(this);
  // The Edit menu's entries; the other commands are reached by id only.
  menu.addAction(kPopupCaptureText, this, [this] { run_command(CMD_CAPTURE); });
  menu.addSeparator();
  menu.addAction(action(CMD_TILE_DISPLAY));
  menu.addSeparator();
  menu.addAction(action(CMD_EXIT));
  menu.exec(e->globalPos());
}

void CqelView::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void CqelView::dropEvent(QDropEvent* e) {
  QStringList paths;
  for (const QUrl& url : e->mimeData()->urls())
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  drop_files(paths);
  e->acceptProposedAction();
}
