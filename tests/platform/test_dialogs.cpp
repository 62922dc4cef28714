/*
 * Exercises the platform file dialogs, the message box and the replaceable dialog service.
 * WhenShown polls every 10 ms for an active modal widget of its type and acts on it while the
 * platform call is blocked inside that dialog, so it has to be constructed before the call it
 * answers. DialogTest fills a temporary folder with six empty files, four of them audio files in
 * mixed case, so filters and listings have known results. The last test installs RecordingDialogs,
 * after which the platform functions record their calls there and return its answer instead of
 * showing anything.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>

#include <functional>

#include "platform/core/events.h"
#include "platform/gui/dialogs.h"
#include "support/platform_wait.h"
#include "support/qt_print.h"

using namespace Qt::StringLiterals;
using platform::FileItem;
using platform::FileType;

namespace {

// The extensions are lower case; the files made in SetUp use other cases to test that matching
// ignores case.
const FileType kAudio{u"audio"_s, {u".mp3"_s, u".wav"_s, u".aac"_s}};

// Acts on the first modal dialog of type T once it is shown; the timer belongs to the test.
template <typename T>
class WhenShown {
 public:
  explicit WhenShown(std::function<void(T*)> action) : mAction(std::move(action)) {
    // The timer is owned by WhenShown and is also the connection's context, so polling stops when
    // the WhenShown object is destroyed.
    QObject::connect(&mTimer, &QTimer::timeout, &mTimer, [this] {
      if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
        mTimer.stop();
        mSeen = true;
        // The action may close and delete the dialog, so the guard is checked first; a failed
        // ASSERT returns early from the action, and rejecting a dialog that is still visible keeps
        // the blocked platform call from waiting forever.
        const QPointer<T> guard(dialog);
        mAction(dialog);
        if (!guard.isNull() && guard->isVisible()) guard->reject();  // an action that failed
      }
    });
    mTimer.start(10);
  }
  bool Seen() const { return mSeen; }

 private:
  QTimer mTimer;
  std::function<void(T*)> mAction;
  bool mSeen = false;
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mDir.isValid());
    // Empty files are enough; e.mp4 and f.txt are the two that must not match.
    for (const char* name : {"a.mp3", "B.MP3", "c.Wav", "d.aac", "e.mp4", "f.txt"}) {
      QFile file(mDir.filePath(QString::fromUtf8(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  QTemporaryDir mDir;
};

TEST_F(DialogTest, NameFilterMatchesExtensionsInAnyCaseOnly) {
  const QString filter = platform::NameFilter(kAudio);
  ASSERT_TRUE(filter.startsWith(u"audio ("_s)) << filter.toStdString();
  ASSERT_TRUE(filter.endsWith(u')'));
  // Drops the leading "audio (" (7 characters) and the closing ")", leaving the space-separated
  // patterns; with QDir::CaseSensitive, all four audio names match only if the patterns themselves
  // cover each case.
  const QStringList patterns = filter.mid(7).chopped(1).split(u' ');
  const QStringList matched = QDir(mDir.path()).entryList(patterns, QDir::Files | QDir::CaseSensitive, QDir::Name);
  // QDir::Name sorts by character code, so "B.MP3" comes before "a.mp3".
  EXPECT_EQ(matched, (QStringList{u"B.MP3"_s, u"a.mp3"_s, u"c.Wav"_s, u"d.aac"_s}));
}

TEST_F(DialogTest, OpenDialogAnswersChosenFileOrNullWhenCancelled) {
  const QString chosen = mDir.filePath(u"B.MP3"_s);
  QStringList listed;
  WhenShown<QFileDialog> accept([&](QFileDialog* dialog) {
    dialog->setDirectory(mDir.path());
    // What the dialog lists once it has read the folder.
    auto* model = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex folder = model->index(mDir.path());
    if (model->canFetchMore(folder)) model->fetchMore(folder);
    test_support::WaitUntil([&] { return model->rowCount(folder) >= 4; }, 30000);
    platform::WaitForEvents(100);
    for (int row = 0; row < model->rowCount(folder); ++row) {
      listed << model->fileName(model->index(row, 0, folder));
    }
    listed.sort();
    auto* nameEdit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_NE(nameEdit, nullptr);
    nameEdit->setText(u"B.MP3"_s);
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
  });
  EXPECT_EQ(platform::ShowOpenDialog(u"Choose audio"_s, kAudio), FileItem(chosen));
  EXPECT_TRUE(accept.Seen());
  // Only the four audio files are listed, so the type's filter is applied inside the dialog.
  EXPECT_EQ(listed, (QStringList{u"B.MP3"_s, u"a.mp3"_s, u"c.Wav"_s, u"d.aac"_s}));

  WhenShown<QFileDialog> cancel([](QFileDialog* dialog) { dialog->reject(); });
  // Rejecting the dialog gives a null FileItem.
  EXPECT_TRUE(platform::ShowOpenDialog(u"Choose audio"_s, kAudio).IsNull());
  EXPECT_TRUE(cancel.Seen());
}

TEST_F(DialogTest, SaveDialogSuggestsNameAndAddsNoExtension) {
  QString suggested;
  WhenShown<QFileDialog> accept([&](QFileDialog* dialog) {
    const QStringList selected = dialog->selectedFiles();
    // Read before the folder changes, so it holds the name that the dialog was given to suggest.
    suggested = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
    dialog->setDirectory(mDir.path());
    auto* nameEdit = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_NE(nameEdit, nullptr);
    nameEdit->setText(u"My Book"_s);  // as the user types it
    static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
  });
  const FileItem answer = platform::ShowSaveDialog(u"Save as"_s, u"Title - settings.tavrel"_s,
                                                   FileType{u"Settings"_s, {u".tavrel"_s}});
  EXPECT_TRUE(accept.Seen());
  EXPECT_EQ(suggested, u"Title - settings.tavrel"_s);
  // The answer is the typed name with no ".tavrel" added.
  EXPECT_EQ(answer, FileItem(mDir.filePath(u"My Book"_s)));
  EXPECT_FALSE(answer.Exists()) << "the dialog must not create the file";
}

// The dialogs open in the folder they are given, whatever the process's current folder.
TEST_F(DialogTest, DialogsOpenInTheirStartFolder) {
  // Recorded so the end of the test can show the dialogs did not change the process's current
  // folder.
  const QString otherCurrent = QDir::currentPath();
  const FileItem start(mDir.path());
  QString openFolder;
  WhenShown<QFileDialog> open([&](QFileDialog* dialog) {
    openFolder = dialog->directory().absolutePath();
    dialog->reject();
  });
  EXPECT_TRUE(platform::ShowOpenDialog(u"Open"_s, kAudio, start).IsNull());
  EXPECT_TRUE(open.Seen());
  EXPECT_EQ(openFolder, mDir.path());

  QString saveFolder;
  QString suggested;
  WhenShown<QFileDialog> save([&](QFileDialog* dialog) {
    saveFolder = dialog->directory().absolutePath();
    const QStringList selected = dialog->selectedFiles();
    suggested = selected.isEmpty() ? QString() : selected.first();
    dialog->reject();
  });
  EXPECT_TRUE(platform::ShowSaveDialog(u"Save"_s, u"Either-Or.m4b"_s, kAudio, start).IsNull());
  EXPECT_TRUE(save.Seen());
  EXPECT_EQ(saveFolder, mDir.path());
  // The suggested name is joined to the start folder, not to the current folder.
  EXPECT_EQ(suggested, mDir.filePath(u"Either-Or.m4b"_s));
  EXPECT_EQ(QDir::currentPath(), otherCurrent);
}

TEST(MessageBox, ShowsTextModallyUntilClosed) {
  QString shown;
  WhenShown<QMessageBox> close([&](QMessageBox* box) {
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  platform::ShowMessageBox(u"Please choose an output file."_s);
  EXPECT_TRUE(close.Seen());
  EXPECT_EQ(shown, u"Please choose an output file."_s);
}

// A path in a message is shown as written, never read as markup.
TEST(MessageBox, ShowsMarkupInTheTextLiterally) {
  // The text holds tags and entities that would change if they were read as markup.
  const QString text = u"The output path could not be created: /tmp/<b>x</b> &lt;y&gt;"_s;
  QString visible;
  WhenShown<QMessageBox> close([&](QMessageBox* box) {
    visible = box->findChild<QLabel*>(u"qt_msgbox_label"_s)->text();
    // A label in rich or auto format is reduced to its plain text; only text that was shown
    // literally still equals the original.
    if (box->textFormat() != Qt::PlainText) visible = QTextDocumentFragment::fromHtml(visible).toPlainText();
    box->button(QMessageBox::Ok)->click();
  });
  platform::ShowMessageBox(text);
  EXPECT_TRUE(close.Seen());
  EXPECT_EQ(visible, text);
}

class RecordingDialogs final : public platform::DialogService {
 public:
  RecordingDialogs() { platform::SetDialogServiceForTesting(this); }
  ~RecordingDialogs() override { platform::SetDialogServiceForTesting(nullptr); }
  // Each call is recorded with the arguments that identify it, and the answer set by the test is
  // returned.
  FileItem ShowOpenDialog(const QString& prompt, const FileType& type, const FileItem&) override {
    calls << u"open:"_s + prompt + u':' + type.extensions.join(u';');
    return answer;
  }
  FileItem ShowSaveDialog(const QString& prompt, const QString& name, const FileType&, const FileItem&) override {
    calls << u"save:"_s + prompt + u':' + name;
    return answer;
  }
  void ShowMessageBox(const QString& text) override { calls << u"box:"_s + text; }
  bool OpenURL(const QString& url) override {
    calls << u"url:"_s + url;
    return true;
  }
  QStringList calls;
  FileItem answer;
};

TEST(DialogService, InstalledServiceAnswersInsteadOfAPerson) {
  RecordingDialogs dialogs;
  dialogs.answer = FileItem(u"/tmp/chosen.m4b"_s);
  // The recorded list shows that every platform call reached the installed service, in order and
  // with its arguments.
  EXPECT_EQ(platform::ShowOpenDialog(u"Open"_s, kAudio), dialogs.answer);
  EXPECT_EQ(platform::ShowSaveDialog(u"Save"_s, u"audiobook.m4b"_s, kAudio), dialogs.answer);
  platform::ShowMessageBox(u"Hello"_s);
  EXPECT_TRUE(platform::OpenURL(u"https://example.org/"_s));
  EXPECT_EQ(dialogs.calls, (QStringList{u"open:Open:.mp3;.wav;.aac"_s, u"save:Save:audiobook.m4b"_s,
                                        u"box:Hello"_s, u"url:https://example.org/"_s}));
}

}  // namespace
