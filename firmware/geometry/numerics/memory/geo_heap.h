#pragma once
// The one allocator of the Geometry code: objects, list nodes, caches and
// work arrays all come from the firmware heap, which the kernel empties
// when another application starts, so an abandoned Geometry run leaks
// nothing. A failed allocation is a null pointer that takes its caller's
// failure path; no exception leaves Geometry code.
#include <cstddef>
#include <cstdint>
#include <new>

// A block of `size` bytes (not cleared), or null.
void* geo_heap_alloc(size_t size);
// Returns a block of geo_heap_alloc; null is ignored.
void geo_heap_free(void* block);

// Test hook: the n-th allocation from now on fails (1: the next one); 0
// lets every allocation through again.
void geo_heap_fail_nth(uint32_t n);
// Allocations made since the program started (tests count with it).
uint32_t geo_heap_allocations();

// Base of every Geometry class made on the heap: `new (std::nothrow) T(...)`
// takes the block from the Geometry allocator (a null result when it fails);
// a plain `new T` does not compile.
struct GeoHeapObject {
  static void* operator new(size_t size, const std::nothrow_t&) noexcept { return geo_heap_alloc(size); }
  static void operator delete(void* block, const std::nothrow_t&) noexcept { geo_heap_free(block); }
  static void operator delete(void* block) noexcept { geo_heap_free(block); }
  static void* operator new(size_t size) = delete;
};
