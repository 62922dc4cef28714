/*
 * Places the main window's controls from a table of rows whose four values are std::function
 * objects, each called only when its value is set, so a value that follows a neighbour reads that
 * neighbour after it was placed. Reader reads geometry through the target on every call, and
 * Narrow saturates the 64-bit arithmetic into the ints the setters take. The button column's top
 * is a local captured by reference and filled in once the track list is placed.
 */
#include "main_window/layout_rules.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace main_window {

namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 200;

// Controls hold ints; a value beyond their range (only from absurd read-backs) saturates.
int Narrow(qint64 value) {
  // Example: 3000000000 becomes 2147483647, and a negative value beyond int's range becomes its
  // minimum.
  return static_cast<int>(
      std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

using Value = std::function<qint64()>;

// Wraps a constant so it fills a Row slot the same way a value read from the window does.
Value Fixed(qint64 value) {
  return [value] { return value; };
}

// One control's four values, each worked out at the moment it is set.
struct Row {
  QStringView name;
  Value left;
  Value top;
  Value width;
  Value height;
};

// Reads a control's geometry back as the window holds it now.
class Reader final {
 public:
  explicit Reader(LayoutTarget& target) : target_(target) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // Nothing is cached: each call goes to Get, so it sees what the target holds after the latest
  // setter.
  qint64 Top(QStringView name) { return target_.Get(name).top; }
  qint64 Width(QStringView name) { return target_.Get(name).width; }
  qint64 Height(QStringView name) { return target_.Get(name).height; }
  qint64 Right(QStringView name) {
    const ControlGeometry g = target_.Get(name);
    return qint64(g.left) + g.width;
  }
  qint64 Bottom(QStringView name) {
    const ControlGeometry g = target_.Get(name);
    return qint64(g.top) + g.height;
  }

 private:
  LayoutTarget& target_;
};

}  // namespace

LayoutOutcome LayoutControls(LayoutTarget& target) {
  constexpr QStringView kTitleLabel = u"TitleLabel";
  constexpr QStringView kTitleField = u"TitleField";
  constexpr QStringView kFilesList = u"FilesList";
  constexpr QStringView kChapterLabel = u"ChapterLabel";
  constexpr QStringView kChapterField = u"ChapterField";
  constexpr QStringView kOutputLabel = u"OutputLabel";
  constexpr QStringView kOutputField = u"OutputField";
  constexpr QStringView kProgressIndicator = u"ProgressIndicator";
  constexpr QStringView kStatusLabel = u"StatusLabel";
  constexpr QStringView kLogLabel = u"LogLabel";
  constexpr QStringView kLogTextArea = u"LogTextArea";

  if (!target.HasControl(kFilesList)) return LayoutOutcome::kNoTrackList;

  // The two metrics are worked out once, before any control is touched. Both operands of each
  // maximum are whole numbers, so taking it on integers gives the same result as on doubles.
  const qint64 buttonColumnX = std::max<qint64>(qint64(target.ContentWidth()) - 216, 256);
  const qint64 contentWidth = std::max<qint64>(buttonColumnX - 24, 240);
  // The right-hand column hangs from the track list's Top, read back once it is placed.
  qint64 buttonTop = 0;

  Reader r(target);
  const Value column = Fixed(buttonColumnX);
  const Value margin = Fixed(kMargin);
  const Value fullWidth = Fixed(contentWidth);
  const Value buttonWidth = Fixed(kButtonWidth);
  // The Reader is captured by reference and the name and gap by value; the read happens when the
  // loop calls the Value, after the named control was placed.
  const auto below = [&r](QStringView name, int gap) -> Value {
    return [&r, name, gap] { return r.Bottom(name) + gap; };
  };
  // Reads buttonTop when called, not when built, which is why every button row comes after
  // FilesList in the table; a button placed before it would hang from 0.
  const auto columnTop = [&buttonTop](int offset) -> Value {
    return [&buttonTop, offset] { return buttonTop + offset; };
  };

  // Every read names a control earlier in the table or the row itself. Example: content 800 by
  // 700, each control keeping what it is given: TitleField ends at 70, so FilesList's top is 78
  // and its height max(700 - 320 - 78, 140) = 302; OutputField is 410 wide, so BrowseOutputButton
  // gets clamp(560 - 410 - 8, 80, 140) = 140.
  const Row rows[] = {
      {kTitleLabel, margin, margin, fullWidth, Fixed(22)},
      {kTitleField, margin, below(kTitleLabel, 4), fullWidth, Fixed(28)},
      {kFilesList, margin, below(kTitleField, 8), fullWidth,
       [&] { return std::max<qint64>(qint64(target.ContentHeight()) - 320 - r.Top(kFilesList), 140); }},
      {u"AddButton", column, columnTop(0), buttonWidth, Fixed(32)},
      {u"RemoveButton", column, columnTop(40), buttonWidth, Fixed(32)},
      {u"MoveUpButton", column, columnTop(80), buttonWidth, Fixed(32)},
      {u"MoveDownButton", column, columnTop(120), buttonWidth, Fixed(32)},
      {u"ConvertButton", column, columnTop(168), buttonWidth, Fixed(40)},
      {u"StopButton", column, columnTop(216), buttonWidth, Fixed(32)},
      {u"SaveSettingsButton", column, columnTop(264), buttonWidth, Fixed(32)},
      {u"LoadSettingsButton", column, columnTop(304), buttonWidth, Fixed(32)},
      {kChapterLabel, margin, below(kFilesList, 8), fullWidth, Fixed(22)},
      {kChapterField, margin, below(kChapterLabel, 4), Fixed(std::max<qint64>(contentWidth - 158, 200)),
       Fixed(26)},
      {u"ChapterApplyButton", [&] { return r.Right(kChapterField) + 8; },
       [&] { return r.Top(kChapterField); }, Fixed(150), [&] { return r.Height(kChapterField); }},
      {kOutputLabel, margin, below(kChapterField, 8), fullWidth, Fixed(22)},
      {kOutputField, margin, below(kOutputLabel, 4), Fixed(std::max<qint64>(contentWidth - 150, 200)),
       Fixed(28)},
      {u"BrowseOutputButton", [&] { return r.Right(kOutputField) + 8; }, [&] { return r.Top(kOutputField); },
       [&] { return std::clamp<qint64>(contentWidth - r.Width(kOutputField) - 8, 80, 140); },
       [&] { return r.Height(kOutputField); }},
      {kProgressIndicator, margin, below(kOutputField, 10), fullWidth, Fixed(12)},
      {kStatusLabel, margin, below(kProgressIndicator, 6), fullWidth, Fixed(36)},
      {kLogLabel, margin, below(kStatusLabel, 10), fullWidth, Fixed(22)},
      {u"ClearLogButton", column, [&] { return r.Top(kLogLabel) - 6; }, buttonWidth, Fixed(28)},
      {kLogTextArea, margin, below(kLogLabel, 4), [&] { return qint64(target.ContentWidth()) - 2 * kMargin; },
       [&] { return std::max<qint64>(qint64(target.ContentHeight()) - kMargin - r.Top(kLogTextArea), 80); }},
  };

  for (const Row& row : rows) {
    if (!target.HasControl(row.name)) return LayoutOutcome::kMissingControl;
    target.SetLeft(row.name, Narrow(row.left()));
    // Top is set before width and height because the heights of FilesList and LogTextArea read the
    // control's own Top back.
    target.SetTop(row.name, Narrow(row.top()));
    target.SetWidth(row.name, Narrow(row.width()));
    target.SetHeight(row.name, Narrow(row.height()));
    // Read back after all four settings, so the column follows the list's actual top even when the
    // control holds another value than it was given.
    if (row.name == kFilesList) buttonTop = r.Top(kFilesList);
  }
  return LayoutOutcome::kPlaced;
}

}  // namespace main_window
