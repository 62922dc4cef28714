/*
 * Sets the offscreen platform before building the program's App, hands it to _NewAppInstance, then
 * runs every registered gtest.
 */
#include "support/app_main.h"

#include <gtest/gtest.h>

#include "app/gui/app.h"

namespace test_support {

int RunTestsWithApp(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  App app(argc, argv);
  _NewAppInstance(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace test_support
