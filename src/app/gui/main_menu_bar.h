#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenuBar;
class QMenu;
class QWidget;

// The application's one menu bar: File, Edit and Help. Its menus and items are shared by every
// window that installs it, so the application and the main window show the same items.
class MainMenuBar final : public QObject {
  Q_OBJECT

 public:
  // The shared instance, built on first use.
  static MainMenuBar* Instance();

  MainMenuBar(const MainMenuBar&) = delete;
  MainMenuBar& operator=(const MainMenuBar&) = delete;

  // A new menu bar widget showing the shared menus, for one window.
  QMenuBar* NewBar(QWidget* parent);

  // The menu or item of that name ("FileMenu", "EditUndo", ...), or null.
  QAction* Item(const QString& name) const;
  QList<QAction*> Menus() const { return mMenus; }

  // Registers a window's handler for a menu item; the active window's handler runs first.
  void AddMenuHandler(QWidget* window, const QString& name, std::function<bool()> handler);
  // Runs the handler that choosing the item runs; answers its answer, false when there is none.
  bool RunHandler(const QString& name);

 private:
  MainMenuBar();
  void Untitled0();
  void Untitled1();
  void Untitled2();
  QMenu* AppendMenu(const QString& name, const QString& text);
  QAction* AppendItem(const QString& menuName, const QString& name, const QString& text,
                      const QString& shortcut);
  void UpdateEditItems();
  void RunEditCommand(const QString& name);

  struct Handler {
    QPointer<QWidget> window;
    QString name;
    std::function<bool()> run;
  };

  QList<QAction*> mMenus;
  QHash<QString, QAction*> mItems;
  QList<Handler> mHandlers;
};
