/*
 * Wraps a QPushButton as a design control. Its Value follows the checked state when the button is
 * checkable. Its colours come from a palette and, when a background colour is set, from a style
 * sheet. Setters store the design value first and then push it to the widget. The stored fields
 * stay the source for later re-application: SetButtonStyle reapplies value_, and ApplyColors
 * rebuilds everything from the fields. DesignProperties gives the loader a static table chained to
 * Control's table.
 */
#include "platform/controls/bevel_button.h"

#include "platform/controls/push_button.h"

namespace platform {

// Auto-default is off, so the button does not become a dialog's default on focus. The click
// handler updates value_ before Pressed is emitted, so handlers read the new state.
// RunEventHandler keeps any exception from reaching Qt's event loop.
BevelButton::BevelButton() : Control(new QPushButton) {
  Button()->setAutoDefault(false);
  QObject::connect(Button(), &QPushButton::clicked, this, [this] {
    // A plain push button always reads False after a click.
    value_ = Button()->isCheckable() && Button()->isChecked();
    RunEventHandler("Pressed", [this] { emit Pressed(); });
  });
  ApplyColors();
}

QPushButton* BevelButton::Button() const {
  return static_cast<QPushButton*>(Widget());
}

void BevelButton::SetCaption(const QString& caption) {
  caption_ = caption;
  // The widget shows the escaped caption, while caption_ keeps the raw text that TextFits
  // measures; ApplyFont then refits for the new text.
  Button()->setText(EscapeMnemonic(caption));
  ApplyFont();
}

bool BevelButton::TextFits(const QFont& font) const { return CaptionFits(font, caption_, Width()); }

bool BevelButton::Value() const {
  return value_;
}

void BevelButton::SetValue(bool value) {
  value_ = value;
  // On a non-checkable button only value_ changes; SetButtonStyle applies it later if the style
  // makes the button checkable.
  if (Button()->isCheckable()) Button()->setChecked(value);
}

void BevelButton::SetButtonStyle(qint64 style) {
  buttonStyle_ = style;
  // Styles 1 and 2 keep a pressed-in state; any other value gives a plain push button.
  const bool keepsState = style == 1 || style == 2;
  Button()->setCheckable(keepsState);
  if (keepsState) Button()->setChecked(value_);
}

void BevelButton::SetHasBackgroundColor(bool has) {
  hasBackgroundColor_ = has;
  ApplyColors();
}

void BevelButton::SetBackgroundColor(const ColorGroup& color) {
  backgroundColor_ = color;
  ApplyColors();
}

void BevelButton::SetTextColor(const ColorGroup& color) {
  textColor_ = color;
  ApplyColors();
}

void BevelButton::SetAllowFocus(bool allow) {
  allowFocus_ = allow;
  SetTakesFocus(allow);
}

void BevelButton::ApplyColors() {
  QPushButton* button = Button();
  // Starting from an empty palette keeps no colour from an earlier call; without a background
  // colour, the style sheet is cleared as well.
  button->setPalette(QPalette());
  SetPaletteColor(button, QPalette::ButtonText, textColor_);
  if (!hasBackgroundColor_) {
    button->setStyleSheet(QString());
    return;
  }
  SetPaletteColor(button, QPalette::Button, backgroundColor_);
  // Styles that draw native button faces ignore the palette but honour a style sheet.
  button->setStyleSheet(
      QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #808080; "
                     "border-radius: 3px; padding: 2px 6px; }"
                     "QPushButton:pressed, QPushButton:checked { border-style: inset; }")
          .arg(backgroundColor_.ToQColor().name(), textColor_.ToQColor().name()));
}

const PropertyTable& BevelButton::DesignProperties() const {
  using T = PropertyType;
  // The table is built once on the first call, and later calls return the same table.
  static const PropertyTable table("BevelButton", &Control::ControlTable(), [] {
    std::vector<Property> p = {
        MakeProperty<BevelButton>("Caption", T::Text,
                                  [](BevelButton& c, const PropertyValue& v) { c.SetCaption(AsText(v)); }),
        MakeProperty<BevelButton>("Value", T::Boolean,
                                  [](BevelButton& c, const PropertyValue& v) { c.SetValue(AsBoolean(v)); }),
        MakeProperty<BevelButton>(
            "ButtonStyle", T::Enumeration,
            [](BevelButton& c, const PropertyValue& v) { c.SetButtonStyle(AsInteger(v)); }),
        MakeProperty<BevelButton>(
            "HasBackgroundColor", T::Boolean,
            [](BevelButton& c, const PropertyValue& v) { c.SetHasBackgroundColor(AsBoolean(v)); }),
        MakeProperty<BevelButton>(
            "AllowFocus", T::Boolean,
            [](BevelButton& c, const PropertyValue& v) { c.SetAllowFocus(AsBoolean(v)); }),
        InertProperty("BevelStyle", T::Enumeration),
        InertProperty("CaptionAlignment", T::Enumeration),
        InertProperty("CaptionPosition", T::Enumeration),
        InertProperty("CaptionDelta", T::Integer),
        InertProperty("IconAlignment", T::Enumeration),
        InertProperty("IconDeltaX", T::Integer),
        InertProperty("IconDeltaY", T::Integer),
        InertProperty("MenuStyle", T::Enumeration),
    };
    // The shared font properties come after the kind's own.
    for (Property& font : Control::FontProperties()) p.push_back(std::move(font));
    return p;
  }());
  return table;
}

}  // namespace platform
