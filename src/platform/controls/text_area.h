#pragma once

#include <QPlainTextEdit>

#include "platform/controls/color_group.h"
#include "platform/controls/control.h"

namespace platform {

// A multi-line plain-text area with colours of its own. Positions (SelectionStart) count the
// characters of Text(). TextChanged is raised on every change of the text, typed or set by code.
class TextArea final : public Control {
  Q_OBJECT

 public:
  TextArea();

  QString Text() const;
  void SetText(const QString& text);
  // Adds text at the end, leaves the caret after it with nothing selected and scrolls to it.
  void AppendText(const QString& text);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool multiLine) { multiLine_ = multiLine; }
  bool AllowTabs() const { return allowTabs_; }
  void SetAllowTabs(bool allow);
  bool HasVerticalScrollbar() const { return verticalScrollbar_; }
  void SetHasVerticalScrollbar(bool has);
  bool HasHorizontalScrollbar() const { return horizontalScrollbar_; }
  void SetHasHorizontalScrollbar(bool has);
  bool HasBorder() const;
  void SetHasBorder(bool border);
  qint64 TextAlignment() const { return alignment_; }
  void SetTextAlignment(qint64 alignment);

  qint64 SelectionStart() const;
  void SetSelectionStart(qint64 start);
  qint64 SelectionLength() const;
  void SetSelectionLength(qint64 length);
  // Caret after the last character, nothing selected, end of the text in view.
  void MoveCaretToEnd();

  ColorGroup BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const ColorGroup& color);
  ColorGroup TextColor() const { return textColor_; }
  void SetTextColor(const ColorGroup& color);

  QPlainTextEdit* Editor() const;
  const PropertyTable& DesignProperties() const override;

 signals:
  void TextChanged();

 private:
  bool multiLine_ = true;
  bool allowTabs_ = false;
  bool verticalScrollbar_ = true;
  bool horizontalScrollbar_ = false;
  qint64 alignment_ = 0;
  ColorGroup backgroundColor_ = ColorGroup::FromRGB(0xFFFFFF);
  ColorGroup textColor_;
};

}  // namespace platform
