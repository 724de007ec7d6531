#pragma once
// One QApplication per test program, with the profile, Documents and
// runtime folders in a temporary folder, and a view in its frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "host/qt/main_frame.h"
#include "host/qt/qel_doc.h"
#include "host/qt/qel_view.h"

// A firmware entry that never takes a key, so the queue stays as the test
// left it.
void parked_entry();
// Lets the UI thread handle what is pending.
void pump_events(int rounds = 5);

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes the frame and view (shown, first paint done) with these switches.
  void open(const std::vector<std::string>& switches = {}, FirmwareEntry entry = parked_entry);
  // The view as the window shows it.
  QImage shown() const;

  CqelDoc doc_;
  CMainFrame* frame_ = nullptr;
  CqelView* view_ = nullptr;
};

// Puts an RGB565 pixel into video memory or the screen copy.
void put_pixel(uint8_t* screen, int x, int row, uint16_t colour);
