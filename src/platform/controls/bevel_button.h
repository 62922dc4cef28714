#pragma once

#include <QPushButton>

#include "platform/controls/color_group.h"
#include "platform/controls/control.h"

namespace platform {

// A button with a background colour of its own. Value is its pressed-in state, kept by the
// button when its style toggles or sticks (ButtonStyle 1 or 2).
class BevelButton final : public Control {
  Q_OBJECT

 public:
  BevelButton();

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  bool Value() const;
  void SetValue(bool value);
  qint64 ButtonStyle() const { return buttonStyle_; }
  void SetButtonStyle(qint64 style);
  bool HasBackgroundColor() const { return hasBackgroundColor_; }
  void SetHasBackgroundColor(bool has);
  ColorGroup BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const ColorGroup& color);
  ColorGroup TextColor() const { return textColor_; }
  void SetTextColor(const ColorGroup& color);
  bool AllowFocus() const { return allowFocus_; }
  void SetAllowFocus(bool allow);

  QPushButton* Button() const;
  const PropertyTable& DesignProperties() const override;

 signals:
  void Pressed();

 protected:
  bool TextFits(const QFont& font) const override;

 private:
  void ApplyColors();

  QString caption_;
  bool value_ = false;
  qint64 buttonStyle_ = 0;
  bool hasBackgroundColor_ = false;
  bool allowFocus_ = true;
  ColorGroup backgroundColor_ = ColorGroup::FromRGB(0xFFFFFF);
  ColorGroup textColor_;
};

}  // namespace platform
