// Bytecode: one 32-bit word per instruction, opcode in the low byte, argument above.
#pragma once
#include <cstdint>

namespace pyc {

#define PY_OPCODES(X) \
  X(NOP) X(POP_TOP) X(DUP_TOP) X(DUP_TOP_TWO) X(ROT_TWO) X(ROT_THREE) \
  X(LOAD_CONST) X(LOAD_FAST) X(STORE_FAST) X(DELETE_FAST) \
  X(LOAD_GLOBAL) X(STORE_GLOBAL) X(DELETE_GLOBAL) X(LOAD_NAME) X(STORE_NAME) X(DELETE_NAME) \
  X(LOAD_ATTR) X(STORE_ATTR) X(DELETE_ATTR) X(LOAD_METHOD) X(CALL_METHOD) \
  X(CALL) X(CALL_EX) X(BINARY) X(INPLACE) X(UNARY) X(COMPARE) \
  X(SUBSCR) X(STORE_SUBSCR) X(DELETE_SUBSCR) \
  X(BUILD_TUPLE) X(BUILD_LIST) X(BUILD_MAP) X(BUILD_SET) X(BUILD_SLICE) \
  X(LIST_APPEND) X(SET_ADD) X(MAP_ADD) X(LIST_EXTEND) X(LIST_TO_TUPLE) X(DICT_MERGE) X(DICT_SET_KW) \
  X(UNPACK_SEQUENCE) X(UNPACK_EX) \
  X(JUMP) X(POP_JUMP_IF_FALSE) X(POP_JUMP_IF_TRUE) X(JUMP_IF_FALSE_OR_POP) X(JUMP_IF_TRUE_OR_POP) \
  X(GET_ITER) X(FOR_ITER) X(RETURN_VALUE) X(PRINT_EXPR) X(MAKE_FUNCTION) \
  X(IMPORT_NAME) X(IMPORT_FROM) X(IMPORT_STAR) X(RAISE) X(ASSERT_FAIL) \
  X(SETUP_EXCEPT) X(SETUP_FINALLY) X(POP_BLOCK) X(POP_EXCEPT) X(END_FINALLY) X(MATCH_EXC) \
  X(LOAD_DEREF) X(STORE_DEREF) X(DELETE_DEREF) X(LOAD_CLOSURE) X(LOAD_BUILD_CLASS) \
  X(YIELD_VALUE) X(YIELD_FROM) X(SETUP_WITH) X(WITH_EXIT)

enum Opcode : uint8_t {
#define PY_OP_ENUM(name) OPC_##name,
  PY_OPCODES(PY_OP_ENUM)
#undef PY_OP_ENUM
  OPC_COUNT
};

inline uint32_t ins(Opcode op, uint32_t arg = 0) { return (uint32_t)op | (arg << 8); }
// OPC_BINARY's arg: the BinOp, plus this flag when the left operand is the
// result of a nested + (a temporary nothing else can hold: a new str made
// there may be given back at once).
constexpr uint32_t BINARY_LEFT_SUM = 0x100;

}  // namespace pyc
