#pragma once

#include <QProgressBar>

#include "platform/controls/control.h"

namespace platform {

// A progress bar. Indeterminate, MaximumValue and Value are kept apart, so setting the maximum
// or the value while indeterminate leaves the bar indeterminate.
class ProgressBar final : public Control {
  Q_OBJECT

 public:
  ProgressBar();

  bool Indeterminate() const { return indeterminate_; }
  void SetIndeterminate(bool indeterminate);
  qint64 MaximumValue() const { return maximum_; }
  void SetMaximumValue(qint64 maximum);
  double Value() const { return value_; }
  void SetValue(double value);

  QProgressBar* Bar() const;
  const PropertyTable& DesignProperties() const override;

 private:
  void Apply();

  bool indeterminate_ = false;
  qint64 maximum_ = 100;
  double value_ = 0.0;
};

}  // namespace platform
