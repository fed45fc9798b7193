// Test entry for tests that may create widgets: a QApplication on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>

#include "app/Composition.h"

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Captions and layouts are measured with the tests' one known font, whatever fonts the
  // machine has (ctest sets it too; this covers a test program run by hand).
  if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
    qputenv("FONTCONFIG_FILE", QUILLON_TEST_FONTCONFIG);
  QApplication app(argc, argv);
  quillon::ComposeProgram();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
