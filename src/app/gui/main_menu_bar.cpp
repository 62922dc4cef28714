/*
 * Keeps one application-wide set of File, Edit and Help menus as QActions, which each window puts
 * into its own QMenuBar through NewBar. Actions are registered by object name in mItems, so a menu
 * must be appended before its items. Edit items act on the focused text widget, and their enabled
 * state is recomputed on focus changes, when the Edit menu opens, and before and after each
 * command. Help items go by name to handlers that windows register with AddMenuHandler.
 */
#include "app/gui/main_menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <stdexcept>

#include "platform/gui/application.h"

namespace {

// UpdateEditItems pairs these names by index with EditState's fields in declaration order, so a
// new item needs a matching flag in the same position.
const QStringList kEditItems = {QStringLiteral("EditUndo"), QStringLiteral("EditCut"),
                                QStringLiteral("EditCopy"), QStringLiteral("EditPaste"),
                                QStringLiteral("EditClear"), QStringLiteral("EditSelectAll")};

// What the Edit items can do with the focused text widget.
struct EditState {
  bool undo = false;
  bool cut = false;
  bool copy = false;
  bool paste = false;
  bool clear = false;
  bool selectAll = false;
};

// A null focus, or one that is none of the three text widget types, leaves every flag false, which
// disables all Edit items.
EditState StateOf(QWidget* focus) {
  EditState s;
  const bool clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    const bool editable = !line->isReadOnly();
    s.undo = editable && line->isUndoAvailable();
    // Copy, and so cut, is refused unless the echo mode is Normal, so masked text cannot reach the
    // clipboard.
    s.copy = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
    s.cut = s.copy && editable;
    s.clear = line->hasSelectedText() && editable;
    s.paste = editable && clipboardHasText;
    // Select All depends only on there being text, so it stays enabled for read-only fields.
    s.selectAll = !line->text().isEmpty();
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
    const bool editable = !plain->isReadOnly();
    const bool selected = plain->textCursor().hasSelection();
    s.undo = editable && plain->document()->isUndoAvailable();
    s.copy = selected;
    s.cut = selected && editable;
    s.clear = selected && editable;
    s.paste = editable && clipboardHasText;
    s.selectAll = !plain->document()->isEmpty();
  } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
    const bool editable = !rich->isReadOnly();
    const bool selected = rich->textCursor().hasSelection();
    s.undo = editable && rich->document()->isUndoAvailable();
    s.copy = selected;
    s.cut = selected && editable;
    s.clear = selected && editable;
    s.paste = editable && clipboardHasText;
    s.selectAll = !rich->document()->isEmpty();
  }
  return s;
}

}  // namespace

// The QPointer turns null once the bar is destroyed, so a later call builds a new one. With no
// qApp, the bar has no parent.
MainMenuBar* MainMenuBar::Instance() {
  static QPointer<MainMenuBar> instance;
  if (!instance) {
    auto* bar = new MainMenuBar();
    bar->setParent(qApp);
    instance = bar;
  }
  return instance;
}

// The call order sets the menu order that NewBar copies: File, Edit, Help.
MainMenuBar::MainMenuBar() {
  Untitled0();
  Untitled1();
  Untitled2();
  if (qApp) {
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateEditItems(); });
  }
  UpdateEditItems();
}

QMenu* MainMenuBar::AppendMenu(const QString& name, const QString& text) {
  // The menu has no widget parent; deleteLater on the bar's destroyed signal ends its life
  // instead.
  auto* menu = new QMenu(text);
  menu->setObjectName(name);
  // Naming the menu's action too lets Item and AppendItem find the menu by that name.
  menu->menuAction()->setObjectName(name);
  connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
  mMenus.append(menu->menuAction());
  mItems.insert(name, menu->menuAction());
  return menu;
}

QAction* MainMenuBar::AppendItem(const QString& menuName, const QString& name, const QString& text,
                                 const QString& shortcut) {
  // An unknown menuName, or one naming a plain item, throws runtime_error.
  QAction* menuAction = mItems.value(menuName);
  QMenu* menu = menuAction ? menuAction->menu() : nullptr;
  if (!menu) throw std::runtime_error("MainMenuBar: no menu named " + menuName.toStdString());
  QAction* item = nullptr;
  // A "-" text makes a separator, and any shortcut is ignored.
  if (text == u"-") {
    item = menu->addSeparator();
  } else {
    item = menu->addAction(text);
    if (!shortcut.isEmpty()) item->setShortcut(QKeySequence(shortcut));
  }
  item->setObjectName(name);
  // A repeated name replaces the earlier entry, which is then reachable only through its menu.
  mItems.insert(name, item);
  return item;
}

void MainMenuBar::Untitled0() {
  AppendMenu(QStringLiteral("FileMenu"), QStringLiteral("&File"));
  QAction* quit = AppendItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"),
                             QStringLiteral("E&xit"), QString());
  quit->setMenuRole(QAction::QuitRole);
  // Closing the windows first lets the main window end what it runs before the quit.
  connect(quit, &QAction::triggered, this, [] { platform::CloseWindowsAndQuit(0); });
}

void MainMenuBar::Untitled1() {
  const QString menu = QStringLiteral("EditMenu");
  QMenu* edit = AppendMenu(menu, QStringLiteral("&Edit"));
  AppendItem(menu, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QStringLiteral("Ctrl+Z"));
  AppendItem(menu, QStringLiteral("EditSeparator1"), QStringLiteral("-"), QString());
  AppendItem(menu, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
  AppendItem(menu, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
  AppendItem(menu, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
  AppendItem(menu, QStringLiteral("EditClear"), QStringLiteral("&Delete"), QString());
  AppendItem(menu, QStringLiteral("EditSeparator2"), QStringLiteral("-"), QString());
  AppendItem(menu, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"),
             QStringLiteral("Ctrl+A"));
  for (const QString& name : kEditItems) {
    connect(mItems.value(name), &QAction::triggered, this, [this, name] { RunEditCommand(name); });
  }
  // Refreshing on open catches clipboard changes made since the last focus change.
  connect(edit, &QMenu::aboutToShow, this, [this] { UpdateEditItems(); });
}

void MainMenuBar::Untitled2() {
  const QString menu = QStringLiteral("HelpMenu");
  AppendMenu(menu, QStringLiteral("&Help"));
  for (const auto& [name, text] :
       {std::pair{QStringLiteral("HelpAbout"), QStringLiteral("About")},
        std::pair{QStringLiteral("HelpLicenseAgreement"), QStringLiteral("License Agreement")}}) {
    QAction* item = AppendItem(menu, name, text, QString());
    // NoRole keeps these items in the Help menu rather than letting Qt move them by their text.
    item->setMenuRole(QAction::NoRole);
    connect(item, &QAction::triggered, this, [this, name] { RunHandler(name); });
  }
}

QMenuBar* MainMenuBar::NewBar(QWidget* parent) {
  // Every bar shares the same QAction objects, so enabling or renaming an item shows in all
  // windows.
  auto* bar = new QMenuBar(parent);
  for (QAction* menu : std::as_const(mMenus)) bar->addAction(menu);
  return bar;
}

QAction* MainMenuBar::Item(const QString& name) const { return mItems.value(name); }

void MainMenuBar::AddMenuHandler(QWidget* window, const QString& name, std::function<bool()> handler) {
  mHandlers.append(Handler{window, name, std::move(handler)});
}

// For example, if windows A and B both register "HelpAbout" and B is active, B's handler runs; if
// neither is active, A's runs because it was registered first. Returns false when no live handler
// matches or the chosen one returns false.
bool MainMenuBar::RunHandler(const QString& name) {
  // The active window's handler first, then any live window's.
  QWidget* active = QApplication::activeWindow();
  const Handler* chosen = nullptr;
  for (const Handler& h : std::as_const(mHandlers)) {
    if (!h.window || h.name != name) continue;
    if (h.window == active) {
      chosen = &h;
      break;
    }
    if (!chosen) chosen = &h;
  }
  return chosen != nullptr && chosen->run();
}

void MainMenuBar::UpdateEditItems() {
  const EditState s = StateOf(QApplication::focusWidget());
  const bool states[] = {s.undo, s.cut, s.copy, s.paste, s.clear, s.selectAll};
  for (int i = 0; i < kEditItems.size(); ++i) mItems.value(kEditItems[i])->setEnabled(states[i]);
}

void MainMenuBar::RunEditCommand(const QString& name) {
  QWidget* focus = QApplication::focusWidget();
  // The state may be stale, for instance if the clipboard was emptied, so it is recomputed and a
  // disabled command does nothing.
  UpdateEditItems();
  if (!mItems.value(name)->isEnabled()) return;
  // One generic lambda serves all three widget types; only Delete differs per type, so it is
  // passed in.
  auto apply = [&name](auto* w, auto clear) {
    if (name == u"EditUndo") w->undo();
    else if (name == u"EditCut") w->cut();
    else if (name == u"EditCopy") w->copy();
    else if (name == u"EditPaste") w->paste();
    else if (name == u"EditClear") clear();
    else if (name == u"EditSelectAll") w->selectAll();
  };
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    apply(line, [line] { line->del(); });
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
    apply(plain, [plain] { plain->textCursor().removeSelectedText(); });
  } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
    apply(rich, [rich] { rich->textCursor().removeSelectedText(); });
  }
  // After Cut, for example, the selection is gone, so Cut, Copy and Delete are disabled again.
  UpdateEditItems();
}
