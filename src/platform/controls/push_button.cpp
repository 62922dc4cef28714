/*
 * Wraps a QPushButton as a control with a caption, a default flag and design properties; clicks
 * raise Pressed through the control's event-handler runner. The caption is kept unescaped for
 * reading back and for fitting, while the button shows an escaped copy.
 */
#include "platform/controls/push_button.h"

namespace platform {

// Doubling every ampersand makes Qt show it literally instead of reading it as a mnemonic marker;
// "Save & Exit" becomes "Save && Exit".
QString EscapeMnemonic(const QString& caption) {
  QString text = caption;
  return text.replace(u'&', QStringLiteral("&&"));
}

PushButton::PushButton() : Control(new QPushButton) {
  // With auto-default off, the button becomes the default only through SetDefault, not by taking
  // focus.
  Button()->setAutoDefault(false);
  QObject::connect(Button(), &QPushButton::clicked, this,
                   [this] { RunEventHandler("Pressed", [this] { emit Pressed(); }); });
}

QPushButton* PushButton::Button() const {
  return static_cast<QPushButton*>(Widget());
}

void PushButton::SetCaption(const QString& caption) {
  caption_ = caption;
  Button()->setText(EscapeMnemonic(caption));
  // ApplyFont runs after the text changes, so fitting is judged against the new caption.
  ApplyFont();
}

// Fitting measures the raw caption, not the escaped text, against the control's width.
bool PushButton::TextFits(const QFont& font) const { return CaptionFits(font, caption_, Width()); }

void PushButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  Button()->setDefault(isDefault);
}

const PropertyTable& PushButton::DesignProperties() const {
  using T = PropertyType;
  static const PropertyTable table("PushButton", &Control::ControlTable(), [] {
    std::vector<Property> p = {
        MakeProperty<PushButton>("Caption", T::Text,
                                 [](PushButton& c, const PropertyValue& v) { c.SetCaption(AsText(v)); }),
        MakeProperty<PushButton>("Default", T::Boolean,
                                 [](PushButton& c, const PropertyValue& v) { c.SetDefault(AsBoolean(v)); }),
        MakeProperty<PushButton>("Cancel", T::Boolean,
                                 [](PushButton& c, const PropertyValue& v) { c.SetCancel(AsBoolean(v)); }),
        InertProperty("MacButtonStyle", T::Enumeration),
    };
    for (Property& font : Control::FontProperties()) p.push_back(std::move(font));
    return p;
  }());
  return table;
}

}  // namespace platform
