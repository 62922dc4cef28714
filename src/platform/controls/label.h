#pragma once

#include <QLabel>

#include "platform/controls/color_group.h"
#include "platform/controls/control.h"

namespace platform {

// A static text. The text is shown as plain text, on several lines only when MultiLine is set.
class Label final : public Control {
  Q_OBJECT

 public:
  Label();

  QString Text() const;
  void SetText(const QString& text);
  bool MultiLine() const;
  void SetMultiLine(bool multiLine);
  bool Selectable() const { return selectable_; }
  void SetSelectable(bool selectable);
  // 0 default (left), 1 left, 2 centre, 3 right.
  qint64 TextAlignment() const { return alignment_; }
  void SetTextAlignment(qint64 alignment);
  ColorGroup TextColor() const { return textColor_; }
  void SetTextColor(const ColorGroup& color);

  QLabel* LabelWidget() const;
  const PropertyTable& DesignProperties() const override;

 signals:
  // A mouse button went down over the label, at x, y in the label's coordinates.
  void MouseDown(int x, int y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool TextFits(const QFont& font) const override;

 private:
  qint64 alignment_ = 0;
  bool selectable_ = false;
  ColorGroup textColor_;
};

}  // namespace platform
