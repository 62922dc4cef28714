/*
 * Wraps a QPlainTextEdit as a design control. Text, read-only state, border and selection are read
 * back from the editor itself. Tab, scroll bar, alignment and colour settings are kept in fields
 * as well, so their getters return what the design set. Selection positions are clamped to the
 * document before the editor's cursor is replaced, and the design property table routes each named
 * property to its setter.
 */
#include "platform/controls/text_area.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/controls/text_alignment.h"
#include "platform/controls/text_control.h"

namespace platform {

// The first editor settings match the field defaults: Tab moves focus because allowTabs_ starts
// false, and wrapping at the widget width goes with the horizontal bar being off. TextChanged is
// emitted through RunEventHandler for every textChanged, including changes made by SetText and
// AppendText.
TextArea::TextArea() : Control(new QPlainTextEdit) {
  QPlainTextEdit* editor = Editor();
  editor->setTabChangesFocus(true);
  editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QObject::connect(editor, &QPlainTextEdit::textChanged, this,
                   [this] { RunEventHandler("TextChanged", [this] { emit TextChanged(); }); });
}

// The cast holds because the constructor hands Control a QPlainTextEdit as its widget.
QPlainTextEdit* TextArea::Editor() const {
  return static_cast<QPlainTextEdit*>(Widget());
}

QString TextArea::Text() const {
  return Editor()->toPlainText();
}
void TextArea::SetText(const QString& text) {
  Editor()->setPlainText(text);
}

void TextArea::AppendText(const QString& text) {
  // A separate cursor on the document inserts at the end without touching the editor's own cursor;
  // MoveCaretToEnd then moves the visible caret there.
  QTextCursor cursor(Editor()->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
  MoveCaretToEnd();
}

bool TextArea::ReadOnly() const {
  return Editor()->isReadOnly();
}
void TextArea::SetReadOnly(bool readOnly) {
  Editor()->setReadOnly(readOnly);
  // A read-only text stays in the Tab order and can be selected and copied from the keyboard.
  if (readOnly) Editor()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextArea::SetAllowTabs(bool allow) {
  allowTabs_ = allow;
  // When tabs are allowed, Tab types a tab character instead of moving focus.
  Editor()->setTabChangesFocus(!allow);
}

void TextArea::SetHasVerticalScrollbar(bool has) {
  verticalScrollbar_ = has;
  Editor()->setVerticalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void TextArea::SetHasHorizontalScrollbar(bool has) {
  horizontalScrollbar_ = has;
  // Without a horizontal scroll bar long lines wrap at the area's width.
  Editor()->setHorizontalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // With the bar on, NoWrap keeps each line whole so the bar has something to scroll.
  Editor()->setLineWrapMode(has ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

bool TextArea::HasBorder() const {
  // The border is read back from the frame shape, so it has no field of its own.
  return Editor()->frameShape() != QFrame::NoFrame;
}
void TextArea::SetHasBorder(bool border) {
  Editor()->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextArea::SetTextAlignment(qint64 alignment) {
  alignment_ = alignment;
  // Copying the current default option keeps its other settings, such as wrapping, and changes
  // only the alignment.
  QTextOption option = Editor()->document()->defaultTextOption();
  option.setAlignment(HorizontalAlignment(alignment));
  Editor()->document()->setDefaultTextOption(option);
}

qint64 TextArea::SelectionStart() const {
  return Editor()->textCursor().selectionStart();
}

qint64 TextArea::SelectionLength() const {
  const QTextCursor cursor = Editor()->textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void TextArea::SetSelectionStart(qint64 start) {
  // characterCount() includes the final paragraph separator, so the last caret position is one
  // less. For "abc" the count is 4 and end is 3, so a start of 10 becomes 3 and -5 becomes 0.
  // Moving without KeepAnchor drops any selection.
  const qint64 end = Editor()->document()->characterCount() - 1;
  QTextCursor cursor = Editor()->textCursor();
  cursor.setPosition(static_cast<int>(std::clamp<qint64>(start, 0, end)));
  Editor()->setTextCursor(cursor);
}

void TextArea::SetSelectionLength(qint64 length) {
  const qint64 end = Editor()->document()->characterCount() - 1;
  QTextCursor cursor = Editor()->textCursor();
  // The selection is rebuilt from its start: a negative length counts as 0 and the end is clamped
  // to the text. For "hello" (end 5) with the start at 2, a length of 10 gives position 5 and
  // selects 3 characters.
  const qint64 anchor = cursor.selectionStart();
  cursor.setPosition(static_cast<int>(anchor));
  cursor.setPosition(static_cast<int>(std::clamp<qint64>(anchor + std::max<qint64>(0, length), anchor, end)),
                     QTextCursor::KeepAnchor);
  Editor()->setTextCursor(cursor);
}

void TextArea::MoveCaretToEnd() {
  QTextCursor cursor = Editor()->textCursor();
  cursor.movePosition(QTextCursor::End);
  Editor()->setTextCursor(cursor);
  Editor()->ensureCursorVisible();
}

void TextArea::SetBackgroundColor(const ColorGroup& color) {
  backgroundColor_ = color;
  // QPalette::Base is the editing background role; the ColorGroup is also stored so
  // BackgroundColor() returns it.
  SetPaletteColor(Editor(), QPalette::Base, color);
}

void TextArea::SetTextColor(const ColorGroup& color) {
  textColor_ = color;
  SetPaletteColor(Editor(), QPalette::Text, color);
}

const PropertyTable& TextArea::DesignProperties() const {
  using T = PropertyType;
  // Built once on first call and shared by all text areas, under the text-control table. The inert
  // entries carry a name and type but no setter, and the font properties are moved in after the
  // area's own.
  static const PropertyTable table("TextArea", &TextControlTable(), [] {
    std::vector<Property> p = {
        MakeProperty<TextArea>("Text", T::Text,
                               [](TextArea& c, const PropertyValue& v) { c.SetText(AsText(v)); }),
        MakeProperty<TextArea>("ReadOnly", T::Boolean,
                               [](TextArea& c, const PropertyValue& v) { c.SetReadOnly(AsBoolean(v)); }),
        MakeProperty<TextArea>("MultiLine", T::Boolean,
                               [](TextArea& c, const PropertyValue& v) { c.SetMultiLine(AsBoolean(v)); }),
        MakeProperty<TextArea>("AllowTabs", T::Boolean,
                               [](TextArea& c, const PropertyValue& v) { c.SetAllowTabs(AsBoolean(v)); }),
        MakeProperty<TextArea>(
            "HasVerticalScrollbar", T::Boolean,
            [](TextArea& c, const PropertyValue& v) { c.SetHasVerticalScrollbar(AsBoolean(v)); }),
        MakeProperty<TextArea>(
            "HasHorizontalScrollbar", T::Boolean,
            [](TextArea& c, const PropertyValue& v) { c.SetHasHorizontalScrollbar(AsBoolean(v)); }),
        MakeProperty<TextArea>("HasBorder", T::Boolean,
                               [](TextArea& c, const PropertyValue& v) { c.SetHasBorder(AsBoolean(v)); }),
        MakeProperty<TextArea>("TextAlignment", T::Enumeration,
                               [](TextArea& c, const PropertyValue& v) { c.SetTextAlignment(AsInteger(v)); }),
        InertProperty("HideSelection", T::Boolean),
        InertProperty("LineHeight", T::Double),
        InertProperty("LineSpacing", T::Double),
        InertProperty("AllowStyledText", T::Boolean),
        InertProperty("MaximumCharactersAllowed", T::Integer),
        InertProperty("UnicodeMode", T::Enumeration),
    };
    for (Property& font : Control::FontProperties()) p.push_back(std::move(font));
    return p;
  }());
  return table;
}

}  // namespace platform
