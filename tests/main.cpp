#include <gmock/gmock.h>

#include "support/environment.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  // No test may read or write the settings of whoever runs it.
  const TavIpTest::ScopedSettingsFolder settings;
  return RUN_ALL_TESTS();
}

// Fontconfig keeps its configuration for the life of the process, behind offsets that the leak
// checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
