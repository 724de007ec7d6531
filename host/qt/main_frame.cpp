#include "host/qt/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

#include "host/qt/close_question.h"
#include "host/qt/qel_view.h"

CMainFrame::CMainFrame(CqelView* view) : view_(view) {
  setCentralWidget(view);
  QMenu* edit = menuBar()->addMenu("Edit (&E)");
  QObject::connect(edit, &QMenu::aboutToShow, view, &CqelView::sync_checks);
  edit->addAction(view->action(CMD_CAPTURE));
  edit->addSeparator();
  edit->addAction(view->action(CMD_TILE_DISPLAY));
  edit->addSeparator();
  edit->addAction(view->action(CMD_EXIT));
  QMenu* help = menuBar()->addMenu("Help(&H)");
  help->addAction(view->action(CMD_ABOUT));
  // The keyboard is not kept in the menus: once a menu closes (Escape
  // included, which the view never sees as EXIT) the view has the keys
  // again, not the menu bar's navigation.
  for (QMenu* menu : {edit, help})
    QObject::connect(menu, &QMenu::aboutToHide, view, [view] {
      QTimer::singleShot(0, view, [view] {
        if (!QApplication::activePopupWidget()) view->setFocus(Qt::OtherFocusReason);
      });
    });
  // The view has a fixed size; the frame wraps it exactly.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setWindowTitle("Orvantis");
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  // Exit and the close box ask first when the editor holds unsaved text; the
  // examination-mode restart closes at once.
  if (view_->ask_before_close() && view_->firmware_started() && !close_question_allows_close(this)) {
    e->ignore();
    return;
  }
  view_->on_close();
  e->accept();
}
