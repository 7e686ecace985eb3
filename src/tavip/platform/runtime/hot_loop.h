#pragma once

// Marks a function whose loop gains from wide vectors or bit-counting instructions. It is compiled
// once for any x86-64 processor and once for AVX2 and BMI, and the loader picks one; both give the
// same results. The function must not throw or allocate, because GCC takes calls through the
// loader's choice to be non-throwing. Sanitizer runtimes start too late for that choice.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define TAVIP_HOT_LOOP __attribute__((flatten, target_clones("default", "arch=x86-64-v3")))
#else
#define TAVIP_HOT_LOOP
#endif
