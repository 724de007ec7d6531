#include "host/qt/about_dlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// What a title bar takes besides the title's text: the window icon and the
// close, maximise and minimise buttons of common window managers.
constexpr int kTitleFrameWidth = 160;
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("About Simulator.");
  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  auto* text = new QLabel("Orvantis Version 0.92", this);
  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(text, 1);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  // Wide enough for the whole title beside the frame's icon and buttons.
  layout->addStrut(QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + kTitleFrameWidth);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
