#include <QApplication>
#include <gtest/gtest.h>

// Every test executable runs with a real QApplication on the offscreen platform.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
