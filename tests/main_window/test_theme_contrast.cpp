/*
 * Checks that the main, About and License windows keep their text readable under both the system
 * palette and a dark one, by measuring rendered pixels. Each measurement grabs the window twice,
 * once with a piece of text and once without it, and compares them pixel by pixel. Only the
 * changed pixels count, and each is scored against the pixel behind it. The fixture swaps the
 * application palette in for the dark case and restores it afterwards. Between those steps the
 * tests check labels, the title hint, the License terms, the OK caption, and the menu bar and its
 * menus.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QString>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "about/gui/win_about.h"
#include "about/gui/win_license.h"
#include "main_window/win_main.h"
#include "platform/controls/bevel_button.h"
#include "platform/controls/label.h"
#include "platform/controls/text_area.h"
#include "platform/controls/text_field.h"
#include "platform/core/events.h"
#include "support/app_main.h"
#include "support/help_windows.h"
#include "support/test_environment.h"

// The windows' texts stay readable whatever the system palette: measured on rendered pixels, text
// against the colour actually behind it.

namespace {

double Luminance(QColor c) {
  auto channel = [](int value) {
    const double v = value / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The ratio does not depend on argument order and runs from 1 for equal colours to 21 for black on
// white. For example, white on the dark window grey gives (1 + 0.05) / (0.036 + 0.05) ≈ 12.3.
double Contrast(QColor a, QColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The defaults describe text that changed nothing: zero pixels and the lowest possible contrast.
struct Ink {
  int pixels = 0;       // pixels that the ink changes
  double contrast = 1;  // the best contrast of an ink pixel against what is behind it
};

// Renders the window with and without the ink (a label's text, a field's hint) and compares the
// pixels inside area.
Ink MeasureInk(QWidget* window, QRect area, const std::function<void(bool)>& showInk) {
  // Both grabs are taken in the same state apart from the ink, so any difference is the ink
  // itself. The final call puts the ink back for later checks.
  showInk(true);
  const QImage with = window->grab().toImage();
  showInk(false);
  const QImage without = window->grab().toImage();
  showInk(true);
  // The area is given in logical coordinates and the image is in device pixels. For example, at
  // ratio 2 an area at (10, 20) of 100 × 30 becomes (20, 40) of 200 × 60.
  const qreal scale = with.devicePixelRatio();
  const QRect pixels(QPoint(qRound(area.left() * scale), qRound(area.top() * scale)),
                     QSize(qRound(area.width() * scale), qRound(area.height() * scale)));
  Ink ink;
  // The loops stop at the image edges, so an area that reaches past the window is clipped rather
  // than read out of range.
  for (int y = pixels.top(); y <= pixels.bottom() && y < with.height(); ++y) {
    for (int x = pixels.left(); x <= pixels.right() && x < with.width(); ++x) {
      const QColor front = with.pixelColor(x, y);
      const QColor behind = without.pixelColor(x, y);
      if (front == behind) continue;
      ++ink.pixels;
      // The best pixel is kept rather than an average, so faint anti-aliased edges do not pull the
      // score down.
      ink.contrast = qMax(ink.contrast, Contrast(front, behind));
    }
  }
  return ink;
}

QRect AreaIn(QWidget* window, QWidget* widget) {
  // Only the widget's origin needs mapping; its size is the same in window coordinates.
  return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

void ExpectLabelsReadable(platform::Window& window, int expectedLabels) {
  int measured = 0;
  for (platform::Control* control : window.Controls()) {
    auto* label = dynamic_cast<platform::Label*>(control);
    // Only visible labels with text are measured and counted, so the expected count must match
    // exactly that set.
    if (label == nullptr || !label->Visible() || label->Text().isEmpty()) continue;
    ++measured;
    QWidget* widget = label->Widget();
    const Ink ink =
        MeasureInk(&window, AreaIn(&window, widget), [&](bool show) { widget->setVisible(show); });
    EXPECT_GT(ink.pixels, 0) << label->Name().toStdString();
    EXPECT_GE(ink.contrast, 4.5) << label->Name().toStdString() << " \"" << label->Text().toStdString()
                                 << "\"";
  }
  // A label that vanished or a new one appearing makes this count fail, even if every measured
  // label passed.
  EXPECT_EQ(measured, expectedLabels);
}

// The colour that covers most of the image.
QRgb Commonest(const QImage& image) {
  // counts.value(best) is 0 until the first pixel is counted, so the first pixel always becomes
  // best. After that, a colour takes over only when its count strictly passes the leader's. An
  // empty image returns 0.
  QHash<QRgb, int> counts;
  QRgb best = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (++counts[pixel] > counts.value(best)) best = pixel;
    }
  }
  return best;
}

// A dark system palette as a dark desktop theme gives it.
QPalette DarkPalette() {
  QPalette p;
  const QColor window(0x35, 0x35, 0x35);
  const QColor base(0x2A, 0x2A, 0x2A);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(g, QPalette::Window, window);
    p.setColor(g, QPalette::WindowText, Qt::white);
    p.setColor(g, QPalette::Base, base);
    p.setColor(g, QPalette::AlternateBase, window);
    p.setColor(g, QPalette::Text, Qt::white);
    // The hint colour is half-transparent white, so how it looks depends on the field's Base
    // colour behind it.
    p.setColor(g, QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    p.setColor(g, QPalette::Button, window);
    p.setColor(g, QPalette::ButtonText, Qt::white);
    p.setColor(g, QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(g, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(g, QPalette::Mid, QColor(0x30, 0x30, 0x30));
    p.setColor(g, QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(g, QPalette::Shadow, Qt::black);
  }
  return p;
}

// name becomes the test's suffix; dark chooses whether SetUp installs DarkPalette.
struct ThemeCase {
  const char* name;
  bool dark;
};

class ThemeContrast : public ::testing::TestWithParam<ThemeCase> {
 protected:
  void SetUp() override {
    mSystemPalette = QApplication::palette();
    // The light case keeps the system palette unchanged.
    if (GetParam().dark) QApplication::setPalette(DarkPalette());
  }
  void TearDown() override {
    // The help windows opened by a test are destroyed before the saved palette goes back.
    test_support::DestroyHelpWindows();
    QApplication::setPalette(mSystemPalette);
  }

  test_support::TestEnvironment env;

 private:
  QPalette mSystemPalette;
};

TEST_P(ThemeContrast, MainWindowLabelsAndHintAreReadable) {
  winMain window;
  // Pending events run first, so the grabs show the window laid out and painted.
  platform::WaitForEvents(50);
  // "Audiobook Title", "Chapter Title", "Output File", the status line and "Activity Log".
  ExpectLabelsReadable(window, 5);

  platform::TextField* title = window.TitleField();
  // A hint is drawn only while the field is empty, so the test needs the title blank.
  ASSERT_TRUE(title->Text().isEmpty());
  // Without focus the line edit draws no text cursor, so the two grabs can differ only by the
  // hint.
  title->LineEdit()->clearFocus();
  const QString hint = title->Hint();
  ASSERT_EQ(hint, QStringLiteral("My Audiobook"));
  const Ink ink = MeasureInk(&window, AreaIn(&window, title->Widget()),
                             [&](bool show) { title->SetHint(show ? hint : QString()); });
  EXPECT_GT(ink.pixels, 0);
  // The hint is allowed a lower bar, 3.0, than the 4.5 required of labels and the License text.
  EXPECT_GE(ink.contrast, 3.0) << "the hint";

  // The bar and the menus that drop down from it are light like the window.
  EXPECT_GT(Luminance(QColor(Commonest(window.MenuBar()->grab().toImage()))), 0.7);
  // A luminance above 0.7 on a 0 to 1 scale means the commonest colour is light, whatever palette
  // was installed.
  for (QAction* item : window.MenuBar()->actions()) {
    ASSERT_NE(item->menu(), nullptr);
    // A menu that has never been shown may have no size yet. Sizing it first gives the grab its
    // items to render.
    item->menu()->adjustSize();
    EXPECT_GT(Luminance(QColor(Commonest(item->menu()->grab().toImage()))), 0.7)
        << item->text().toStdString();
  }
}

TEST_P(ThemeContrast, AboutAndLicenseLabelsAreReadable) {
  winAbout* about = winAboutInstance();
  about->Show();
  platform::WaitForEvents(50);
  // Program name, version, credits and the link.
  ExpectLabelsReadable(*about, 4);

  // The License window has no label: its terms and its OK caption.
  winLicense* license = winLicenseInstance();
  // The License window is measured directly through its text area and button, because
  // ExpectLabelsReadable finds no labels there.
  license->Show();
  platform::WaitForEvents(50);
  platform::TextArea* terms = license->txtLicense();
  const QString text = terms->Text();
  ASSERT_FALSE(text.isEmpty());
  const Ink termsInk = MeasureInk(license, AreaIn(license, terms->Widget()),
                                  [&](bool show) { terms->SetText(show ? text : QString()); });
  EXPECT_GT(termsInk.pixels, 0);
  EXPECT_GE(termsInk.contrast, 4.5) << "the license terms";
  platform::BevelButton* ok = license->btnOK();
  const QString caption = ok->Caption();
  const Ink okInk = MeasureInk(license, AreaIn(license, ok->Widget()),
                               [&](bool show) { ok->SetCaption(show ? caption : QString()); });
  EXPECT_GT(okInk.pixels, 0);
  EXPECT_GE(okInk.contrast, 4.5) << "the OK caption";
}

// The name lambda turns each case into a "Dark" or "Light" test suffix.
INSTANTIATE_TEST_SUITE_P(Palettes, ThemeContrast,
                         ::testing::Values(ThemeCase{"Dark", true}, ThemeCase{"Light", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  return test_support::RunTestsWithApp(argc, argv);
}
