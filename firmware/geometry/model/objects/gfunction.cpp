/*
 * Keeps a curve's formula as a CASExpressionFunction inside a SimpleGraph. Only the text is
 * archived after the base object; reading rebuilds both objects through set_expression.
 */
#include "firmware/geometry/model/objects/gfunction.h"

#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/functions/cas_expression_function.h"
#include "firmware/geometry/numerics/graph/simple_graph.h"

gcurve* gfunction::new_instance() const { return new (std::nothrow) gfunction; }

bool gfunction::set_expression(const char* text) {
  auto* function = new (std::nothrow) CASExpressionFunction(text);
  if (!function) return false;
  auto* g = new (std::nothrow) SimpleGraph(function);
  // No graph has taken the function yet, so it is freed here. The old graph is replaced only once
  // both allocations succeed, and a failure leaves it in place.
  if (!g) {
    delete function;
    return false;
  }
  replace_graph(g);
  return true;
}

const char* gfunction::expression() const {
  const auto* g = dynamic_cast<const SimpleGraph*>(graph);
  const auto* f = g ? dynamic_cast<const CASExpressionFunction*>(g->function) : nullptr;
  return f ? f->expression : "";
}

void gfunction::write(CPWriteFile& file) {
  gobject::write(file);
  file.write_string(expression());
}

void gfunction::read(CPReadFile& file) {
  gobject::read(file);
  // Nothing beyond the 255 bytes an expression may hold is read.
  const uint16_t length = file.read_u16();
  // The length must stay below the buffer size, so the zeroed buffer always keeps a terminator.
  if (length >= kCasExpressionSize) file.set_error(kCPErrorReadPastEnd);
  if (file.error()) return;
  char text[kCasExpressionSize] = {};
  for (uint16_t i = 0; i < length; ++i) text[i] = static_cast<char>(file.read_byte());
  if (file.error()) return;
  if (!set_expression(text)) file.set_error(kCPErrorReadPastEnd);
}
