#include "host/qt/main_frame.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>

#include "host/qt/qel_view.h"

CMainFrame::CMainFrame(CqelView* view) : view_(view) {
  setCentralWidget(view);
  QMenu* edit = menuBar()->addMenu("Edit (&E)");
  edit->addAction(view->action(CMD_CAPTURE));
  edit->addSeparator();
  edit->addAction(view->action(CMD_TILE_DISPLAY));
  edit->addSeparator();
  edit->addAction(view->action(CMD_EXIT));
  QMenu* help = menuBar()->addMenu("Help(&H)");
  help->addAction(view->action(CMD_ABOUT));
  // The view has a fixed size; the frame wraps it exactly.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowTitle("Orvantis");
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  view_->on_close();
  e->accept();
}
