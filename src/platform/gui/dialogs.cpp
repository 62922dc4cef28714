/*
 * Routes every dialog call either to an installed DialogService or to Qt's own modal dialogs.
 * gReplacement is the one switch: a test service or the console dialogs set it, and while it is
 * set no Qt dialog is created. The real dialogs open over the active modal widget or, failing
 * that, the active window, and file dialogs get their filter from NameFilter.
 */
#include "platform/gui/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Not owned; null means the real dialogs. Both installers overwrite it, so
// SetDialogServiceForTesting(nullptr) also ends console dialogs.
DialogService* gReplacement = nullptr;

// Dialogs of a run without a user: nothing waits for an answer.
class ConsoleDialogs final : public DialogService {
 public:
  FileItem ShowOpenDialog(const QString&, const FileType&, const FileItem&) override { return {}; }
  FileItem ShowSaveDialog(const QString&, const QString&, const FileType&, const FileItem&) override {
    return {};
  }
  void ShowMessageBox(const QString& text) override {
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
  }
  bool OpenURL(const QString&) override { return false; }
};

QWidget* DialogParent() {
  QWidget* parent = QApplication::activeModalWidget();
  // A dialog opened while another dialog is open is parented to that dialog; with no active window
  // the parent is null.
  return parent != nullptr ? parent : QApplication::activeWindow();
}

// A glob that matches the extension in any letter case: ".mp3" gives "*.[mM][pP]3".
QString CaseInsensitivePattern(const QString& extension) {
  QString pattern = u"*"_s;
  for (const QChar c : extension) {
    const QChar lower = c.toLower();
    const QChar upper = c.toUpper();
    // Letters with two cases become a bracket pair, glob special characters are bracketed so they
    // match themselves, and digits, dots and the rest are copied as they are.
    if (lower != upper) {
      pattern += u'[' + lower + upper + u']';
    } else if (c == u'[' || c == u']' || c == u'*' || c == u'?') {
      pattern += u'[' + c + u']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

// Qt answers an empty path for a cancelled dialog, which becomes a null item.
FileItem ItemFromDialog(const QString& path) { return path.isEmpty() ? FileItem() : FileItem(path); }

QFileDialog::Options DialogOptions() {
#ifdef Q_OS_WIN
  return {};
#else
  // Hides the patterns in the filter list, so the user sees the type's name rather than the
  // bracketed letters.
  return QFileDialog::HideNameFilterDetails;
#endif
}

}  // namespace

QString NameFilter(const FileType& type) {
  QStringList patterns;
  for (const QString& extension : type.extensions) {
#ifdef Q_OS_WIN
    patterns << u"*"_s + extension;
#else
    patterns << CaseInsensitivePattern(extension);
#endif
  }
  return type.name + u" ("_s + patterns.join(u' ') + u')';
}

FileItem ShowOpenDialog(const QString& prompt, const FileType& type, const FileItem& startFolder) {
  if (gReplacement != nullptr) return gReplacement->ShowOpenDialog(prompt, type, startFolder);
  return ItemFromDialog(QFileDialog::getOpenFileName(DialogParent(), prompt, startFolder.NativePath(),
                                                     NameFilter(type), nullptr, DialogOptions()));
}

FileItem ShowSaveDialog(const QString& prompt, const QString& suggestedName, const FileType& type,
                        const FileItem& startFolder) {
  if (gReplacement != nullptr) return gReplacement->ShowSaveDialog(prompt, suggestedName, type, startFolder);
  // The dialog reads a relative name against the process's current folder.
  const QString start = startFolder.IsNull() ? suggestedName : QDir(startFolder.Path()).filePath(suggestedName);
  return ItemFromDialog(QFileDialog::getSaveFileName(DialogParent(), prompt, QDir::toNativeSeparators(start),
                                                     NameFilter(type), nullptr, DialogOptions()));
}

void ShowMessageBox(const QString& text) {
  if (gReplacement != nullptr) {
    gReplacement->ShowMessageBox(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, DialogParent());
  // Messages carry paths and tool output: shown as written, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool OpenURL(const QString& url) {
  if (gReplacement != nullptr) return gReplacement->OpenURL(url);
  return QDesktopServices::openUrl(QUrl(url));
}

void SetDialogServiceForTesting(DialogService* service) { gReplacement = service; }

void UseConsoleDialogs() {
  // The static instance lives until the process exits, so the installed pointer never dangles.
  static ConsoleDialogs console;
  gReplacement = &console;
}

}  // namespace platform
