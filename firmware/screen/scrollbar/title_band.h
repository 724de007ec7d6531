#pragma once
// The centred title on a striped band that some screens open with.

struct TitleRect {
  int x1, y1, x2, y2;  // work-area corners, inclusive
};

// Clears the rectangle white, draws the stripes from x 1 to 118 and from
// x 265 to 383, and the text in the large font, blue on white, centred on
// x 192 at work-area row y.
void disp_draw_title_centred(const TitleRect* rect, int y, const char* text);
// One-pixel lines from x1 to x2 on every third row (rows 3 to 18) of a band
// whose top row is `offset`.
void disp_draw_title_stripes(int offset, int x1, int x2);
