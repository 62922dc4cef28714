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
}

bool Label::MultiLine() const {
  return LabelWidget()->wordWrap();
}
void Label::SetMultiLine(bool multiLine) {
  LabelWidget()->setWordWrap(multiLine);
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
