/*
 * Checks the fitting rule for controls without a line limit. A label whose text does not fit its
 * bounds gets a smaller widget font, while Font() keeps the design value, and room restored brings
 * the design size back. Push-button and bevel-button captions are fitted to their width and stay
 * bold.
 */
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "platform/controls/bevel_button.h"
#include "platform/controls/label.h"
#include "platform/controls/push_button.h"

namespace {

// Falls back to the pixel size because Qt reports pointSizeF as -1 for a font set in pixels.
double SizeOf(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize(); }

TEST(TextFit, LabelShrinksOnlyWhatDoesNotFit) {
  platform::Label roomy;
  roomy.SetFontSize(13);
  roomy.SetBounds(0, 0, 600, 40);
  roomy.SetText(QStringLiteral("Written by: Tavrel Software"));
  const double designSize = SizeOf(roomy.Widget()->font());

  platform::Label tight;
  tight.SetFontSize(13);
  tight.SetMultiLine(true);
  tight.SetBounds(0, 0, 160, 40);
  tight.SetText(QStringLiteral("Written by: Tavrel Software\nReleased: December 2026"));
  const QFont shrunk = tight.Widget()->font();
  EXPECT_LT(SizeOf(shrunk), designSize);
  // The shrink has a floor: at a design size of 13 the shrunk size must be at least 13 × 0.7 - 0.5
  // = 8.6.
  EXPECT_GE(SizeOf(shrunk), designSize * 0.7 - 0.5);
  EXPECT_DOUBLE_EQ(tight.Font().size, 13.0) << "the design value stays as set";

  // Room again gives the design size back.
  tight.SetBounds(0, 0, 600, 200);
  EXPECT_DOUBLE_EQ(SizeOf(tight.Widget()->font()), designSize);
}

TEST(TextFit, ButtonCaptionsFitTheirWidth) {
  platform::PushButton push;
  platform::BevelButton bevel;
  // The casts give the initializer list a single element type, so both buttons are set up through
  // the Control interface.
  for (platform::Control* c : {static_cast<platform::Control*>(&push), static_cast<platform::Control*>(&bevel)}) {
    c->SetFontSize(13);
    c->SetBold(true);
    c->SetBounds(0, 0, 130, 22);
  }
  push.SetCaption(QStringLiteral("License Agreement"));
  bevel.SetCaption(QStringLiteral("License Agreement"));
  for (platform::Control* c : {static_cast<platform::Control*>(&push), static_cast<platform::Control*>(&bevel)}) {
    EXPECT_LE(QFontMetrics(c->Widget()->font()).horizontalAdvance(QStringLiteral("License Agreement")), 130);
    EXPECT_TRUE(c->Widget()->font().bold());
  }
}

}  // namespace
