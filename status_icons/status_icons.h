#pragma once
// The pictures of the status area: 4-bit palette icons (format 1), drawn at
// build time by tools/icons/make_status_icons.py. The kernel draws them; the
// window draws the examination icon over the face.
#include <cstdint>

struct SbarIconImage {
  int16_t width, height;
  const uint8_t* data;
};

extern const SbarIconImage kIconBattery;          // 14 x 19
extern const SbarIconImage kIconShift[6];         // S, clip, A, a, A lock, a lock; 20 x 18
extern const SbarIconImage kIconInput[2];         // Math, Line; 35 x 18
extern const SbarIconImage kIconAngle[3];         // Deg, Rad, Gra; 27 x 18
extern const SbarIconImage kIconNorm[4];          // Norm1, Norm2 (43), with /E (57)
extern const SbarIconImage kIconFix[16];          // digit counts 0..15; 33 wide
extern const SbarIconImage kIconFixWide[16];      // 47 wide
extern const SbarIconImage kIconSci[16];
extern const SbarIconImage kIconSciWide[16];
extern const SbarIconImage kIconFraction[2];      // d/c, ab/c; 31 x 18
extern const SbarIconImage kIconComplex[3];       // Real, a+bi, r angle theta; 30 x 18
extern const SbarIconImage kBusyFrames[4];        // 22 x 22, palette 6 transparent
extern const SbarIconImage kIconExam;             // 16 x 22
extern const SbarIconImage kIconBase;             // the program editor's base mode; 33 x 18
