#pragma once
// The colour fields of a graph's extended record, bytes 16-30: the graph's
// StatGraphCondEx (shift 0) or its record in the spreadsheet's "@SG_CDX"
// (the same bytes 38 further on). Every write of the editors goes through
// these accessors.
#include <cstdint>

constexpr int kSheetColourShift = 38;

class SgraphColourFields {
 public:
  explicit SgraphColourFields(uint8_t* record, int shift = 0) : r_(record + shift) {}

  uint8_t link() const { return lo(16); }
  uint8_t link_mode() const { return hi(16); }

  // Byte 17: line or mark colour; bit 5 set when Auto colours were given.
  uint8_t graph_colour() const { return lo(17); }
  bool graph_auto() const { return bit(17, 5); }
  void set_graph_colour(uint8_t c) {
    set_lo(17, c);
    set_bit(17, 5, false);
  }
  void set_graph_auto() { set_bit(17, 5, true); }

  // Med-Box: byte 18 box (low) and whisker (high), 19 outlier and inside,
  // 20 bit 0 paint, bit 1 inside Auto.
  uint8_t box() const { return lo(18); }
  uint8_t whisker() const { return hi(18); }
  uint8_t outlier() const { return lo(19); }
  uint8_t inside() const { return hi(19); }
  bool box_paint() const { return bit(20, 0); }
  bool inside_auto() const { return bit(20, 1); }
  void set_box(uint8_t box, uint8_t whisker) { r_[18] = static_cast<uint8_t>((whisker & 0x0F) << 4 | (box & 0x0F)); }
  void set_outlier(uint8_t c) { set_lo(19, c); }
  void set_inside(uint8_t c) {
    set_hi(19, c);
    set_bit(20, 1, false);
  }
  void set_inside_auto() { set_bit(20, 1, true); }
  void set_box_paint(bool lighter) { set_bit(20, 0, lighter); }

  // Pie: area byte 20 high, 21 bit 0 paint, bit 1 area Auto or mixed, high
  // border; 22 low border Clear.
  uint8_t pie_area() const { return hi(20); }
  bool pie_paint() const { return bit(21, 0); }
  bool pie_area_auto() const { return bit(21, 1); }
  uint8_t pie_border() const { return hi(21); }
  bool pie_clear() const { return lo(22) != 0; }
  void set_pie_area(uint8_t c) {
    set_hi(20, c);
    set_bit(21, 1, false);
  }
  void set_pie_area_auto() {
    set_hi(20, 13);
    set_bit(21, 1, true);
  }
  void set_pie_paint(bool lighter) { set_bit(21, 0, lighter); }
  void set_pie_border(uint8_t c) {
    set_hi(21, c);
    set_lo(22, 0);
  }
  void set_pie_clear() { set_lo(22, 1); }

  // Histogram: area byte 28 high, 29 bit 0 paint, bit 1 area Auto or
  // mixed, high border; 30 low border Clear.
  uint8_t hist_area() const { return hi(28); }
  bool hist_paint() const { return bit(29, 0); }
  bool hist_area_auto() const { return bit(29, 1); }
  uint8_t hist_border() const { return hi(29); }
  bool hist_clear() const { return lo(30) != 0; }
  void set_hist_area(uint8_t c) { set_hi(28, c); }
  void set_hist_area_auto(bool on) { set_bit(29, 1, on); }
  void set_hist_paint(bool lighter) { set_bit(29, 0, lighter); }
  void set_hist_border(uint8_t c) {
    set_hi(29, c);
    set_lo(30, 0);
  }
  void set_hist_clear() { set_lo(30, 1); }

  // Bar series n (1-3): area byte 20 + 2n high; 21 + 2n bit 0 paint, bit 1
  // area Auto, high border; 22 + 2n low border Clear.
  uint8_t bar_area(int n) const { return hi(20 + 2 * n); }
  bool bar_paint(int n) const { return bit(21 + 2 * n, 0); }
  bool bar_auto(int n) const { return bit(21 + 2 * n, 1); }
  uint8_t bar_border(int n) const { return hi(21 + 2 * n); }
  bool bar_clear(int n) const { return lo(22 + 2 * n) != 0; }
  void set_bar_area(int n, uint8_t c) { set_hi(20 + 2 * n, c); }
  // The low nibble of byte 21 + 2n written whole: bit 0 paint, bit 1 Auto.
  void set_bar_flags(int n, bool lighter, bool automatic) {
    set_lo(21 + 2 * n, static_cast<uint8_t>((automatic ? 2 : 0) | (lighter ? 1 : 0)));
  }
  void set_bar_border(int n, uint8_t c) {
    set_hi(21 + 2 * n, c);
    set_lo(22 + 2 * n, 0);
  }
  void set_bar_clear(int n) { set_lo(22 + 2 * n, 1); }

 private:
  uint8_t lo(int b) const { return r_[b] & 0x0F; }
  uint8_t hi(int b) const { return r_[b] >> 4; }
  bool bit(int b, int k) const { return (r_[b] >> k) & 1; }
  void set_lo(int b, uint8_t v) { r_[b] = static_cast<uint8_t>((r_[b] & 0xF0) | (v & 0x0F)); }
  void set_hi(int b, uint8_t v) { r_[b] = static_cast<uint8_t>((r_[b] & 0x0F) | (v & 0x0F) << 4); }
  void set_bit(int b, int k, bool on) { r_[b] = static_cast<uint8_t>(on ? r_[b] | 1u << k : r_[b] & ~(1u << k)); }
  uint8_t* r_;
};
