/*
 * Wraps a QProgressBar and keeps indeterminate, maximum and value as separate fields. Each setter
 * stores its field and calls Apply, which rebuilds the bar's range and value from all three. The
 * constructor calls Apply once, so the bar starts with a maximum of 100 and a value of 0.
 */
#include "platform/controls/progress_bar.h"

#include <cmath>
#include <limits>

namespace platform {

ProgressBar::ProgressBar() : Control(new QProgressBar) {
  Bar()->setTextVisible(false);
  Apply();
}

QProgressBar* ProgressBar::Bar() const {
  return static_cast<QProgressBar*>(Widget());
}

void ProgressBar::SetIndeterminate(bool indeterminate) {
  indeterminate_ = indeterminate;
  Apply();
}

void ProgressBar::SetMaximumValue(qint64 maximum) {
  maximum_ = maximum;
  Apply();
}

void ProgressBar::SetValue(double value) {
  value_ = value;
  Apply();
}

void ProgressBar::Apply() {
  QProgressBar* bar = Bar();
  if (indeterminate_) {
    bar->setRange(0, 0);  // Qt's busy display
    return;
  }
  constexpr qint64 kIntMax = std::numeric_limits<int>::max();
  // The 64-bit maximum is clamped to 0..INT_MAX because QProgressBar takes int; a negative maximum
  // gives the range 0..0, which Qt shows as busy.
  const int maximum = static_cast<int>(qBound<qint64>(0, maximum_, kIntMax));
  bar->setRange(0, maximum);
  // NaN and infinities become 0, and other values are clamped to the range and rounded half away
  // from zero; with a maximum of 100, 42.5 shows 43 and 150 shows 100.
  const double clamped = std::isfinite(value_) ? qBound(0.0, value_, static_cast<double>(maximum)) : 0.0;
  bar->setValue(static_cast<int>(std::lround(clamped)));
}

const PropertyTable& ProgressBar::DesignProperties() const {
  using T = PropertyType;
  static const PropertyTable table(
      "ProgressBar", &Control::ControlTable(),
      {
          MakeProperty<ProgressBar>(
              "Indeterminate", T::Boolean,
              [](ProgressBar& c, const PropertyValue& v) { c.SetIndeterminate(AsBoolean(v)); }),
          MakeProperty<ProgressBar>("Value", T::Double,
                                    [](ProgressBar& c, const PropertyValue& v) { c.SetValue(AsReal(v)); }),
          MakeProperty<ProgressBar>(
              "MaximumValue", T::Integer,
              [](ProgressBar& c, const PropertyValue& v) { c.SetMaximumValue(AsInteger(v)); }),
      });
  return table;
}

}  // namespace platform
