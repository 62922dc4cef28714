#include "platform/gui/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

DialogService* gTestService = nullptr;

QWidget* DialogParent() {
  QWidget* parent = QApplication::activeModalWidget();
  return parent != nullptr ? parent : QApplication::activeWindow();
}

// A glob that matches the extension in any letter case: ".mp3" gives "*.[mM][pP]3".
QString CaseInsensitivePattern(const QString& extension) {
  QString pattern = u"*"_s;
  for (const QChar c : extension) {
    const QChar lower = c.toLower();
    const QChar upper = c.toUpper();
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

FileItem ItemFromDialog(const QString& path) { return path.isEmpty() ? FileItem() : FileItem(path); }

QFileDialog::Options DialogOptions() {
#ifdef Q_OS_WIN
  return {};
#else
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
  if (gTestService != nullptr) return gTestService->ShowOpenDialog(prompt, type, startFolder);
  return ItemFromDialog(QFileDialog::getOpenFileName(DialogParent(), prompt, startFolder.NativePath(),
                                                     NameFilter(type), nullptr, DialogOptions()));
}

FileItem ShowSaveDialog(const QString& prompt, const QString& suggestedName, const FileType& type,
                        const FileItem& startFolder) {
  if (gTestService != nullptr) return gTestService->ShowSaveDialog(prompt, suggestedName, type, startFolder);
  // The dialog reads a relative name against the process's current folder.
  const QString start = startFolder.IsNull() ? suggestedName : QDir(startFolder.Path()).filePath(suggestedName);
  return ItemFromDialog(QFileDialog::getSaveFileName(DialogParent(), prompt, QDir::toNativeSeparators(start),
                                                     NameFilter(type), nullptr, DialogOptions()));
}

void ShowMessageBox(const QString& text) {
  if (gTestService != nullptr) {
    gTestService->ShowMessageBox(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, DialogParent());
  // Messages carry paths and tool output: shown as written, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool OpenURL(const QString& url) {
  if (gTestService != nullptr) return gTestService->OpenURL(url);
  return QDesktopServices::openUrl(QUrl(url));
}

void SetDialogServiceForTesting(DialogService* service) { gTestService = service; }

}  // namespace platform
