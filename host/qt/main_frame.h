#pragma once
// The main window: the menu bar (Edit and Help) around the view. No tool
// bar, status bar or docking; the window is as large as the case.
#include <QMainWindow>

class CqelView;

class CMainFrame : public QMainWindow {
 public:
  explicit CMainFrame(CqelView* view);
  CqelView* view() const { return view_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  CqelView* view_;
};
