#pragma once
// The calculator RAM, the video memory and the host's screen copy, and the
// 32-bit handles that stand for addresses in stored records.
#include <atomic>
#include <cstdint>

constexpr uint32_t kCalcRamSize = 129584;
constexpr uint32_t kMainMemoryOffset = 32768;
constexpr uint32_t kMainMemorySize = 64048;  // main memory's bytes from kMainMemoryOffset
constexpr int kScreenWidth = 384;
constexpr int kScreenHeight = 216;
constexpr uint32_t kVideoMemorySize = kScreenWidth * kScreenHeight * 2;  // 165,888

// The RAM block (null until the firmware thread made it) and main memory in it.
extern uint8_t* g_calc_ram;
extern uint8_t* g_main_memory;
// The 8-byte RAM signature the kernel checks at boot; cleared at every start.
extern uint8_t g_ram_signature[8];

// The calculator screen: RGB565 pixels, high byte first, rows of 768 bytes.
extern uint8_t* g_video_memory;

// The host's copy of the screen, refreshed when the firmware asks.
struct ScreenCopy {
  uint8_t pixels[kVideoMemorySize];
  std::atomic<uint32_t> cursor_x{0};
  std::atomic<uint32_t> cursor_y{0};
  std::atomic<uint32_t> display_off{0};
};
extern ScreenCopy* g_screen_copy;

// Allocates the RAM (0x5A), video memory (white) and screen copy (white).
// Returns false when an allocation fails. Safe to call more than once.
bool calc_memory_create();

// Handles: 0 is null; 1..129,583 an offset into the RAM block;
// 0x40000000 | slot the start of a firmware-heap block.
constexpr uint32_t kHandleHeapFlag = 0x40000000;
void* hnd_to_ptr(uint32_t handle);
uint32_t hnd_from_ptr(const void* ptr);
