#pragma once

#include <QLabel>
#include <QStringList>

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
  // With a limit, the text keeps the design font whatever its length: it wraps at the label's
  // width onto at most that many lines, squeezed together when the height holds fewer, the last
  // line elided at its end, and the whole text becomes the tooltip. 0 keeps the fit rule.
  int LineLimit() const { return lineLimit_; }
  void SetLineLimit(int lines);
  // The lines drawn under a line limit.
  QStringList ShownLines() const { return shownLines_; }

  QLabel* LabelWidget() const;
  const PropertyTable& DesignProperties() const override;

 signals:
  // A mouse button went down over the label, at x, y in the label's coordinates.
  void MouseDown(int x, int y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool TextFits(const QFont& font) const override;
  void SizeChanged() override;

 private:
  void UpdateShownLines();
  void PaintShownLines();

  qint64 alignment_ = 0;
  int lineLimit_ = 0;
  QStringList shownLines_;
  bool selectable_ = false;
  ColorGroup textColor_;
};

}  // namespace platform
