/*
 * Implements a main window whose central content widget holds named, owned controls, and applies
 * the design's size, window decorations, visibility and background. Setters store the design
 * value, then an Apply helper pushes it into Qt; window flags and showing wait until Construct()
 * has run DesignLayout, CreateControls and the tab order. Stored sizes are those of the content
 * area, and the menu bar's height is added whenever the outer window is sized or limited. An event
 * filter on the content area and the show and close overrides run Resized, Opening and Closing
 * through RunEventHandler.
 */
#include "platform/controls/window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <string>

#include "platform/controls/design_palette.h"

namespace platform {
namespace {

// Clamps a design extent to what a widget accepts, so a qint64 fits in an int: -5 gives 0, and any
// value past QWIDGETSIZE_MAX gives QWIDGETSIZE_MAX.
int ToExtent(qint64 value) {
  return static_cast<int>(qBound<qint64>(0, value, qint64{QWIDGETSIZE_MAX}));
}

// Walks submenus through each action's menu; an action without a submenu gives null, which ends
// the recursion.
void ApplyDesignPalette(QMenu* menu) {
  if (menu == nullptr) return;
  menu->setPalette(DesignPalette());
  for (QAction* action : menu->actions()) ApplyDesignPalette(action->menu());
}

}  // namespace

Window::Window() {
  // Light whatever the system theme: the design's black labels and white fields need it.
  setPalette(DesignPalette());
  // content_ must exist before ApplyBackground and the size helpers, which dereference it. The
  // event filter is what lets its resizes reach Resized.
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("content"));
  setCentralWidget(content_);
  content_->installEventFilter(this);
  ApplyBackground();
  ApplySizeLimits();
  ApplySize();
}

Window::~Window() {
  // Controls go first, while the content area that holds their widgets still exists.
  controls_.clear();
}

void Window::Construct() {
  // All controls must exist before the tab order is chained. constructed_ must be set before
  // ApplyWindowFlags and Show, which return early without it.
  DesignLayout();
  CreateControls();
  ApplyTabOrder();
  constructed_ = true;
  ApplyWindowFlags();
  if (visible_) Show();
}

Control* Window::AddControl(const QString& name, std::unique_ptr<Control> control) {
  if (!control) throw std::invalid_argument("no control to add as \"" + name.toStdString() + "\"");
  if (ControlByName(name) != nullptr) {
    throw std::invalid_argument("a control named \"" + name.toStdString() + "\" is already added");
  }
  // The returned pointer stays owned by the window and is valid until RemoveControl or the
  // window's destruction.
  Control* added = control.get();
  added->AttachTo(content_);
  controls_.emplace_back(name, std::move(control));
  return added;
}

Control* Window::ControlByName(QStringView name) const {
  for (const auto& [registered, control] : controls_) {
    if (registered == name) return control.get();
  }
  return nullptr;
}

bool Window::RemoveControl(QStringView name) {
  const auto found =
      std::find_if(controls_.begin(), controls_.end(), [name](const auto& entry) { return entry.first == name; });
  if (found == controls_.end()) return false;
  // Erasing destroys the control, so pointers to it from AddControl or Controls() no longer hold;
  // the remaining entries keep their order.
  controls_.erase(found);
  return true;
}

std::vector<Control*> Window::Controls() const {
  std::vector<Control*> all;
  all.reserve(controls_.size());
  for (const auto& entry : controls_) all.push_back(entry.second.get());
  return all;
}

void Window::ThrowWrongKind(QStringView name) {
  throw std::logic_error("the control \"" + name.toString().toStdString() + "\" is of another kind");
}

int Window::MenuHeight() const {
  QWidget* menu = menuWidget();
  // isHidden is true only when the bar was hidden explicitly. Before the window shows, the bar is
  // not yet laid out, so its size hint stands in for its height.
  if (menu == nullptr || menu->isHidden()) return 0;
  return menu->isVisible() ? menu->height() : menu->sizeHint().height();
}

int Window::Width() const {
  // While the window is shown, the content widget's real size wins, so a size the user dragged is
  // reported; otherwise the stored design size is.
  return isVisible() ? content_->width() : contentWidth_;
}
int Window::Height() const {
  return isVisible() ? content_->height() : contentHeight_;
}

void Window::SetWidth(qint64 width) {
  contentWidth_ = ToExtent(width);
  // The other dimension is captured first, so a size the user set while the window is shown
  // survives the re-apply.
  contentHeight_ = Height();
  ApplySizeLimits();
  ApplySize();
}

void Window::SetHeight(qint64 height) {
  contentWidth_ = Width();
  contentHeight_ = ToExtent(height);
  ApplySizeLimits();
  ApplySize();
}

void Window::SetMinimumWidth(qint64 width) {
  minimumWidth_ = width;
  ApplySizeLimits();
}

void Window::SetMinimumHeight(qint64 height) {
  minimumHeight_ = height;
  ApplySizeLimits();
}

void Window::SetMaximumWidth(qint64 width) {
  maximumWidth_ = width;
  ApplySizeLimits();
}

void Window::SetMaximumHeight(qint64 height) {
  maximumHeight_ = height;
  ApplySizeLimits();
}

void Window::ApplySize() {
  // The outer window is the content plus the menu bar, bounded by the limits from ApplySizeLimits:
  // content of 640 by 480 under a 24-pixel bar gives resize(640, 504). While hidden, the content
  // widget is also sized directly, so it already has its size before the first show.
  const int menu = MenuHeight();
  const int width = qBound(minimumWidth(), contentWidth_, maximumWidth());
  const int height = qBound(minimumHeight(), contentHeight_ + menu, maximumHeight());
  resize(width, height);
  if (!isVisible()) content_->resize(width, height - menu);
}

void Window::ApplySizeLimits() {
  // A fixed window pins both limits to the content size plus the bar. Otherwise the bar is added
  // to the height limits, capped at QWIDGETSIZE_MAX, and each maximum is raised to at least its
  // minimum. With the defaults and a 20-pixel bar the limits are 64 by 84 and 32000 by 32020.
  const int menu = MenuHeight();
  if (!resizeable_) {
    const QSize fixed(contentWidth_, contentHeight_ + menu);
    setMinimumSize(fixed);
    setMaximumSize(fixed);
    return;
  }
  const int minWidth = ToExtent(minimumWidth_);
  const int minHeight = ToExtent(minimumHeight_);
  setMinimumSize(minWidth, qMin(minHeight + menu, QWIDGETSIZE_MAX));
  setMaximumSize(qMax(minWidth, ToExtent(maximumWidth_)),
                 qMax(minHeight, qMin(ToExtent(maximumHeight_) + menu, QWIDGETSIZE_MAX)));
}

void Window::SetType(qint64 type) {
  type_ = type;
  ApplyWindowFlags();
}

void Window::SetHasCloseButton(bool has) {
  hasCloseButton_ = has;
  ApplyWindowFlags();
}

void Window::SetHasMaximizeButton(bool has) {
  hasMaximizeButton_ = has;
  ApplyWindowFlags();
}

void Window::SetHasMinimizeButton(bool has) {
  hasMinimizeButton_ = has;
  ApplyWindowFlags();
}

void Window::SetHasTitleBar(bool has) {
  hasTitleBar_ = has;
  ApplyWindowFlags();
}

void Window::SetResizeable(bool resizeable) {
  if (!resizeable) {
    // Freezing takes the current size first, so the fixed size is what is on screen now.
    contentWidth_ = Width();
    contentHeight_ = Height();
  }
  resizeable_ = resizeable;
  ApplySizeLimits();
  ApplyWindowFlags();
}

void Window::SetFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  // While hidden, only the wish is kept; Show() applies it on the next show.
  if (!isVisible()) return;
  if (fullScreen) {
    showFullScreen();
  } else if (isFullScreen()) {
    showNormal();
  }
}

void Window::ApplyWindowFlags() {
  if (!constructed_) return;  // applied once the design is complete
  // Types 1, 2 and 11 become dialogs, and 3 and 7 tool windows. CustomizeWindowHint turns off the
  // default decorations, so only the buttons listed appear, and the maximize button also needs a
  // resizeable window.
  Qt::WindowFlags flags;
  switch (type_) {
    case 1:
    case 2:
    case 11:
      flags = Qt::Dialog;
      break;
    case 3:
    case 7:
      flags = Qt::Tool;
      break;
    default:
      flags = Qt::Window;
      break;
  }
  if (!hasTitleBar_) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (hasCloseButton_) flags |= Qt::WindowCloseButtonHint;
    if (hasMinimizeButton_) flags |= Qt::WindowMinimizeButtonHint;
    if (hasMaximizeButton_ && resizeable_) flags |= Qt::WindowMaximizeButtonHint;
  }
  // setWindowFlags hides a shown window, so unchanged flags return early and a visible window is
  // shown again afterwards. Only types 1 and 2 are application-modal.
  if (flags == windowFlags()) return;
  const bool wasVisible = isVisible();
  setWindowFlags(flags);
  setWindowModality(type_ == 1 || type_ == 2 ? Qt::ApplicationModal : Qt::NonModal);
  if (wasVisible) show();
}

void Window::SetVisible(bool visible) {
  visible_ = visible;
  if (!constructed_) return;
  if (visible) {
    Show();
  } else {
    hide();
  }
}

void Window::Show() {
  visible_ = true;
  if (!constructed_) return;
  // An already shown window is brought to the front instead of being shown again.
  if (isVisible()) {
    raise();
    activateWindow();
  } else if (fullScreen_) {
    showFullScreen();
  } else {
    show();
  }
}

void Window::SetBackgroundColor(const ColorGroup& color) {
  backgroundColor_ = color;
  ApplyBackground();
}

void Window::SetHasBackgroundColor(bool has) {
  hasBackgroundColor_ = has;
  ApplyBackground();
}

void Window::ApplyBackground() {
  // A default-constructed palette gives the content area no colour of its own, and with autofill
  // off the window behind it shows through.
  QPalette palette;
  if (hasBackgroundColor_) palette.setColor(QPalette::Window, backgroundColor_.ToQColor());
  content_->setPalette(palette);
  content_->setAutoFillBackground(hasBackgroundColor_);
}

void Window::SetMenuBar(QMenuBar* bar) {
  // Setting the same bar again changes nothing. Only the menus on the bar at this moment get the
  // design palette, and the sizes are re-applied because the bar's height is part of the outer
  // window.
  if (bar == menuBar_) return;
  menuBar_ = bar;
  setMenuBar(bar);
  // The menus drop down from the light bar and match it.
  if (bar != nullptr) {
    for (QAction* action : bar->actions()) ApplyDesignPalette(action->menu());
  }
  ApplySizeLimits();
  ApplySize();
}

void Window::ApplyTabOrder() {
  std::vector<Control*> ordered = Controls();
  // stable_sort keeps registration order among equal TabIndex values; each neighbouring pair is
  // then chained with setTabOrder.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
  for (std::size_t i = 1; i < ordered.size(); ++i) {
    QWidget::setTabOrder(ordered[i - 1]->Widget(), ordered[i]->Widget());
  }
}

void Window::PlaceOnScreen() {
  QScreen* screen = nullptr;
  QWidget* parent = parentWidget();
  // Locations 1 and 3 centre on the parent's top-level window, and without a parent they fall
  // through to screen centring. 0 and 4 leave placement to the window system. Every other value
  // centres on the primary screen's available area: an 800 by 600 frame on a 1920 by 1040 area at
  // 0,0 moves to 559,219.
  if ((defaultLocation_ == 1 || defaultLocation_ == 3) && parent != nullptr) {
    const QRect frame = frameGeometry();
    const QRect target = parent->window()->frameGeometry();
    move(target.center() - QPoint(frame.width() / 2, frame.height() / 2));
    return;
  }
  if (defaultLocation_ == 0 || defaultLocation_ == 4) return;
  screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  const QRect frame = frameGeometry();
  move(available.center() - QPoint(frame.width() / 2, frame.height() / 2));
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
  // opened_ keeps resizes made while the window is built and first sized from reaching Resized.
  if (watched == content_ && event->type() == QEvent::Resize && opened_) {
    RunEventHandler("Resized", [this] { Resized(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

void Window::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system; opened_ lets placement and Opening run
  // only on the first show the program makes.
  if (opened_ || event->spontaneous()) return;
  opened_ = true;
  PlaceOnScreen();
  RunEventHandler("Opening", [this] { Opening(); });
}

void Window::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // A refused close changes nothing. After an accepted close, Visible() is false and Closing runs,
  // too late to stop the close.
  if (!event->isAccepted()) return;
  visible_ = false;
  RunEventHandler("Closing", [this] { Closing(); });
}

const PropertyTable& Window::DesignProperties() const {
  using T = PropertyType;
  using W = Window;
  // Built once and shared by all windows, with no parent table.
  static const PropertyTable table(
      "Window", nullptr,
      {
          MakeProperty<W>("Width", T::Integer,
                          [](W& w, const PropertyValue& v) { w.SetWidth(AsInteger(v)); }),
          MakeProperty<W>("Height", T::Integer,
                          [](W& w, const PropertyValue& v) { w.SetHeight(AsInteger(v)); }),
          MakeProperty<W>("MinimumWidth", T::Integer,
                          [](W& w, const PropertyValue& v) { w.SetMinimumWidth(AsInteger(v)); }),
          MakeProperty<W>("MinimumHeight", T::Integer,
                          [](W& w, const PropertyValue& v) { w.SetMinimumHeight(AsInteger(v)); }),
          MakeProperty<W>("MaximumWidth", T::Integer,
                          [](W& w, const PropertyValue& v) { w.SetMaximumWidth(AsInteger(v)); }),
          MakeProperty<W>("MaximumHeight", T::Integer,
                          [](W& w, const PropertyValue& v) { w.SetMaximumHeight(AsInteger(v)); }),
          MakeProperty<W>("Type", T::Enumeration,
                          [](W& w, const PropertyValue& v) { w.SetType(AsInteger(v)); }),
          MakeProperty<W>("Title", T::Text, [](W& w, const PropertyValue& v) { w.SetTitle(AsText(v)); }),
          MakeProperty<W>("HasCloseButton", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetHasCloseButton(AsBoolean(v)); }),
          MakeProperty<W>("HasMaximizeButton", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetHasMaximizeButton(AsBoolean(v)); }),
          MakeProperty<W>("HasMinimizeButton", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetHasMinimizeButton(AsBoolean(v)); }),
          MakeProperty<W>("HasFullScreenButton", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetHasFullScreenButton(AsBoolean(v)); }),
          MakeProperty<W>("HasTitleBar", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetHasTitleBar(AsBoolean(v)); }),
          MakeProperty<W>("Resizeable", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetResizeable(AsBoolean(v)); }),
          MakeProperty<W>("FullScreen", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetFullScreen(AsBoolean(v)); }),
          MakeProperty<W>("DefaultLocation", T::Enumeration,
                          [](W& w, const PropertyValue& v) { w.SetDefaultLocation(AsInteger(v)); }),
          MakeProperty<W>("Visible", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetVisible(AsBoolean(v)); }),
          MakeProperty<W>("HasBackgroundColor", T::Boolean,
                          [](W& w, const PropertyValue& v) { w.SetHasBackgroundColor(AsBoolean(v)); }),
      });
  return table;
}

}  // namespace platform
