/*
 * Declares the single-line field. Its text, hint, read-only, password and border getters read the
 * wrapped QLineEdit, while the character limit, alignment and colours are kept in fields.
 */
#pragma once

#include <QLineEdit>

#include "platform/controls/color_group.h"
#include "platform/controls/control.h"

namespace platform {

// A single-line text field. TextChanged is raised on every change of the text, typed or set by
// code.
class TextField final : public Control {
  Q_OBJECT

 public:
  TextField();

  QString Text() const;
  void SetText(const QString& text);
  QString Hint() const;
  void SetHint(const QString& hint);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  bool Password() const;
  void SetPassword(bool password);
  bool HasBorder() const;
  void SetHasBorder(bool border);
  // 0 means no limit.
  qint64 MaximumCharactersAllowed() const { return maximumCharacters_; }
  // A value below 1 also removes the limit, and the editor's own limit never goes above 32767.
  void SetMaximumCharactersAllowed(qint64 maximum);
  qint64 TextAlignment() const { return alignment_; }
  void SetTextAlignment(qint64 alignment);
  ColorGroup BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const ColorGroup& color);
  ColorGroup TextColor() const { return textColor_; }
  void SetTextColor(const ColorGroup& color);

  // The widget the constructor handed to Control.
  QLineEdit* LineEdit() const;
  const PropertyTable& DesignProperties() const override;

 signals:
  void TextChanged();

 private:
  qint64 maximumCharacters_ = 0;
  qint64 alignment_ = 0;
  // White until the design sets a colour; textColor_ starts as a default ColorGroup.
  ColorGroup backgroundColor_ = ColorGroup::FromRGB(0xFFFFFF);
  ColorGroup textColor_;
};

}  // namespace platform
