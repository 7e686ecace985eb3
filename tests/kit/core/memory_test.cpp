#include <memory>

#include <gtest/gtest.h>

#include <tavip/kit/core/memory.h>

#include "support/environment.h"

namespace Ostrem {
namespace {

using namespace TavIpTest;

TEST(KitMemory, AnArrayGrowsOnlyWhenItsBlockIsFull) {
  void* array = MemGrow(nullptr, sizeof(int), 1, 50);
  ASSERT_NE(array, nullptr);
  for (int count = 2; count <= 50; ++count)
    EXPECT_EQ(MemGrow(array, sizeof(int), count, 50), array);
  array = MemGrow(array, sizeof(int), 51, 50);
  ASSERT_NE(array, nullptr);
  static_cast<int*>(array)[99] = 1;  // Room for the second block, under the sanitizers.
  MemFree(array);
}

TEST(KitMemory, TheHeapCheckSaysItsNumberAndTheVerdictWhenTracing) {
  const std::unique_ptr<char[]> held(new char[64]);  // So that the heap is not empty.
  const auto check = [](int number) {
    testing::internal::CaptureStderr();
    HeapCheck(number);
    return testing::internal::GetCapturedStderr();
  };
  EXPECT_EQ(check(6), "");
  const ScopedVariable tracing("TAVIP_TRACE", "1");
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer's allocator keeps its blocks out of the C library's books.
  EXPECT_EQ(check(7), "7   OK - heap is empty\n");
#else
  EXPECT_EQ(check(7), "7   OK - heap is fine\n");
#endif
}

}  // namespace
}  // namespace Ostrem
