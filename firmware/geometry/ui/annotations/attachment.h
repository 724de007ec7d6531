#pragma once
// What an attached measurement does instead of (or besides) showing a
// label: the angle mark drawn at the crossing of two lines and the angle
// label on its bisector. The base behaviour does nothing and answers the
// plain measurement's way; each kind overrides what it takes over. The two
// partner links tie a mark (partner A: its label) to its label (partner B:
// its mark).
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"

class CPReadFile;
class CPWriteFile;
class gmeasurement;
class gobject;

class AttachmentBehavior : public GeoHeapObject {
 public:
  AttachmentBehavior() = default;
  AttachmentBehavior(const AttachmentBehavior&) = delete;
  AttachmentBehavior& operator=(const AttachmentBehavior&) = delete;
  virtual ~AttachmentBehavior() = default;

  virtual void save_for_undo() {}
  virtual void swap_with_undo() {}
  // The annotation text into `buffer` (kGeoMeasureTextSize bytes); true
  // when the behaviour answered.
  virtual bool text_hook(gmeasurement&, char*) { return false; }
  virtual bool set_text_hook(gmeasurement&, const char*) { return false; }
  virtual bool display_text_hook(gmeasurement&, char*) { return false; }
  virtual bool selectable() { return true; }
  // True when it drew the measurement itself.
  virtual bool draw(gmeasurement&, GeoDrawContext&, bool /*marked*/, int32_t /*colour*/, int32_t /*alternate*/) {
    return false;
  }
  virtual bool draw_highlight(gmeasurement&, GeoDrawContext&, int32_t /*erase*/) { return false; }
  // Told once, when it is made for its measurement.
  virtual void attach(gmeasurement&) {}
  // The measurement dragged from one world point to another.
  virtual bool drag(gmeasurement&, const GeoPoint& /*from*/, const GeoPoint& /*to*/) { return false; }
  // Its own hit box into *out (an invalid one cannot be hit); false: the
  // label box is tested instead.
  virtual bool hit_box(gmeasurement&, NumRect*) { return false; }
  // Whether it takes part in fitting the view.
  virtual bool bounding_answer() { return false; }
  virtual bool keeps_label() { return false; }
  // Sets the through-parts mark on both partners.
  virtual void mark_partners();
  // Its value as text (capacity bytes); false: the measurement's own.
  virtual bool value_text(gmeasurement&, char*, size_t) { return false; }
  // Whether the measurement is named (and shows reference tags).
  virtual bool wants_name() { return true; }
  // Both partners as object references.
  virtual void write(CPWriteFile& file);
  virtual void read(CPReadFile& file);

  gobject* partner_a = nullptr;  // a mark's label measurement
  gobject* partner_b = nullptr;  // a label's mark measurement
};

// A new behaviour of the kind (1 mark, 2 label), or null for another kind.
AttachmentBehavior* geo_attachment_make(int32_t kind);
