#pragma once
// The graph y = f(x) of an expression typed in the Geometry application
// (class tag 17): a SimpleGraph on the expression's text, stored in the
// document as that text (at most 255 bytes).
#include "firmware/geometry/model/objects/ggraph.h"

class gfunction : public ggraph {
 public:
  int32_t class_tag() const override { return 17; }
  // The common record part, then the expression text (u16 length, bytes).
  void write(CPWriteFile& file) override;
  // A stored text longer than 255 bytes, or no memory for the graph, sets
  // the archive's error 25 (the document is refused as damaged).
  void read(CPReadFile& file) override;
  gcurve* new_instance() const override;
  // A new graph on a copy of the text (of at most 256 bytes); false when
  // memory is short (the graph is then unchanged).
  bool set_expression(const char* text);
  // The expression's text; empty when the graph holds none.
  const char* expression() const;
};
