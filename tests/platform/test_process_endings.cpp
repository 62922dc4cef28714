// How the application ends when it is told to by a signal or killed: real child processes (a
// helper that sets up its endings as the application does, and the application itself), real
// FFmpeg, a private temporary folder of their own (TMPDIR).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/core/folders.h"
#include "platform/core/folders_testing.h"
#include "support/file_bytes.h"
#include "support/platform_wait.h"
#include "support/process_list.h"
#include "support/qt_print.h"
#include "support/tool_runs.h"

namespace {

const QString kChild = QStringLiteral(QUENDROVE_TEST_BUILD_DIR "/tests/quendrove_process_child");
const QString kApp = QStringLiteral(QUENDROVE_TEST_BUILD_DIR "/Quendrove");

class ProcessEndings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.isValid());
    for (const char* folder : {"app/resources", "sources", "tmp", "bin", "runtime", "base"}) {
      ASSERT_TRUE(QDir().mkpath(Path(QString::fromUtf8(folder))));
    }
    QFile::link(test_support::SystemProgram(QStringLiteral("ffprobe")), Path(QStringLiteral("app/resources/ffprobe")));
    QFile::setPermissions(Path(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void TearDown() override {
    for (const auto& child : children_) {
      if (child->state() != QProcess::NotRunning) {
        child->kill();
        child->waitForFinished(10000);
      }
    }
  }

  QString Path(const QString& relative) const { return world_.filePath(relative); }
  QString Temporary() const { return Path(QStringLiteral("tmp")); }

  // FFmpeg for the helper: plays its input in real time in the runs whose arguments match the
  // pattern; with ignoreStop it reads no stop request there.
  void UseFFmpeg(const QString& pattern, bool ignoreStop = false) {
    test_support::WriteRealTimeFFmpeg(Path(QStringLiteral("app/resources/ffmpeg")), pattern, ignoreStop);
  }

  void AddTones(double seconds) {
    test_support::MakeTone(platform::FileItem(Path(QStringLiteral("sources/a.wav"))), seconds, 440);
    test_support::MakeTone(platform::FileItem(Path(QStringLiteral("sources/b.wav"))), seconds, 550);
  }

  QProcess& Start(const QString& program, const QStringList& arguments) {
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), Temporary());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(program, arguments);
    EXPECT_TRUE(child->waitForStarted(10000)) << program.toStdString();
    children_.push_back(std::move(child));
    return *children_.back();
  }

  // Waits for a line of the child's output and answers it (empty when none came).
  static QString WaitForLine(QProcess& child, const QString& start, int milliseconds = 60000) {
    QString line;
    test_support::WaitUntil(
        [&] {
          while (child.canReadLine()) {
            const QString read = QString::fromLocal8Bit(child.readLine()).trimmed();
            if (read.startsWith(start)) {
              line = read;
              return true;
            }
          }
          child.waitForReadyRead(20);
          return child.state() == QProcess::NotRunning && !child.canReadLine();
        },
        milliseconds);
    return line;
  }

  static void Signal(const QProcess& child, int signal) {
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), signal), 0);
  }

  // The private temporary folder of a helper that was then killed: its lock names a dead process.
  QString KilledProcessFolder() {
    QProcess& child = Start(kChild, {QStringLiteral("hold-temp")});
    const QString folder = WaitForLine(child, Temporary());
    if (folder.isEmpty()) return folder;
    Signal(child, SIGKILL);
    EXPECT_TRUE(child.waitForFinished(10000));
    return folder;
  }

  // A folder holding sub/reduced-1-1.mp3 and, when lock names one, a copy of that lock file.
  static void MakeFolder(const QString& folder, const QString& lock) {
    EXPECT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    EXPECT_TRUE(QFile(folder + QStringLiteral("/sub/reduced-1-1.mp3")).open(QIODevice::WriteOnly));
    if (!lock.isEmpty()) {
      EXPECT_TRUE(QFile::copy(lock, folder + QStringLiteral("/.lock")));
    }
  }

  // Whether a process other than the child runs from the world: FFmpeg or another program there.
  bool FFmpegRuns(const QProcess& child) const {
    return test_support::ProcessRunsFrom(world_.path(), child.processId());
  }

  QTemporaryDir world_;
  std::vector<std::unique_ptr<QProcess>> children_;
};

// SIGTERM, SIGINT and SIGHUP during a conversion take the window's closing path: FFmpeg ends,
// no temporary file stays, and the process quits with 0.
TEST_F(ProcessEndings, SignalDuringAConversionClosesAndQuitsWithZero) {
  const struct {
    const char* name;
    int signal;
    const char* pattern;  // the FFmpeg runs that play in real time
    const char* marker;   // the log text after which the signal comes
  } cases[] = {
      {"SIGTERM while reducing", SIGTERM, "*libmp3lame*", "Reducing source audio"},
      {"SIGINT in the final run", SIGINT, "*concat*", "Running FFmpeg..."},
      {"SIGHUP in the final run", SIGHUP, "*concat*", "Running FFmpeg..."},
  };
  AddTones(20.0);
  for (const auto& c : cases) {
    UseFFmpeg(QString::fromUtf8(c.pattern));
    QFile::remove(Path(QStringLiteral("book.m4b")));
    QProcess& child = Start(kChild, {QStringLiteral("convert"), world_.path(), QString::fromUtf8(c.marker)});
    ASSERT_EQ(WaitForLine(child, QStringLiteral("RUNNING")), QStringLiteral("RUNNING")) << c.name;
    ASSERT_TRUE(test_support::WaitUntil([&] { return FFmpegRuns(child); }, 60000)) << c.name;
    Signal(child, c.signal);
    ASSERT_TRUE(child.waitForFinished(60000)) << c.name;
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << c.name;
    EXPECT_EQ(child.exitCode(), 0) << c.name;
    EXPECT_FALSE(FFmpegRuns(child)) << c.name;
    EXPECT_EQ(test_support::FolderEntries(Temporary()), QStringList()) << c.name;
  }
}

// A second signal while the first one's shutdown waits for FFmpeg ends the process at once; its
// FFmpeg dies with it.
TEST_F(ProcessEndings, SecondSignalEndsTheProcessAtOnce) {
  UseFFmpeg(QStringLiteral("*concat*"), true);
  AddTones(20.0);
  QProcess& child = Start(kChild, {QStringLiteral("convert"), world_.path(), QStringLiteral("Running FFmpeg...")});
  ASSERT_EQ(WaitForLine(child, QStringLiteral("RUNNING")), QStringLiteral("RUNNING"));
  ASSERT_TRUE(test_support::WaitUntil([&] { return FFmpegRuns(child); }, 60000));
  Signal(child, SIGTERM);
  ASSERT_EQ(WaitForLine(child, QStringLiteral("CLOSING")), QStringLiteral("CLOSING"));
  Signal(child, SIGTERM);
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(child.exitCode(), SIGTERM);
  EXPECT_TRUE(test_support::WaitUntil([&] { return !FFmpegRuns(child); }, 5000)) << "FFmpeg outlived the process";
}

// Children never outlive a killed process, whether it waits for them or runs them alongside.
TEST_F(ProcessEndings, ChildrenEndWithAKilledProcess) {
  const QString sleeper = Path(QStringLiteral("bin/sleeper"));
  ASSERT_TRUE(QFile::link(test_support::SystemProgram(QStringLiteral("sleep")), sleeper));
  for (const char* mode : {"run-sync", "run-async"}) {
    QProcess& child = Start(kChild, {QString::fromUtf8(mode), sleeper + QStringLiteral(" 120")});
    ASSERT_EQ(WaitForLine(child, QStringLiteral("RUNNING")), QStringLiteral("RUNNING")) << mode;
    ASSERT_TRUE(test_support::WaitUntil([&] { return FFmpegRuns(child); }, 60000)) << mode;
    Signal(child, SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000)) << mode;
    EXPECT_TRUE(test_support::WaitUntil([&] { return !FFmpegRuns(child); }, 5000)) << mode << ": the child lives on";
  }
}

// A killed conversion: its FFmpeg ends within 5 s, its temporary folder stays behind, and the
// application's next start removes it.
TEST_F(ProcessEndings, NextStartRemovesTheKilledRunsTemporaryFolder) {
  UseFFmpeg(QStringLiteral("*libmp3lame*"));
  AddTones(30.0);
  QProcess& child = Start(kChild, {QStringLiteral("convert"), world_.path(), QStringLiteral("Reducing source audio")});
  ASSERT_EQ(WaitForLine(child, QStringLiteral("RUNNING")), QStringLiteral("RUNNING"));
  ASSERT_TRUE(test_support::WaitUntil([&] { return FFmpegRuns(child); }, 60000));
  Signal(child, SIGKILL);
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_TRUE(test_support::WaitUntil([&] { return !FFmpegRuns(child); }, 5000)) << "FFmpeg outlived the process";
  const QStringList left = test_support::FolderEntries(Temporary());
  ASSERT_EQ(left.size(), 1);
  EXPECT_TRUE(left.first().startsWith(QStringLiteral("quendrove-"))) << left.first().toStdString();
  EXPECT_TRUE(test_support::FolderEntries(Temporary() + u'/' + left.first()).contains(QStringLiteral(".lock")));

  QProcess& app = Start(kApp, {});
  EXPECT_TRUE(test_support::WaitUntil([this] { return test_support::FolderEntries(Temporary()).isEmpty(); }, 30000))
      << test_support::FolderEntries(Temporary()).join(u' ').toStdString();
  Signal(app, SIGTERM);
  ASSERT_TRUE(app.waitForFinished(30000));
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(app.exitCode(), 0);
}

// The sweep removes only this user's folders of the application's naming whose owner is dead,
// never follows a link, and leaves what a live process holds.
TEST_F(ProcessEndings, SweepTouchesOnlyStaleFoldersOfItsOwnNaming) {
  const QString killed = KilledProcessFolder();
  ASSERT_FALSE(killed.isEmpty());
  const QString base = Path(QStringLiteral("base"));
  ASSERT_TRUE(QDir().rename(killed, base + QStringLiteral("/quendrove-Killed")));
  const QString staleLock = base + QStringLiteral("/quendrove-Killed/.lock");
  ASSERT_TRUE(QFile::exists(staleLock));

  const QString outside = Path(QStringLiteral("outside"));
  ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/keep")));
  ASSERT_TRUE(QFile(outside + QStringLiteral("/keep/kept.txt")).open(QIODevice::WriteOnly));
  ASSERT_TRUE(QFile::copy(staleLock, outside + QStringLiteral("/.lock")));
  const auto folder = [&](const QString& name, bool withStaleLock) {
    MakeFolder(base + u'/' + name, withStaleLock ? staleLock : QString());
  };
  folder(QStringLiteral("quendrove-Stale1"), true);
  folder(QStringLiteral("quendrove-NoLock"), false);
  folder(QStringLiteral("quendrove-short"), true);
  folder(QStringLiteral("other-Stale2"), true);
  folder(QStringLiteral("quendrove-Stale3-x"), true);
  // Links to the outside inside a stale folder, at its top and further down, are removed as links.
  ASSERT_TRUE(QFile::link(outside, base + QStringLiteral("/quendrove-Stale1/link")));
  ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/quendrove-Stale1/sub/deeper")));
  ASSERT_TRUE(QFile::link(outside, base + QStringLiteral("/quendrove-Stale1/sub/deeper/link")));
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep/kept.txt"),
                          base + QStringLiteral("/quendrove-Stale1/sub/file-link")));
  // A FIFO is removed without being opened.
  const QByteArray fifo = QFile::encodeName(base + QStringLiteral("/quendrove-Stale1/sub/fifo"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  // A link named like a folder of ours, to a folder with a stale lock.
  ASSERT_TRUE(QFile::link(outside, base + QStringLiteral("/quendrove-Linked")));
  // A folder a live process holds.
  folder(QStringLiteral("quendrove-Alive1"), false);
  QLockFile live(base + QStringLiteral("/quendrove-Alive1/.lock"));
  ASSERT_TRUE(live.tryLock(0));

  platform::RemoveStaleTemporaryFolders(base);

  EXPECT_EQ(test_support::FolderEntries(base), (QStringList{QStringLiteral("other-Stale2"), QStringLiteral("quendrove-Alive1"),
                                         QStringLiteral("quendrove-Linked"), QStringLiteral("quendrove-NoLock"),
                                         QStringLiteral("quendrove-short"), QStringLiteral("quendrove-Stale3-x")}));
  EXPECT_EQ(test_support::FolderEntries(outside), (QStringList{QStringLiteral(".lock"), QStringLiteral("keep")}));
  EXPECT_EQ(test_support::FolderEntries(outside + QStringLiteral("/keep")), QStringList{QStringLiteral("kept.txt")});
  EXPECT_EQ(test_support::FolderEntries(base + QStringLiteral("/quendrove-Alive1")), (QStringList{QStringLiteral(".lock"), QStringLiteral("sub")}));
}

// A stale folder swapped, right after its check, for a link or for another folder: the sweep
// empties the folder it checked, now under the name "moved", leaves it there, and touches nothing
// that stands at the old name.
TEST_F(ProcessEndings, SweepWorksOnTheFolderItChecked) {
  const QString killed = KilledProcessFolder();
  ASSERT_FALSE(killed.isEmpty());
  const QString staleLock = killed + QStringLiteral("/.lock");
  ASSERT_TRUE(QFile::exists(staleLock));
  enum class Swap { LinkToUnrelated, FolderWithStaleLock, EmptyFolder };
  const QStringList unrelatedEntries{QStringLiteral(".lock"), QStringLiteral("sub")};
  const struct {
    const char* name;
    Swap swap;
    bool linkAtName;
    QStringList atName;  // what the old name shows afterwards
  } cases[] = {
      {"a link to an unrelated folder", Swap::LinkToUnrelated, true, unrelatedEntries},
      {"a folder with a stale lock", Swap::FolderWithStaleLock, false, unrelatedEntries},
      {"an empty folder", Swap::EmptyFolder, false, {}},
  };
  struct HookReset {
    ~HookReset() { platform::SetSweepCheckedHookForTesting({}); }
  } hookReset;
  int caseNumber = 0;
  for (const auto& c : cases) {
    const QString base = Path(QStringLiteral("swap%1").arg(++caseNumber));
    const QString name = QStringLiteral("quendrove-Swap01");
    const QString unrelated = base + QStringLiteral("/unrelated");
    MakeFolder(base + u'/' + name, staleLock);
    MakeFolder(unrelated, staleLock);
    QStringList hooked;
    platform::SetSweepCheckedHookForTesting([&](const QString& checked) {
      hooked << checked;
      EXPECT_TRUE(QDir().rename(base + u'/' + name, base + QStringLiteral("/moved"))) << c.name;
      switch (c.swap) {
        case Swap::LinkToUnrelated:
          EXPECT_TRUE(QFile::link(unrelated, base + u'/' + name)) << c.name;
          break;
        case Swap::FolderWithStaleLock:
          MakeFolder(base + u'/' + name, staleLock);
          break;
        case Swap::EmptyFolder:
          EXPECT_TRUE(QDir().mkdir(base + u'/' + name)) << c.name;
          break;
      }
    });

    platform::RemoveStaleTemporaryFolders(base);

    platform::SetSweepCheckedHookForTesting({});
    EXPECT_EQ(hooked, QStringList{name}) << c.name;
    EXPECT_EQ(test_support::FolderEntries(base), (QStringList{QStringLiteral("moved"), name, QStringLiteral("unrelated")}))
        << c.name;
    EXPECT_EQ(test_support::FolderEntries(base + QStringLiteral("/moved")), QStringList()) << c.name;
    EXPECT_EQ(QFileInfo(base + u'/' + name).isSymLink(), c.linkAtName) << c.name;
    EXPECT_EQ(test_support::FolderEntries(base + u'/' + name), c.atName) << c.name;
    EXPECT_EQ(test_support::FolderEntries(unrelated), unrelatedEntries) << c.name;
    EXPECT_EQ(test_support::FolderEntries(unrelated + QStringLiteral("/sub")), QStringList{QStringLiteral("reduced-1-1.mp3")})
        << c.name;
  }
}

// A folder of another user is left alone (needs root to make one).
TEST_F(ProcessEndings, SweepLeavesAnotherUsersFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  const QString killed = KilledProcessFolder();
  ASSERT_FALSE(killed.isEmpty());
  ASSERT_EQ(::chown(QFile::encodeName(killed).constData(), 65534, 65534), 0);
  platform::RemoveStaleTemporaryFolders(Temporary());
  EXPECT_TRUE(QFileInfo::exists(killed));
  ASSERT_EQ(::chown(QFile::encodeName(killed).constData(), ::geteuid(), ::getegid()), 0);
  platform::RemoveStaleTemporaryFolders(Temporary());
  EXPECT_FALSE(QFileInfo::exists(killed));
}

}  // namespace
