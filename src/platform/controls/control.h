#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <utility>

#include "platform/controls/font_choice.h"
#include "platform/controls/property_table.h"

namespace platform {

// Whether a button caption in the font fits a button of the width, with room for its frame.
bool CaptionFits(const QFont& font, const QString& caption, int width);

// Runs an event handler so that no exception crosses Qt's event loop: an escaping exception is
// written to the debugger output together with the event's name.
void ReportEventException(const char* event, const std::exception* error);
template <class F>
void RunEventHandler(const char* event, F&& handler) {
  try {
    std::forward<F>(handler)();
  } catch (const std::exception& e) {
    ReportEventException(event, &e);
  } catch (...) {
    ReportEventException(event, nullptr);
  }
}

// Base of every control kind: a thin object over one Qt widget. A window owns its controls;
// the widget becomes a child of the window's content area when the control is added to it and
// is placed absolutely by Left, Top, Width and Height.
class Control : public QObject, public DesignTarget {
  Q_OBJECT

 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  QWidget* Widget() const { return widget_; }

  QString Name() const { return name_; }
  void SetName(const QString& name);
  qint64 Index() const { return index_; }
  void SetIndex(qint64 index) { index_ = index; }

  int Left() const { return widget_->x(); }
  int Top() const { return widget_->y(); }
  int Width() const { return widget_->width(); }
  int Height() const { return widget_->height(); }
  void SetLeft(qint64 left);
  void SetTop(qint64 top);
  void SetWidth(qint64 width);
  void SetHeight(qint64 height);
  void SetBounds(qint64 left, qint64 top, qint64 width, qint64 height);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // The control's own visibility, also while its window is hidden.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  qint64 TabIndex() const { return tabIndex_; }
  void SetTabIndex(qint64 index) { tabIndex_ = index; }
  bool AllowTabStop() const { return allowTabStop_; }
  void SetAllowTabStop(bool allow);
  QString Tooltip() const { return widget_->toolTip(); }
  void SetTooltip(const QString& tip) { widget_->setToolTip(tip); }

  // Font of the kinds that carry one.
  const FontSettings& Font() const { return font_; }
  void SetFontName(const QString& name);
  void SetFontSize(double size);
  void SetFontUnit(int unit);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  void SetUnderline(bool underline);

  // Called by the window when it takes the control into its content area.
  void AttachTo(QWidget* content);

  const PropertyTable& DesignProperties() const override;
  // The table of the properties every control declares (name, position, focus, state).
  static const PropertyTable& ControlTable();
  // The font properties shared by the kinds with text (Bold, Italic, Underline, FontName,
  // FontSize, FontUnit).
  static std::vector<Property> FontProperties();

 protected:
  explicit Control(QWidget* widget);

  // Sets the design font on the widget. A text that does not fit the control in that font (the
  // system's font may be wider than the design's) gets a smaller size, down to 70 %.
  void ApplyFont();
  // Whether the control's text fits its size in the font; kinds with a fixed text override it.
  virtual bool TextFits(const QFont& font) const;
  // Called when the control's size has changed; the default refits the font.
  virtual void SizeChanged() { ApplyFont(); }
  // Whether the control takes the keyboard focus at all (by click or by the Tab key).
  void SetTakesFocus(bool takes);

 private:
  void Resize(const QSize& size);
  void ApplyFocusPolicy();

  QPointer<QWidget> widget_;
  QString name_;
  qint64 index_ = 0;
  qint64 tabIndex_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  bool allowTabStop_ = true;
  bool takesFocus_ = true;
  Qt::FocusPolicy kindFocusPolicy_ = Qt::NoFocus;
  FontSettings font_;
};

}  // namespace platform
