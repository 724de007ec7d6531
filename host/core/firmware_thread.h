#pragma once
// The firmware thread: prepares the calculator RAM and the storage folders
// and then runs the firmware entry, which is not expected to return.
#include <atomic>
#include <cstdint>

using FirmwareEntry = void (*)();

class CThread {
 public:
  // Starts the thread once; later calls do nothing. Returns false when the
  // calculator memory could not be allocated (nothing is started).
  bool start(FirmwareEntry entry);
  bool started() const { return started_; }
  // Set when the entry returned (it should not).
  bool entry_returned() const { return returned_; }

  int32_t lcd_x = 0;
  int32_t lcd_y = 0;

 private:
  static void run(CThread* self, FirmwareEntry entry);
  std::atomic<bool> started_{false};
  std::atomic<bool> returned_{false};
};

// The start-up steps of the thread before the entry (exposed for tests):
// RAM and screens, signature cleared, leftover Noterra work file deleted,
// Documents path fetched and the storage folders made.
bool firmware_prepare();
