/*
 * Wraps a QLabel as a plain-text control with two display modes. Without a line limit, QLabel
 * draws the text itself, and TextFits reports to the base class whether the text fits a given
 * font. With a limit, UpdateShownLines lays the text out into shownLines_, and eventFilter swaps
 * the label's own painting for PaintShownLines, which draws only those lines. Setters that change
 * the text, wrapping, size or limit call ApplyFont and then UpdateShownLines, so the cached lines
 * follow the current font and width.
 */
#include "platform/controls/label.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "platform/controls/text_alignment.h"

using namespace Qt::StringLiterals;

namespace platform {

Label::Label() : Control(new QLabel) {
  QLabel* label = LabelWidget();
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(false);
  label->installEventFilter(this);
}

QLabel* Label::LabelWidget() const {
  return static_cast<QLabel*>(Widget());
}

QString Label::Text() const {
  return LabelWidget()->text();
}
void Label::SetText(const QString& text) {
  LabelWidget()->setText(text);
  ApplyFont();
  UpdateShownLines();
}

// Negative limits become 0. Turning the limit off has to drop the cached lines and any tooltip
// here, because UpdateShownLines returns at once when the limit is 0.
void Label::SetLineLimit(int lines) {
  lineLimit_ = qMax(0, lines);
  ApplyFont();
  if (lineLimit_ == 0) {
    shownLines_.clear();
    LabelWidget()->setToolTip(QString());
  }
  UpdateShownLines();
}

void Label::UpdateShownLines() {
  if (lineLimit_ == 0) return;
  QLabel* label = LabelWidget();
  const QString text = label->text();
  // The width is at least 1, so layout and eliding get a positive width even before the label has
  // been given a size.
  const int width = qMax(1, label->contentsRect().width());
  QString laidOut = text;
  // CR LF, a lone CR and LF all become Unicode line separators, which QTextLayout breaks on within
  // one paragraph; "a\r\nb" becomes "a", separator, "b".
  laidOut.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(laidOut, label->font());
  QTextOption option(label->alignment());
  option.setWrapMode(label->wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  QList<int> starts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    starts << line.textStart();
  }
  layout.endLayout();
  // A closing entry at the text's end lets line i span starts[i] to starts[i+1]; three laid-out
  // lines give four entries.
  starts << laidOut.size();

  const bool elided = starts.size() - 1 > lineLimit_;
  const int kept = elided ? lineLimit_ - 1 : static_cast<int>(starts.size()) - 1;
  shownLines_.clear();
  for (int i = 0; i < kept; ++i) {
    // Trailing spaces and the separator that ended the line are chopped, so measured widths and
    // alignment ignore them.
    QString line = laidOut.mid(starts[i], starts[i + 1] - starts[i]);
    while (!line.isEmpty() && (line.back().isSpace() || line.back() == QChar::LineSeparator)) line.chop(1);
    shownLines_ << line;
  }
  if (elided) {
    // The remaining lines are joined with spaces into one run, which is then elided at its right
    // end.
    const QString rest = laidOut.mid(starts[kept]).replace(QChar::LineSeparator, u' ');
    shownLines_ << QFontMetrics(label->font()).elidedText(rest, Qt::ElideRight, width);
  }
  // The full original text becomes the tooltip only when something was cut off.
  label->setToolTip(elided ? text : QString());
  label->update();
}

void Label::PaintShownLines() {
  QLabel* label = LabelWidget();
  QPainter painter(label);
  painter.setFont(label->font());
  painter.setPen(label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                        label->foregroundRole()));
  const QRectF area = label->contentsRect();
  const QFontMetricsF metrics(label->font());
  const qsizetype count = shownLines_.size();
  // Lines that need more height than the label has are drawn closer together.
  const qreal scale = count == 0 ? 1.0 : qMin<qreal>(1.0, area.height() / (count * metrics.lineSpacing()));
  const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
  for (qsizetype i = 0; i < count; ++i) {
    const qreal lineWidth = metrics.horizontalAdvance(shownLines_[i]);
    qreal x = area.left();
    // Each line is placed by its own advance; left alignment leaves x at the area's left edge.
    if (horizontal.testFlag(Qt::AlignHCenter)) x += (area.width() - lineWidth) / 2;
    if (horizontal.testFlag(Qt::AlignRight)) x += area.width() - lineWidth;
    // Two lines with a spacing of 20 in an area 30 high give a scale of 0.75, so the baselines sit
    // at ascent*0.75 and (20+ascent)*0.75 below the top.
    const qreal baseline = area.top() + (i * metrics.lineSpacing() + metrics.ascent()) * scale;
    painter.drawText(QPointF(x, baseline), shownLines_[i]);
  }
}

void Label::SizeChanged() {
  ApplyFont();
  UpdateShownLines();
}

bool Label::TextFits(const QFont& font) const {
  // Under a line limit the text always counts as fitting, so the design font is kept and overflow
  // is handled by eliding instead.
  if (lineLimit_ > 0) return true;
  const QLabel* label = LabelWidget();
  const QRect area = label->contentsRect();
  // Empty text, or an area with no width or height, also counts as fitting.
  if (label->text().isEmpty() || area.width() <= 0 || area.height() <= 0) return true;
  const QFontMetrics metrics(font);
  if (!label->wordWrap()) {
    // Without wrapping, only the width matters; the 2^20 box is large enough that the measured
    // width is the text's natural width.
    return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, label->text()).width() <= area.width();
  }
  // With wrapping, the text is wrapped at the area's width and must fit in both height and width.
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20), Qt::TextWordWrap, label->text());
  return needed.height() <= area.height() && needed.width() <= area.width();
}

bool Label::MultiLine() const {
  return LabelWidget()->wordWrap();
}
void Label::SetMultiLine(bool multiLine) {
  LabelWidget()->setWordWrap(multiLine);
  ApplyFont();
  UpdateShownLines();
}

void Label::SetSelectable(bool selectable) {
  selectable_ = selectable;
  LabelWidget()->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::SetTextAlignment(qint64 alignment) {
  alignment_ = alignment;
  // Only the horizontal part comes from the design value; the text always sits at the top.
  LabelWidget()->setAlignment(HorizontalAlignment(alignment) | Qt::AlignTop);
  UpdateShownLines();
}

void Label::SetTextColor(const ColorGroup& color) {
  textColor_ = color;
  SetPaletteColor(LabelWidget(), QPalette::WindowText, color);
  SetPaletteColor(LabelWidget(), QPalette::Text, color);
}

bool Label::eventFilter(QObject* watched, QEvent* event) {
  // Under a limit, the paint event is consumed after drawing the shown lines, so QLabel never
  // paints the full text; a font change re-lays the lines for the new metrics.
  if (watched == Widget() && lineLimit_ > 0) {
    if (event->type() == QEvent::Paint) {
      PaintShownLines();
      return true;
    }
    if (event->type() == QEvent::FontChange) UpdateShownLines();
  }
  // Mouse presses are reported in both modes, and the event still passes on to Control.
  if (watched == Widget() && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    RunEventHandler("MouseDown", [&] { emit MouseDown(at.x(), at.y()); });
  }
  return Control::eventFilter(watched, event);
}

const PropertyTable& Label::DesignProperties() const {
  using T = PropertyType;
  // The table is built once, on the first call, and shared by every Label; the font properties
  // follow the label's own.
  static const PropertyTable table("Label", &Control::ControlTable(), [] {
    std::vector<Property> p = {
        MakeProperty<Label>("Text", T::Text, [](Label& c, const PropertyValue& v) { c.SetText(AsText(v)); }),
        MakeProperty<Label>("MultiLine", T::Boolean,
                            [](Label& c, const PropertyValue& v) { c.SetMultiLine(AsBoolean(v)); }),
        MakeProperty<Label>("Selectable", T::Boolean,
                            [](Label& c, const PropertyValue& v) { c.SetSelectable(AsBoolean(v)); }),
        MakeProperty<Label>("TextAlignment", T::Enumeration,
                            [](Label& c, const PropertyValue& v) { c.SetTextAlignment(AsInteger(v)); }),
    };
    for (Property& font : Control::FontProperties()) p.push_back(std::move(font));
    return p;
  }());
  return table;
}

}  // namespace platform
