/*
 * Wraps a QLineEdit as a design control. Most properties are read and written straight through the
 * line edit, while the character limit, alignment and colours are also stored in fields so their
 * getters return the design's values. The property table maps each design name to one of these
 * setters.
 */
#include "platform/controls/text_field.h"

#include "platform/controls/text_alignment.h"
#include "platform/controls/text_control.h"

namespace platform {

TextField::TextField() : Control(new QLineEdit) {
  QLineEdit* edit = LineEdit();
  // QLineEdit::textChanged fires for typed text and for setText alike, so TextChanged is raised in
  // both cases through RunEventHandler.
  QObject::connect(edit, &QLineEdit::textChanged, this,
                   [this] { RunEventHandler("TextChanged", [this] { emit TextChanged(); }); });
}

QLineEdit* TextField::LineEdit() const {
  return static_cast<QLineEdit*>(Widget());
}

QString TextField::Text() const {
  return LineEdit()->text();
}
void TextField::SetText(const QString& text) {
  LineEdit()->setText(text);
}
QString TextField::Hint() const {
  return LineEdit()->placeholderText();
}
void TextField::SetHint(const QString& hint) {
  LineEdit()->setPlaceholderText(hint);
}
bool TextField::ReadOnly() const {
  return LineEdit()->isReadOnly();
}
void TextField::SetReadOnly(bool readOnly) {
  LineEdit()->setReadOnly(readOnly);
}
bool TextField::Password() const {
  return LineEdit()->echoMode() == QLineEdit::Password;
}
void TextField::SetPassword(bool password) {
  LineEdit()->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}
bool TextField::HasBorder() const {
  return LineEdit()->hasFrame();
}
void TextField::SetHasBorder(bool border) {
  LineEdit()->setFrame(border);
}

void TextField::SetMaximumCharactersAllowed(qint64 maximum) {
  maximumCharacters_ = maximum;
  // The stored value stays as given, while the editor gets a limit from 1 to 32767: 100 stays 100,
  // while 0, -3 and 50000 all become 32767. QLineEdit cuts existing text that is longer than a new
  // limit.
  constexpr qint64 kUnlimited = 32767;  // QLineEdit's own default
  LineEdit()->setMaxLength(maximum > 0 ? static_cast<int>(qMin(maximum, kUnlimited))
                                       : static_cast<int>(kUnlimited));
}

void TextField::SetTextAlignment(qint64 alignment) {
  alignment_ = alignment;
  // setAlignment replaces the whole alignment, so AlignVCenter is added back to keep the text
  // centred vertically.
  LineEdit()->setAlignment(HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

void TextField::SetBackgroundColor(const ColorGroup& color) {
  backgroundColor_ = color;
  SetPaletteColor(LineEdit(), QPalette::Base, color);
}

void TextField::SetTextColor(const ColorGroup& color) {
  textColor_ = color;
  SetPaletteColor(LineEdit(), QPalette::Text, color);
}

const PropertyTable& TextField::DesignProperties() const {
  using T = PropertyType;
  // Built once and shared by all fields, under the text-control table; AllowTabs has a name and
  // type but no setter, and the font properties follow the field's own.
  static const PropertyTable table("TextField", &TextControlTable(), [] {
    std::vector<Property> p = {
        MakeProperty<TextField>("Text", T::Text,
                                [](TextField& c, const PropertyValue& v) { c.SetText(AsText(v)); }),
        MakeProperty<TextField>("Hint", T::Text,
                                [](TextField& c, const PropertyValue& v) { c.SetHint(AsText(v)); }),
        MakeProperty<TextField>("ReadOnly", T::Boolean,
                                [](TextField& c, const PropertyValue& v) { c.SetReadOnly(AsBoolean(v)); }),
        MakeProperty<TextField>("Password", T::Boolean,
                                [](TextField& c, const PropertyValue& v) { c.SetPassword(AsBoolean(v)); }),
        MakeProperty<TextField>("HasBorder", T::Boolean,
                                [](TextField& c, const PropertyValue& v) { c.SetHasBorder(AsBoolean(v)); }),
        MakeProperty<TextField>(
            "MaximumCharactersAllowed", T::Integer,
            [](TextField& c, const PropertyValue& v) { c.SetMaximumCharactersAllowed(AsInteger(v)); }),
        MakeProperty<TextField>(
            "TextAlignment", T::Enumeration,
            [](TextField& c, const PropertyValue& v) { c.SetTextAlignment(AsInteger(v)); }),
        InertProperty("AllowTabs", T::Boolean),
    };
    for (Property& font : Control::FontProperties()) p.push_back(std::move(font));
    return p;
  }());
  return table;
}

}  // namespace platform
