#include "platform/controls/label.h"

#include <QMouseEvent>

#include "platform/controls/text_alignment.h"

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
}

bool Label::TextFits(const QFont& font) const {
  const QLabel* label = LabelWidget();
  const QRect area = label->contentsRect();
  if (label->text().isEmpty() || area.width() <= 0 || area.height() <= 0) return true;
  const QFontMetrics metrics(font);
  if (!label->wordWrap()) {
    return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, label->text()).width() <= area.width();
  }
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
}

void Label::SetSelectable(bool selectable) {
  selectable_ = selectable;
  LabelWidget()->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

void Label::SetTextAlignment(qint64 alignment) {
  alignment_ = alignment;
  LabelWidget()->setAlignment(HorizontalAlignment(alignment) | Qt::AlignTop);
}

void Label::SetTextColor(const ColorGroup& color) {
  textColor_ = color;
  SetPaletteColor(LabelWidget(), QPalette::WindowText, color);
  SetPaletteColor(LabelWidget(), QPalette::Text, color);
}

bool Label::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Widget() && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    RunEventHandler("MouseDown", [&] { emit MouseDown(at.x(), at.y()); });
  }
  return Control::eventFilter(watched, event);
}

const PropertyTable& Label::DesignProperties() const {
  using T = PropertyType;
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
