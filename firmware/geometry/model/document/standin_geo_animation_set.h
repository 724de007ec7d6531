#pragma once
// Stand-in for the animation set of a document until the animation set
// lands with its animations and traces; that change deletes this file and
// switches the document to it. It stores the record of an empty set and
// refuses (error 25) a record that holds animations or traces, so that a
// document whose animations cannot be kept is never saved over.
#include <cstdint>

class CPWriteFile;
class CPReadFile;

struct GeoAnimationSet {
  uint16_t steps = 20;
  uint16_t repeat_limit = 10;

  // Steps, repeat limit, an empty list record, trace count 0.
  void write(CPWriteFile& file) const;
  void read(CPReadFile& file);
  // Traces that are live: none here.
  int32_t trace_count() const { return 0; }
};
