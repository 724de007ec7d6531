#pragma once
// The token classes of tools/expr/token_ranges.tsv, one bit each in the
// generated flag tables (the names after TOKF_ are the flag names there).
#include <cstdint>

enum TokFlag : uint32_t {
  TOKF_statement_end = 0,
  TOKF_letter = 1,
  TOKF_stat_sum = 2,
  TOKF_hex_letter = 3,
  TOKF_polar_var = 4,
  TOKF_func_memory = 5,
  TOKF_constant = 6,
  TOKF_relational = 7,
  TOKF_closer = 8,
  TOKF_stat_result = 9,
  TOKF_digit = 10,
  TOKF_number_start = 11,
  TOKF_dist_function = 12,
  TOKF_open_paren = 13,
  TOKF_prob_function = 14,
  TOKF_list_stat_function = 15,
  TOKF_vector_function = 16,
  TOKF_special_call = 17,
  TOKF_graph_func_ref = 18,
  TOKF_mat = 19,
  TOKF_vct = 20,
  TOKF_list = 21,
  TOKF_unit = 22,
  TOKF_finance_function = 23,
  TOKF_finance_no_bond = 24,
  TOKF_paren_function = 25,
  TOKF_opens_call = 26,
  TOKF_ext_operand = 27,
  TOKF_prefix_function = 28,
  TOKF_binary_operator = 29,
  TOKF_postfix = 30,
  TOKF_expr_end = 31,
  TOKF_starts_operand = 32,
  TOKF_implicit_loose = 33,
  TOKF_implicit_tight = 34,
};

// Codes are indexed page * 256 + byte: page 0 the one-byte tokens, then the
// pages of the lead bytes 0x7F, 0xF7, 0xF9, 0xE5, 0xE6, 0xE7.
constexpr int kTokPages = 7;
constexpr int kTokCodes = kTokPages * 256;
// [0] outside base mode, [1] in base mode.
extern const uint64_t kTokFlags[2][kTokCodes];
extern const uint8_t kTokPriority[2][kTokCodes];
