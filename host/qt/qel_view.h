#pragma once
// The view: the calculator's case with its screen, the keys under the mouse
// and the PC keyboard, the host messages of the firmware, the timers and the
// commands of the window.
#include <QAction>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>

#include "host/core/firmware_thread.h"
#include "host/core/host_settings.h"
#include "host/core/screen_painter.h"
#include "host/keylog/dropkeys/input_key_from_file.h"
#include "host/keylog/eval_link.h"
#include "host/keylog/keylog_tool.h"
#include "host/qt/exam_restart.h"
#include "host/qt/face_pictures.h"

class CqelDoc;
class KeylogWindow;
class QtHostSink;

// Ids of the view's commands and timers.
enum ViewCommand : int {
  CMD_CAPTURE = 32798, CMD_TILE_DISPLAY = 32800, CMD_EXIT = 57665, CMD_ABOUT = 57664,
  CMD_EXAM_RESTART = 32812, CMD_CAPS_LOCK = 32797, CMD_KEYBOARD = 32818,
  CMD_REGION_0 = 32832, CMD_REGION_1 = 32796, CMD_REGION_2 = 32829, CMD_REGION_3 = 32830,
  CMD_TABULON = 32778, CMD_3DGRAPH = 32813, CMD_PYTHON = 32821, CMD_PYTHON_EXPORT = 32825,
  CMD_DISPLAY_OFF = 32792, CMD_KEYLOG_WINDOW = 32793, CMD_PLAYBACK = 32801, CMD_RECORDING = 32802,
  CMD_CAPTURE_KEY = 32815, CMD_PICTURE_TOOL_0 = 32805, CMD_PICTURE_TOOL_1 = 32806, CMD_PICTURE_TOOL_2 = 32807,
};
enum ViewTimer : int { TIMER_SCREEN = 275, TIMER_EXAM_ICON = 32889, TIMER_DROP_START = 32890, TIMER_DROP_STEP = 32891 };

class CqelView : public QWidget {
 public:
  // `entry` runs on the firmware thread that the first paint starts (none
  // when null); `parameters` counts the command line's plain arguments.
  CqelView(CqelDoc* doc, const ViewSwitches& switches, FirmwareEntry entry, int parameters = 0,
           QWidget* parent = nullptr);
  ~CqelView() override;

  // A host message, on the UI thread (the sink brings it here).
  intptr_t host_message(uint32_t code, uintptr_t wparam, intptr_t lparam);
  QtHostSink* sink() const { return sink_; }

  // The command table: every id has an action; the menus show some of them.
  QAction* action(int id) const;
  void run_command(int id);
  // Puts the check marks of the commands' actions in step with their state.
  void sync_checks();
  // The SAMPLE band: the bottom strip of the full case; on the compact case
  // the strip above its screen's frame, where it covers no key.
  QRect band_rect() const;
  bool command_checked(int id) const;

  // The window goes: host calls return at once, timers stop, the profile
  // is written. Runs once.
  void on_close();
  // Closes the window without the unsaved-text question and saves nothing
  // (a question already up is taken back): for closes nobody answers, the
  // examination-mode restart and an evaluation run's own end.
  void close_without_question();

  void set_process_starter(std::shared_ptr<ProcessStarter> starter) { starter_ = std::move(starter); }
  void drop_files(const QStringList& paths);

  // State for the frame and for tests.
  int face() const { return face_; }
  bool compact() const { return compact_; }
  QPoint lcd_pos() const { return {lcd_x_, lcd_y_}; }
  bool timer_active(int id) const;
  bool firmware_started() const { return thread_ && thread_->started(); }
  // False once a close without the question has begun.
  bool ask_before_close() const { return ask_before_close_; }
  QStringList dropped_files() const;
  int eval_mode() const { return eval_mode_; }
  KeyLogTool& keylog() { return *keylog_; }
  // The evaluation link, once the first paint has opened it (null: none).
  EvalLink* eval_link() const { return link_.get(); }
  bool caps_lock() const { return caps_; }
  bool keyboard() const { return keyboard_; }
  // The picture Capture puts on the clipboard.
  QImage capture_image() const;
  // The key drawn pressed: its part number, 0 when none.
  int pressed_part() const { return pressed_; }
  const FacePictures& faces() const { return faces_; }
  // The key-log window while it is open (32793), else null.
  KeylogWindow* keylog_window() const { return keylog_window_; }
  void update_title();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  // The case looks the same with and without the focus: a focus or
  // activation change paints nothing.
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void make_actions();
  void show_face(int face);
  void first_paint();
  void start_timer(int id, int ms);
  void kill_timer(int id);
  void on_timer(int id);
  // Timer 275 runs while the firmware's cursor is on (it has nothing else to do).
  void wake_blink_timer();
  void paint_screen_rect(const PaintRect& rect);

  // Keys.
  // typed: a PC key, not a click on the case.
  void press_part(const KeyPart& part, bool typed = false);
  void release_key();
  void press_key_number(int key_number);
  void keylog_play_key(int32_t column, int32_t row, uint16_t code, int kind);
  void set_eval_mode(int mode);
  void open_eval_link();
  // Puts the link's notifier on its current descriptor (anew when `changed`).
  void watch_eval_link(bool changed = false);
  void pump_eval_link();
  // The typing rules' hooks through this view; a dropped file types by them too.
  void use_typing_hooks();
  void type_text(const QString& text);

  // The key-log window and the typing of dropped files.
  void make_input_keys();
  void view_open_keylog_window();
  void view_on_keylog_close();

  // Commands.
  void capture();
  void tile_display();
  void exam_restart();
  void about();

  CqelDoc* doc_;
  FirmwareEntry entry_;
  int parameters_;
  ViewSwitches switches_;
  QtHostSink* sink_;  // lives as long as the process: the firmware may still call it
  CThread* thread_ = nullptr;
  std::shared_ptr<ProcessStarter> starter_;

  FacePictures faces_;
  int face_ = 1;
  bool compact_ = false;
  bool caps_ = false;
  bool keyboard_ = true;
  int eval_mode_ = 0;
  std::unique_ptr<KeyLogTool> keylog_;
  std::unique_ptr<EvalLink> link_;
  class QSocketNotifier* link_notifier_ = nullptr;  // on the link's watch_fd()
  int picture_tool_mode_ = 0;
  int lcd_x_ = 57, lcd_y_ = 130;
  bool first_paint_ = true;
  bool closed_ = false;
  bool ask_before_close_ = true;
  int pressed_ = 0;  // part number of the pressed key
  std::unique_ptr<InputKeyFromFile> input_keys_;
  KeylogWindow* keylog_window_ = nullptr;
  std::map<int, class QTimer*> timers_;
  std::map<int, QAction*> actions_;
  CursorBlink blink_;
  QImage lcd_;  // the window's picture of the screen copy, RGB32: drawn without conversion
  bool lcd_shown_ = false;  // the window shows lcd_ (false: the case or nothing shows there)
};

// The view that receives the typing hooks' key presses.
CqelView* typing_view();
