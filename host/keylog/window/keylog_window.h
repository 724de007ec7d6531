#pragma once
// The key-log window: a small modeless dialog beside the simulator that
// switches the key-log mode (normal, play, record) and asks for a capture.
// It only sends messages to the view that owns it; the view does the work.
// It keeps its place in the profile (group "KV318", KELOGPOS_X/Y).
#include <QDialog>
#include <cstdint>
#include <functional>

class QPushButton;
class QRadioButton;

// How the window reaches its view: `send` is handled before it returns,
// `post` later on the UI thread.
struct KeylogWindowOwner {
  std::function<intptr_t(uint32_t code, uintptr_t wparam, intptr_t lparam)> send;
  std::function<void(uint32_t code, uintptr_t wparam, intptr_t lparam)> post;
};

class KeylogWindow : public QDialog {
 public:
  KeylogWindow(KeylogWindowOwner owner, QWidget* parent = nullptr);

  // Places the window where it was last closed ((0, 0) the first time),
  // raises and shows it, with the radio of the view's mode checked.
  void open_at_stored_place();
  // Checks the radio of the view's mode (asked with 0x806E, 0, 0).
  void show_view_mode();

  // The controls, for tests.
  QPushButton* capture_button() const { return capture_; }
  QRadioButton* mode_button(int mode) const { return modes_[mode]; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Esc closes as the close box does, so that the view learns of it.
  void reject() override;

 private:
  KeylogWindowOwner owner_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* capture_ = nullptr;
  QRadioButton* modes_[3] = {};
};
