/*
 * Checks that the window registry maps class names to windows without owning them. A destroyed
 * window is no longer found, and registering a name again replaces its entry. Unregistering
 * removes an entry only when given the window currently registered under that name.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/gui/window_registry.h"

using namespace Qt::StringLiterals;

namespace {

TEST(WindowRegistry, HoldsWindowsWeaklyByClassName) {
  // Created on the heap so it can be destroyed mid-test while still registered.
  auto* about = new QWidget;
  QWidget license;
  platform::RegisterWindow(u"winAbout"_s, about);
  platform::RegisterWindow(u"winLicense"_s, &license);
  EXPECT_EQ(platform::FindWindow(u"winAbout"_s), about);
  EXPECT_EQ(platform::FindWindow(u"winLicense"_s), &license);
  EXPECT_EQ(platform::FindWindow(u"winMain"_s), nullptr);

  delete about;
  EXPECT_EQ(platform::FindWindow(u"winAbout"_s), nullptr) << "a destroyed window must not be found";

  QWidget newer;
  platform::UnregisterWindow(u"winLicense"_s, &newer);  // not the registered one: no effect
  EXPECT_EQ(platform::FindWindow(u"winLicense"_s), &license);
  platform::RegisterWindow(u"winLicense"_s, &newer);
  EXPECT_EQ(platform::FindWindow(u"winLicense"_s), &newer);
  platform::UnregisterWindow(u"winLicense"_s, &newer);
  EXPECT_EQ(platform::FindWindow(u"winLicense"_s), nullptr);
}

}  // namespace
