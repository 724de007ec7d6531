// A value a fit's worker leaves for its caller: cleared before the worker
// runs, noted at its successful end, taken while noted.
#pragma once

template <class T>
class RegNoted {
 public:
  void clear() { noted_ = false; }
  void note(const T& value) { value_ = value, noted_ = true; }
  bool take(T* out) const {
    if (noted_) *out = value_;
    return noted_;
  }

 private:
  T value_{};
  bool noted_ = false;
};
