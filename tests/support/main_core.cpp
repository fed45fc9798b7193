// Test entry for headless tests: a QCoreApplication is enough.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
  // The programs these tests start measure their captions with the tests' one known font.
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
    qputenv("FONTCONFIG_FILE", QUILLON_TEST_FONTCONFIG);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
