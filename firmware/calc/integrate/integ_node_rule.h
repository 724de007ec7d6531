// A piece's own rule through its nodes: the polynomial of degree 14 that
// takes f's value at each of the fifteen nodes, the one the Kronrod sum
// integrates exactly. Where f departs from it between the nodes, the sum
// missed what lies there. Firmware thread only.
#pragma once
#include "firmware/calc/integrate/integ_jump.h"

struct IntegNodeRule {
  const IntegPieceNodes* nodes;
  BcdWork centre, half;              // the middle node and half the span of the nodes
  BcdWork t[kIntegPieceNodes];       // the nodes as (x - centre) / half
  BcdWork weight[kIntegPieceNodes];  // barycentric weights on t
};

// The rule through the nodes, which must outlive it.
void integ_node_rule(const IntegPieceNodes& nodes, IntegNodeRule* rule);
// Its value at x (f itself at a node).
BcdWork integ_node_rule_at(const IntegNodeRule& rule, const BcdReal& x);
// Its integral from a to b: the Kronrod sum of its values, exact for its
// degree.
BcdWork integ_node_rule_integral(const IntegNodeRule& rule, const BcdReal& a, const BcdReal& b);
