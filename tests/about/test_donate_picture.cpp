/*
 * Tests about::StretchPicture, which resizes a picture to the donate viewer's size, or to a size
 * given as a second argument. Each axis gets its own scale factor, any alpha is kept, and the
 * source is left untouched. The four-colour pictures built here show where each quarter lands, and
 * Near compares colours with a tolerance of 3 per channel. The last test checks that the donate
 * picture shipped in the source resources loads and that the build copies it beside the tests.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "about/about_contents.h"
#include "about/gui/donate_picture.h"

namespace {

const QColor kTopLeft(Qt::red);
const QColor kTopRight(Qt::blue);
const QColor kBottomLeft(Qt::green);
const QColor kBottomRight(Qt::yellow);

// A picture split into four coloured quarters at (width / 2, height / 2).
QImage QuarteredPicture(int width, int height) {
  // RGB32 has no alpha channel, so the hasAlphaChannel check below shows that StretchPicture adds
  // one.
  QImage picture(width, height, QImage::Format_RGB32);
  const int midX = width / 2;
  const int midY = height / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QColor& colour =
          y < midY ? (x < midX ? kTopLeft : kTopRight) : (x < midX ? kBottomLeft : kBottomRight);
      picture.setPixelColor(x, y, colour);
    }
  }
  return picture;
}

::testing::AssertionResult Near(const QImage& image, int x, int y, const QColor& expected) {
  const QColor actual = image.pixelColor(x, y);
  // Scaling blends colours at the seams, so each channel may be off by up to 3. Alpha is compared
  // as well, and the quarter colours are all opaque.
  const int tolerance = 3;
  if (std::abs(actual.red() - expected.red()) <= tolerance &&
      std::abs(actual.green() - expected.green()) <= tolerance &&
      std::abs(actual.blue() - expected.blue()) <= tolerance &&
      std::abs(actual.alpha() - expected.alpha()) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel " << x << "," << y << " is " << actual.name(QColor::HexArgb).toStdString() << ", not "
         << expected.name(QColor::HexArgb).toStdString();
}

class StretchPictureTest : public ::testing::TestWithParam<QSize> {};

// Whatever its size, the picture fills the viewer exactly: each quarter lands on the matching
// quarter of the viewer.
TEST_P(StretchPictureTest, FillsTheViewerSizeWithTheWholePicture) {
  const QImage source = QuarteredPicture(GetParam().width(), GetParam().height());
  // A deep copy of the source, compared at the end, proves that StretchPicture does not change its
  // input.
  const QImage before = source.copy();
  const QImage fitted = about::StretchPicture(source);
  ASSERT_EQ(fitted.size(), QSize(190, 105));
  EXPECT_TRUE(fitted.hasAlphaChannel());
  // The probes sit one eighth in from each edge, at x 23 and 167 and y 13 and 92, well inside each
  // quarter for every source size.
  const int left = 190 / 8, right = 190 - 190 / 8, top = 105 / 8, bottom = 105 - 105 / 8;
  EXPECT_TRUE(Near(fitted, left, top, kTopLeft));
  EXPECT_TRUE(Near(fitted, right, top, kTopRight));
  EXPECT_TRUE(Near(fitted, left, bottom, kBottomLeft));
  EXPECT_TRUE(Near(fitted, right, bottom, kBottomRight));
  // The extreme corner pixels must keep the pure corner colours, so the picture is neither shifted
  // nor padded.
  EXPECT_TRUE(Near(fitted, 0, 0, kTopLeft));
  EXPECT_TRUE(Near(fitted, 189, 104, kBottomRight));
  EXPECT_EQ(source, before);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchPictureTest,
                         ::testing::Values(QSize(380, 105), QSize(95, 210), QSize(190, 105), QSize(300, 150),
                                           QSize(2, 2), QSize(1000, 40), QSize(40, 1000)));

struct SplitCase {
  QSize source;
  // Derived by scaling the source's split point by 190 / width and 105 / height, then truncating.
  int splitX;  // where the quarters meet in the viewer
  int splitY;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.source.width() << "x" << c.source.height();
}

class StretchSplitTest : public ::testing::TestWithParam<SplitCase> {};

// Each axis is scaled by its own factor: the quarters meet where the factors put them, so nothing
// is cropped, centred or kept in proportion.
TEST_P(StretchSplitTest, ScalesEachAxisOnItsOwn) {
  const SplitCase& c = GetParam();
  const QImage fitted = about::StretchPicture(QuarteredPicture(c.source.width(), c.source.height()));
  ASSERT_EQ(fitted.size(), QSize(190, 105));
  // Each probe is 4 pixels off the split, diagonally, one probe per quarter.
  EXPECT_TRUE(Near(fitted, c.splitX - 4, c.splitY - 4, kTopLeft));
  EXPECT_TRUE(Near(fitted, c.splitX + 4, c.splitY - 4, kTopRight));
  EXPECT_TRUE(Near(fitted, c.splitX - 4, c.splitY + 4, kBottomLeft));
  EXPECT_TRUE(Near(fitted, c.splitX + 4, c.splitY + 4, kBottomRight));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StretchSplitTest,
                         ::testing::Values(SplitCase{QSize(380, 105), 95, 52},  // half width
                                           SplitCase{QSize(95, 210), 94, 52},   // 47 * 2, 105 / 2
                                           SplitCase{QSize(380, 420), 95, 52},  // half, quarter
                                           SplitCase{QSize(100, 30), 95, 52}));

TEST(StretchPicture, TransparentPartsStayTransparent) {
  QImage source(60, 40, QImage::Format_ARGB32);
  source.fill(Qt::transparent);
  QPainter painter(&source);
  // Only the right half is painted. Stretched by 190 / 60, its left edge at column 30 lands at 95,
  // so column 20 stays transparent and column 170 is blue.
  painter.fillRect(30, 0, 30, 40, kTopRight);
  painter.end();
  const QImage fitted = about::StretchPicture(source);
  ASSERT_EQ(fitted.size(), QSize(190, 105));
  EXPECT_EQ(fitted.pixelColor(20, 50).alpha(), 0);
  EXPECT_TRUE(Near(fitted, 170, 50, kTopRight));
}

TEST(StretchPicture, NoPictureGivesNoPicture) {
  EXPECT_TRUE(about::StretchPicture(QImage()).isNull());
  // A null picture gives a null result even when a viewer size is passed.
  EXPECT_TRUE(about::StretchPicture(QImage(), QSize(10, 10)).isNull());
}

TEST(StretchPicture, OtherViewerSizes) {
  // With a 40 x 400 viewer the 300 x 150 picture splits at (20, 200), so (5, 50) is top-left and
  // (35, 350) is bottom-right.
  const QImage fitted = about::StretchPicture(QuarteredPicture(300, 150), QSize(40, 400));
  ASSERT_EQ(fitted.size(), QSize(40, 400));
  EXPECT_TRUE(Near(fitted, 5, 50, kTopLeft));
  EXPECT_TRUE(Near(fitted, 35, 350, kBottomRight));
}

// The shipped donate picture loads, is not already the viewer's size, and is copied beside the
// executable by the build.
TEST(DonatePictureFile, ShipsAsAPictureOfAnotherSize) {
  const QString name = QString(about::kDonatePictureFileName);
  const QString source = QStringLiteral(QUENDROVE_SOURCE_DIR "/resources/") + name;
  const QImage picture(source);
  ASSERT_FALSE(picture.isNull()) << source.toStdString();
  // The shipped picture must differ from the viewer size, so the stretching path is really
  // exercised at run time.
  EXPECT_NE(picture.size(), about::kDonateViewerSize);
  EXPECT_LT(QFileInfo(source).size(), 64 * 1024);
  // The build-dir macro points at the test build; the picture must already be copied into its
  // resources folder.
  EXPECT_TRUE(QFileInfo::exists(QStringLiteral(QUENDROVE_TEST_BUILD_DIR "/resources/") + name));
  EXPECT_EQ(about::StretchPicture(picture).size(), about::kDonateViewerSize);
}

}  // namespace
