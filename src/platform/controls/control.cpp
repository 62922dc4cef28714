/*
 * Implements the base control over one widget held through a QPointer. It clamps design
 * coordinates and sizes to Qt's widget range and refits the font when the size changes. It also
 * builds the property tables through which the design loader sets values by name. Geometry setters
 * go through Resize, which calls the virtual SizeChanged only on a real change. The default
 * SizeChanged calls ApplyFont, which shrinks the font until the kind's TextFits accepts it.
 * Visibility and focus are kept in fields as well, so they can be reapplied once the widget gets a
 * parent or its focus policy changes.
 */
#include "platform/controls/control.h"

#include <QFontMetrics>
#include <QtGlobal>

#include <limits>

#include "platform/core/debug_output.h"

namespace platform {
namespace {

// Clamps Left and Top to plus or minus QWIDGETSIZE_MAX, so a 64-bit design value cannot overflow
// int.
int ToCoordinate(qint64 value) {
  constexpr qint64 kLimit = QWIDGETSIZE_MAX;
  return static_cast<int>(qBound(-kLimit, value, kLimit));
}

// Clamps width and height to 0 through QWIDGETSIZE_MAX; a negative width becomes 0.
int ToExtent(qint64 value) {
  return static_cast<int>(qBound<qint64>(0, value, qint64{QWIDGETSIZE_MAX}));
}

}  // namespace

// Writes, for example, "Pressed error: <message>"; a null error stands for an exception not
// derived from std::exception.
void ReportEventException(const char* event, const std::exception* error) {
  DebugLog(QString::fromUtf8(event) + QStringLiteral(" error: ") +
           (error != nullptr ? QString::fromUtf8(error->what()) : QStringLiteral("unknown exception")));
}

Control::Control(QWidget* widget) : widget_(widget) {
  // Remembers the widget kind's own focus policy, so SetTakesFocus(true) can restore it after
  // NoFocus.
  kindFocusPolicy_ = widget->focusPolicy();
}

// The QPointer reads null once the parent has deleted the widget, and deleting null does nothing,
// so the widget is never deleted twice.
Control::~Control() {
  // The widget may already be gone with its parent; otherwise it goes with the control.
  delete widget_.data();
}

void Control::SetName(const QString& name) {
  name_ = name;
  widget_->setObjectName(name);
}

// Each setter keeps the other coordinate as the widget holds it, so setting Left then Top gives
// the same position as setting both.
void Control::SetLeft(qint64 left) {
  widget_->move(ToCoordinate(left), widget_->y());
}
void Control::SetTop(qint64 top) {
  widget_->move(widget_->x(), ToCoordinate(top));
}
void Control::SetWidth(qint64 width) { Resize(QSize(ToExtent(width), widget_->height())); }

void Control::SetHeight(qint64 height) { Resize(QSize(widget_->width(), ToExtent(height))); }

// Moves first; Resize then refits the font only if the size really differs.
void Control::SetBounds(qint64 left, qint64 top, qint64 width, qint64 height) {
  widget_->move(ToCoordinate(left), ToCoordinate(top));
  Resize(QSize(ToExtent(width), ToExtent(height)));
}

void Control::Resize(const QSize& size) {
  // Skipping an unchanged size avoids refitting the font for every repeated design value.
  if (widget_->size() == size) return;
  widget_->resize(size);
  // Whether the text fits depends on the size.
  SizeChanged();
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  widget_->setEnabled(enabled);
}

void Control::SetVisible(bool visible) {
  // visible_ is kept even while the widget has no parent, and AttachTo applies it later.
  visible_ = visible;
  // A widget without a parent would show as a window of its own.
  if (widget_->parentWidget() != nullptr) widget_->setVisible(visible);
}

void Control::SetAllowTabStop(bool allow) { allowTabStop_ = allow; }

void Control::SetTakesFocus(bool takes) {
  takesFocus_ = takes;
  ApplyFocusPolicy();
}

void Control::ApplyFocusPolicy() {
  // AllowTabStop is only stored: designs set it False everywhere, and on this platform every
  // control that takes the focus is reached by Tab, in TabIndex order.
  widget_->setFocusPolicy(takesFocus_ ? kindFocusPolicy_ : Qt::NoFocus);
}

void Control::SetFontName(const QString& name) {
  font_.name = name;
  ApplyFont();
}

void Control::SetFontSize(double size) {
  font_.size = size;
  ApplyFont();
}

void Control::SetFontUnit(int unit) {
  font_.unit = unit;
  ApplyFont();
}

void Control::SetBold(bool bold) {
  font_.bold = bold;
  ApplyFont();
}

void Control::SetItalic(bool italic) {
  font_.italic = italic;
  ApplyFont();
}

void Control::SetUnderline(bool underline) {
  font_.underline = underline;
  ApplyFont();
}

void Control::ApplyFont() {
  QFont font = ResolveFont(font_);
  // A font sized in pixels reports a pointSizeF of -1, so this flag chooses both the starting size
  // and the step.
  const bool inPoints = font.pointSizeF() > 0;
  const double full = inPoints ? font.pointSizeF() : font.pixelSize();
  // For example, a 12 pt font tries 11.5, 11.0 and so on, stopping at the first size that fits;
  // the loop ends once the size is 8.4 (70%) or less, so 8.0 is the smallest size tried.
  for (double size = full; size > full * 0.7 && !TextFits(font);) {
    size -= inPoints ? 0.5 : 1.0;
    if (inPoints) {
      font.setPointSizeF(size);
    } else {
      font.setPixelSize(qRound(size));
    }
  }
  widget_->setFont(font);
}

bool Control::TextFits(const QFont&) const {
  return true;
}

bool CaptionFits(const QFont& font, const QString& caption, int width) {
  // Room for the frame and a little padding on either side of the caption.
  constexpr int kPadding = 12;
  // An empty caption, or a control not yet given a width, counts as fitting, so nothing shrinks
  // before layout.
  return caption.isEmpty() || width <= 0 || QFontMetrics(font).horizontalAdvance(caption) + kPadding <= width;
}

void Control::AttachTo(QWidget* content) {
  // Reparenting hides a widget in Qt, so the stored visibility is applied again afterwards.
  widget_->setParent(content);
  widget_->setVisible(visible_);
}

const PropertyTable& Control::ControlTable() {
  using T = PropertyType;
  // What every control object declares.
  static const PropertyTable base(
      "Control", nullptr,
      {
          MakeProperty<Control>("Name", T::Text,
                                [](Control& c, const PropertyValue& v) { c.SetName(AsText(v)); }),
          MakeProperty<Control>("Index", T::Integer,
                                [](Control& c, const PropertyValue& v) { c.SetIndex(AsInteger(v)); }),
          InertProperty("_mIndex", T::Integer, true),
          InertProperty("_mInitialParent", T::Text, true),
          InertProperty("_mName", T::Text, true),
          InertProperty("_mPanelIndex", T::Integer, true),
      });
  // What every control on a window declares: position, anchors, focus and state.
  auto allowTabStop = [](Control& c, const PropertyValue& v) { c.SetAllowTabStop(AsBoolean(v)); };
  // Both tables are built once; the lambda takes allowTabStop by reference and uses it only during
  // that first build, where TabStop and AllowTabStop share one setter.
  static const PropertyTable table("RectControl", &base, [&] {
    std::vector<Property> p = {
        MakeProperty<Control>("Left", T::Integer,
                              [](Control& c, const PropertyValue& v) { c.SetLeft(AsInteger(v)); }),
        MakeProperty<Control>("Top", T::Integer,
                              [](Control& c, const PropertyValue& v) { c.SetTop(AsInteger(v)); }),
        MakeProperty<Control>("Width", T::Integer,
                              [](Control& c, const PropertyValue& v) { c.SetWidth(AsInteger(v)); }),
        MakeProperty<Control>("Height", T::Integer,
                              [](Control& c, const PropertyValue& v) { c.SetHeight(AsInteger(v)); }),
        InertProperty("LockLeft", T::Boolean),
        InertProperty("LockTop", T::Boolean),
        InertProperty("LockRight", T::Boolean),
        InertProperty("LockBottom", T::Boolean),
        MakeProperty<Control>("TabIndex", T::Integer,
                              [](Control& c, const PropertyValue& v) { c.SetTabIndex(AsInteger(v)); }),
        MakeProperty<Control>("AllowTabStop", T::Boolean, allowTabStop),
        MakeProperty<Control>("TabStop", T::Boolean, allowTabStop),
        MakeProperty<Control>("Enabled", T::Boolean,
                              [](Control& c, const PropertyValue& v) { c.SetEnabled(AsBoolean(v)); }),
        MakeProperty<Control>("Visible", T::Boolean,
                              [](Control& c, const PropertyValue& v) { c.SetVisible(AsBoolean(v)); }),
        MakeProperty<Control>("Tooltip", T::Text,
                              [](Control& c, const PropertyValue& v) { c.SetTooltip(AsText(v)); }),
        InertProperty("Transparent", T::Boolean),
        InertProperty("AllowAutoDeactivate", T::Boolean),
        InertProperty("PanelIndex", T::Integer),
        InertProperty("TabPanelIndex", T::Integer, true),
        InertProperty("InitialParent", T::Text, true),
    };
    for (Property& property : p) {
      // TabStop is still accepted, but its preferredName points to AllowTabStop.
      if (property.name == "TabStop") property.preferredName = "AllowTabStop";
    }
    return p;
  }());
  return table;
}

std::vector<Property> Control::FontProperties() {
  using T = PropertyType;
  // A fresh vector on each call lets each kind move the entries into its own table.
  return {
      MakeProperty<Control>("Bold", T::Boolean,
                            [](Control& c, const PropertyValue& v) { c.SetBold(AsBoolean(v)); }),
      MakeProperty<Control>("Italic", T::Boolean,
                            [](Control& c, const PropertyValue& v) { c.SetItalic(AsBoolean(v)); }),
      MakeProperty<Control>("Underline", T::Boolean,
                            [](Control& c, const PropertyValue& v) { c.SetUnderline(AsBoolean(v)); }),
      MakeProperty<Control>("FontName", T::Text,
                            [](Control& c, const PropertyValue& v) { c.SetFontName(AsText(v)); }),
      MakeProperty<Control>("FontSize", T::Single,
                            [](Control& c, const PropertyValue& v) { c.SetFontSize(AsReal(v)); }),
      MakeProperty<Control>(
          "FontUnit", T::ByteEnumeration,
          [](Control& c, const PropertyValue& v) { c.SetFontUnit(static_cast<int>(AsInteger(v))); }),
  };
}

const PropertyTable& Control::DesignProperties() const {
  // Kinds without properties of their own use the shared table.
  return ControlTable();
}

}  // namespace platform
