#pragma once

#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/controls/color_group.h"
#include "platform/controls/control.h"
#include "platform/controls/property_table.h"

namespace platform {

// A window built from its design. Width and Height are the size of the content area below the
// menu bar, where the controls stand at absolute positions. Construct() runs the design steps
// (DesignLayout, then CreateControls) and shows the window when its design made it visible;
// Opening runs once, when the window first shows; Resized runs after every change of the
// content area's size once the window has opened; Closing runs when the window closes.
class Window : public QMainWindow, public DesignTarget {
  Q_OBJECT

 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Construct();

  // Controls, owned by the window and kept under the name given here.
  // Throws std::invalid_argument for a null control or a name already taken.
  Control* AddControl(const QString& name, std::unique_ptr<Control> control);
  template <class T>
  T* AddControl(const QString& name) {
    return static_cast<T*>(AddControl(name, std::make_unique<T>()));
  }
  // The control registered under the name, or null.
  Control* ControlByName(QStringView name) const;
  // The control under the name as kind T: null when no control has the name; throws
  // std::logic_error when the control is of another kind.
  template <class T>
  T* ControlAs(QStringView name) const {
    Control* control = ControlByName(name);
    if (control == nullptr) return nullptr;
    auto* typed = dynamic_cast<T*>(control);
    if (typed == nullptr) ThrowWrongKind(name);
    return typed;
  }
  // Removes the control registered under the name and destroys it; false when there is none.
  bool RemoveControl(QStringView name);
  // Controls in the order of registration.
  std::vector<Control*> Controls() const;
  QWidget* Content() const { return content_; }

  int Width() const;
  int Height() const;
  void SetWidth(qint64 width);
  void SetHeight(qint64 height);
  qint64 MinimumWidth() const { return minimumWidth_; }
  qint64 MinimumHeight() const { return minimumHeight_; }
  qint64 MaximumWidth() const { return maximumWidth_; }
  qint64 MaximumHeight() const { return maximumHeight_; }
  void SetMinimumWidth(qint64 width);
  void SetMinimumHeight(qint64 height);
  void SetMaximumWidth(qint64 width);
  void SetMaximumHeight(qint64 height);

  QString Title() const { return windowTitle(); }
  void SetTitle(const QString& title) { setWindowTitle(title); }
  // 0 document window, 1 and 2 modal dialogs, 3 and 7 floating tool windows, 11 modeless dialog.
  qint64 Type() const { return type_; }
  void SetType(qint64 type);
  // 0 left to the window system, 1 and 3 centred on the parent window, 2 centred on the main
  // screen.
  qint64 DefaultLocation() const { return defaultLocation_; }
  void SetDefaultLocation(qint64 location) { defaultLocation_ = location; }

  bool HasCloseButton() const { return hasCloseButton_; }
  bool HasMaximizeButton() const { return hasMaximizeButton_; }
  bool HasMinimizeButton() const { return hasMinimizeButton_; }
  bool HasFullScreenButton() const { return hasFullScreenButton_; }
  bool HasTitleBar() const { return hasTitleBar_; }
  bool Resizeable() const { return resizeable_; }
  bool FullScreen() const { return fullScreen_; }
  void SetHasCloseButton(bool has);
  void SetHasMaximizeButton(bool has);
  void SetHasMinimizeButton(bool has);
  void SetHasFullScreenButton(bool has) { hasFullScreenButton_ = has; }
  void SetHasTitleBar(bool has);
  void SetResizeable(bool resizeable);
  void SetFullScreen(bool fullScreen);

  // Until Construct() has finished, Visible only records the design's wish.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show();
  void Close() { close(); }

  ColorGroup BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const ColorGroup& color);
  // The content area paints BackgroundColor only while this is set.
  bool HasBackgroundColor() const { return hasBackgroundColor_; }
  void SetHasBackgroundColor(bool has);

  // Qt makes the window the menu bar's parent; it shows the very object given.
  QMenuBar* MenuBar() const { return menuBar_; }
  void SetMenuBar(QMenuBar* bar);

  const PropertyTable& DesignProperties() const override;

 protected:
  virtual void DesignLayout() {}
  virtual void CreateControls() {}
  virtual void Opening() {}
  virtual void Resized() {}
  virtual void Closing() {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  [[noreturn]] static void ThrowWrongKind(QStringView name);
  int MenuHeight() const;
  void ApplySize();
  void ApplySizeLimits();
  void ApplyWindowFlags();
  void ApplyBackground();
  void ApplyTabOrder();
  void PlaceOnScreen();

  QWidget* content_ = nullptr;
  std::vector<std::pair<QString, std::unique_ptr<Control>>> controls_;
  QPointer<QMenuBar> menuBar_;
  bool constructed_ = false;
  bool opened_ = false;
  int contentWidth_ = 640;
  int contentHeight_ = 480;
  qint64 minimumWidth_ = 64;
  qint64 minimumHeight_ = 64;
  qint64 maximumWidth_ = 32000;
  qint64 maximumHeight_ = 32000;
  qint64 type_ = 0;
  qint64 defaultLocation_ = 0;
  bool hasCloseButton_ = true;
  bool hasMaximizeButton_ = true;
  bool hasMinimizeButton_ = true;
  bool hasFullScreenButton_ = false;
  bool hasTitleBar_ = true;
  bool resizeable_ = true;
  bool fullScreen_ = false;
  bool visible_ = true;
  bool hasBackgroundColor_ = false;
  ColorGroup backgroundColor_ = ColorGroup::FromRGB(0xFFFFFF);
};

}  // namespace platform
