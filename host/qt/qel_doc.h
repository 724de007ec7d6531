#pragma once
// The document of the single-document frame: it holds nothing.
class CqelDoc {
 public:
  bool on_new_document() { return true; }
};
