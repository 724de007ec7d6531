// Kernel functions that the decimal kernel may not provide yet.
//
// Each fallback below is a template whose unit or second operand is taken
// only through a user-defined conversion, so the kernel's own declaration in
// bcd_kernel.h, once it is there, is always the better overload and is called
// instead, without a change here. A fallback leaves x undefined (the working
// routine then reports error 3) and records the function's name, which the
// tools print.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_kernel.h"

struct KernelPendingArg {
  template <class T>
  KernelPendingArg(const T&) {}
};

// Name of the missing kernel function called last (nullptr when none).
const char* num_kernel_pending_name();
void num_kernel_pending_clear();
void num_kernel_pending_hit(const char* name, uint8_t* bytes);

#define NUM_KERNEL_PENDING_UNARY(fn) \
  template <class T>                 \
  void fn(T* x) { num_kernel_pending_hit(#fn, x->bytes); }
#define NUM_KERNEL_PENDING_BINARY(fn) \
  template <class T>                  \
  void fn(T* x, KernelPendingArg) { num_kernel_pending_hit(#fn, x->bytes); }

NUM_KERNEL_PENDING_BINARY(bcd_sin)
NUM_KERNEL_PENDING_BINARY(bcd_cos)
NUM_KERNEL_PENDING_BINARY(bcd_tan)
NUM_KERNEL_PENDING_UNARY(bcd_asin)
NUM_KERNEL_PENDING_UNARY(bcd_acos)
NUM_KERNEL_PENDING_UNARY(bcd_atan)
NUM_KERNEL_PENDING_UNARY(bcd_sinh)
NUM_KERNEL_PENDING_UNARY(bcd_cosh)
NUM_KERNEL_PENDING_UNARY(bcd_tanh)
NUM_KERNEL_PENDING_UNARY(bcd_asinh)
NUM_KERNEL_PENDING_UNARY(bcd_acosh)
NUM_KERNEL_PENDING_UNARY(bcd_atanh)
NUM_KERNEL_PENDING_UNARY(bcd_sinh_small)
NUM_KERNEL_PENDING_UNARY(bcd_tanh_small)
NUM_KERNEL_PENDING_UNARY(bcd_asinh_small)
NUM_KERNEL_PENDING_UNARY(bcd_atanh_small)
NUM_KERNEL_PENDING_BINARY(bcd_npr)
NUM_KERNEL_PENDING_BINARY(bcd_ncr)

#undef NUM_KERNEL_PENDING_UNARY
#undef NUM_KERNEL_PENDING_BINARY
