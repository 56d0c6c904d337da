// runtime_float_env.cpp - the floating-point environment of the run:
// denormal results flushed to zero.
#include "runtime/runtime.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace rt {

void flush_denormals_to_zero() {
#if defined(__x86_64__) || defined(__i386__)
  // MXCSR bit 15: flush to zero.
  _mm_setcsr(_mm_getcsr() | 0x8000u);
#elif defined(__aarch64__)
  unsigned long fpcr;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
  fpcr |= (1ul << 24);  // FZ
  __asm__ __volatile__("msr fpcr, %0" : : "r"(fpcr));
#endif
}

}  // namespace rt
