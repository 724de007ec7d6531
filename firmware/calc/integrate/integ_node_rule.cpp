/*
 * Turns a piece's nodes into scaled positions and weights once, so that each later value of the
 * polynomial takes a single pass over them. The setup must run first, and f is still read through
 * the kept node pointer. The integral sums such values and never evaluates the integrand.
 */
#include "firmware/calc/integrate/integ_node_rule.h"

#include "firmware/calc/integrate/integ_work.h"
#include "firmware/calc/integrate/integrate.h"

void integ_node_rule(const IntegPieceNodes& nodes, IntegNodeRule* rule) {
  using namespace integ_work;
  rule->nodes = &nodes;
  // On -1..1 about the middle: the weights' products of fourteen
  // differences stay in range at any width of the piece.
  rule->centre = work(nodes.x[kIntegPieceNodes / 2]);
  rule->half = div(sub(work(nodes.x[kIntegPieceNodes - 1]), work(nodes.x[0])), integer(2));
  for (int k = 0; k < kIntegPieceNodes; ++k) rule->t[k] = div(sub(work(nodes.x[k]), rule->centre), rule->half);
  // Two nodes on one X would make a product 0 and the weight a division by it.
  for (int k = 0; k < kIntegPieceNodes; ++k) {
    BcdWork product = integer(1);
    for (int j = 0; j < kIntegPieceNodes; ++j)
      if (j != k) product = mul(product, sub(rule->t[k], rule->t[j]));
    rule->weight[k] = div(integer(1), product);
  }
}

BcdWork integ_node_rule_at(const IntegNodeRule& rule, const BcdReal& x) {
  using namespace integ_work;
  // The second barycentric form: stable on nodes that crowd to the ends.
  const BcdWork t = div(sub(work(x), rule.centre), rule.half);
  BcdWork above{}, below{};
  for (int k = 0; k < kIntegPieceNodes; ++k) {
    const BcdWork d = sub(t, rule.t[k]);
    // On a node the division below would be by 0.
    if (num_is_zero(d)) return work(rule.nodes->f[k]);
    const BcdWork s = div(rule.weight[k], d);
    above = add(above, mul(s, work(rule.nodes->f[k])));
    below = add(below, s);
  }
  // A factor common to all weights cancels here, so weights taken on t serve for X too.
  return div(above, below);
}

BcdWork integ_node_rule_integral(const IntegNodeRule& rule, const BcdReal& a, const BcdReal& b) {
  using namespace integ_work;
  const BcdReal* node = kGaussKronrodTable;
  const BcdReal* weight = kGaussKronrodTable + kGkNodes;
  const BcdWork hw = div(sub(work(b), work(a)), integer(2)), c = add(work(a), hw);
  // The centre's weight follows those of the mirrored pairs: from 0 to 2, hw and c are 1, and node
  // x stands for 1 - x and 1 + x.
  BcdWork sum = mul(work(weight[kGkNodes]), integ_node_rule_at(rule, stored(c)));
  for (int j = 0; j < kGkNodes; ++j) {
    const BcdWork d = mul(hw, work(node[j]));
    const BcdWork both = add(integ_node_rule_at(rule, stored(sub(c, d))), integ_node_rule_at(rule, stored(add(c, d))));
    sum = add(sum, mul(work(weight[j]), both));
  }
  return mul(sum, hw);
}
