#include <gmock/gmock.h>

#include "support/environment.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  // No test may read or write the settings of whoever runs it.
  const TavIpTest::ScopedSettingsFolder settings;
  return RUN_ALL_TESTS();
}
