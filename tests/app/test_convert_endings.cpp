// How `Quendrove --convert` ends: the application itself in a world of its own (HOME, data,
// TMPDIR), with a copy of the system's FFmpeg on PATH that can play its input in real time.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "project/settings_file.h"
#include "support/file_bytes.h"
#include "support/platform_wait.h"
#include "support/process_list.h"
#include "support/qt_print.h"
#include "support/tool_runs.h"

namespace {

const QString kApp = QStringLiteral(QUENDROVE_TEST_BUILD_DIR "/Quendrove");

// A display no X server answers: it has no socket, abstract or in /tmp/.X11-unix, and no lock file.
QString UnansweredDisplay() {
  QFile sockets(QStringLiteral("/proc/net/unix"));
  if (!sockets.open(QIODevice::ReadOnly)) return {};
  const QString listening = QString::fromLocal8Bit(sockets.readAll());
  for (int number = 77; number < 1000; ++number) {
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
        listening.contains(u'@' + socket + u'\n'))
      continue;
    return u':' + QString::number(number);
  }
  return {};
}

class ConvertEndings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world_.isValid());
    for (const char* folder : {"bin", "sources", "tmp", "home", "data", "config", "runtime"}) {
      ASSERT_TRUE(QDir().mkpath(Path(QString::fromUtf8(folder))));
    }
    ASSERT_TRUE(QFile::setPermissions(Path(QStringLiteral("runtime")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::link(test_support::SystemProgram(QStringLiteral("ffprobe")), Path(QStringLiteral("bin/ffprobe"))));
    UseFFmpeg(QStringLiteral("*never*"));
  }

  void TearDown() override {
    if (app_ && app_->state() != QProcess::NotRunning) {
      app_->kill();
      app_->waitForFinished(10000);
    }
  }

  QString Path(const QString& relative) const { return world_.filePath(relative); }
  QString Book() const { return Path(QStringLiteral("book.m4b")); }
  QString Project() const { return Path(QStringLiteral("book.tavrel")); }

  // The FFmpeg on the application's PATH; it plays its input in real time in the runs whose
  // arguments match the pattern.
  void UseFFmpeg(const QString& pattern) { test_support::WriteRealTimeFFmpeg(Path(QStringLiteral("bin/ffmpeg")), pattern); }

  QString Tone(const QString& name, double seconds, int frequency) {
    const QString path = Path(QStringLiteral("sources/") + name);
    test_support::MakeTone(platform::FileItem(path), seconds, frequency);
    return path;
  }

  void WriteProject(const QStringList& tracks) {
    project::ProjectSettings settings;
    settings.title = QStringLiteral("Endings");
    settings.outputPath = Book();
    for (const QString& track : tracks) settings.tracks.append({track, QFileInfo(track).baseName()});
    project::SaveSettingsFile(Project(), settings);
  }

  // Starts the application; with ignoreHangup it starts with SIGHUP ignored, as under nohup.
  QProcess& Start(const QStringList& arguments, bool ignoreHangup = false) { return Start(arguments, {}, ignoreHangup); }

  // Starts the application with arguments, and in a current folder, given as bytes that no text
  // may name: the child enters the folder and starts the application itself.
  QProcess& StartInBytes(const QByteArray& folder, const QList<QByteArray>& arguments) {
    return Start({}, ByteStart{folder, arguments});
  }

  struct ByteStart {
    QByteArray folder;
    QList<QByteArray> arguments;
  };

  QProcess& Start(const QStringList& arguments, const std::optional<ByteStart>& bytes, bool ignoreHangup = false) {
    app_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), Path(QStringLiteral("bin")) + u':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Path(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("TMPDIR"), Path(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (prepare_) prepare_(*app_, environment);
    app_->setProcessEnvironment(environment);
    // What execve() takes, made before the fork: the child only reads it.
    std::vector<QByteArray> held;
    std::vector<char*> argv;
    std::vector<char*> envp;
    if (bytes) {
      held.push_back(QFile::encodeName(program_));
      for (const QByteArray& argument : bytes->arguments) held.push_back(argument);
      const qsizetype environmentStart = static_cast<qsizetype>(held.size());
      for (const QString& variable : environment.toStringList()) held.push_back(variable.toLocal8Bit());
      for (qsizetype i = 0; i < static_cast<qsizetype>(held.size()); ++i) {
        (i < environmentStart ? argv : envp).push_back(held[static_cast<size_t>(i)].data());
      }
      argv.push_back(nullptr);
      envp.push_back(nullptr);
    }
    const char* folder = bytes ? bytes->folder.constData() : nullptr;
    app_->setChildProcessModifier([ignoreHangup, user = user_, folder, &argv, &envp] {
      // Some cases make Qt abort on purpose: they leave no core file.
      const struct rlimit noCore {0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      if (ignoreHangup) ::signal(SIGHUP, SIG_IGN);
      if (user && (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(127);
      if (folder == nullptr) return;
      if (::chdir(folder) != 0) ::_exit(126);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    });
    app_->start(program_, arguments);
    EXPECT_TRUE(app_->waitForStarted(10000));
    return *app_;
  }

  struct Ended {
    int exitCode = -1;
    QString out;
    QString err;
  };
  // Waits for the application to end normally and answers its code and output.
  Ended Finish(int milliseconds = 120000) {
    Ended ended;
    EXPECT_TRUE(app_->waitForFinished(milliseconds)) << "the application did not end";
    EXPECT_EQ(app_->exitStatus(), QProcess::NormalExit);
    ended.exitCode = app_->exitCode();
    ended.out = QString::fromLocal8Bit(app_->readAllStandardOutput());
    ended.err = QString::fromLocal8Bit(app_->readAllStandardError());
    return ended;
  }

  bool Runs(const QString& fragment) const { return test_support::ProcessRunsFrom(fragment, app_->processId()); }

  // What ffprobe shows of the book's `entries`, one value a line.
  QString ProbeBook(const QString& entries) const {
    const test_support::ToolRun run = test_support::RunSystemTool(
        QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"), entries,
         QStringLiteral("-of"), QStringLiteral("csv=p=0"), Book()},
        test_support::ToolOutput::StandardOutput);
    return QString::fromUtf8(run.output);
  }

  // The book's length in milliseconds, as ffprobe reads its container.
  qint64 BookMilliseconds() const {
    return static_cast<qint64>(ProbeBook(QStringLiteral("format=duration")).trimmed().toDouble() * 1000.0 + 0.5);
  }

  // The display variables of a session: DISPLAY and QT_QPA_PLATFORM are left out or set to
  // `display` and `platform`; WAYLAND_DISPLAY and XDG_SESSION_TYPE are left out. The application
  // runs in the world.
  void InSession(const std::optional<QString>& display, const std::optional<QString>& platform) {
    QList<std::pair<QString, QString>> set;
    if (display) set.append({QStringLiteral("DISPLAY"), *display});
    if (platform) set.append({QStringLiteral("QT_QPA_PLATFORM"), *platform});
    prepare_ = [this, set](QProcess& app, QProcessEnvironment& environment) {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromUtf8(name));
      for (const auto& [name, value] : set) environment.insert(name, value);
      app.setWorkingDirectory(world_.path());
    };
  }
  // A session without a display (ssh, cron, CI).
  void WithoutDisplay(const std::optional<QString>& platform = std::nullopt) { InSession(std::nullopt, platform); }

  // A project of two tones: "a" of one second, "b" of two.
  void WriteTwoTones() {
    WriteProject({Tone(QStringLiteral("a.wav"), 1.0, 440), Tone(QStringLiteral("b.wav"), 2.0, 550)});
  }

  // The run wrote the whole book of WriteTwoTones() and left no temporary file.
  void ExpectWholeBook(const Ended& ended, const std::string& name) const {
    EXPECT_EQ(ended.exitCode, 0) << name << ": " << ended.err.toStdString();
    EXPECT_EQ(ended.out, QStringLiteral("Conversion complete\n")) << name;
    EXPECT_NEAR(BookMilliseconds(), 3'000, 200) << name;  // AAC priming adds about a tenth of a second
    EXPECT_EQ(BookChapters(), QStringList({QStringLiteral("a"), QStringLiteral("b")})) << name;
    EXPECT_EQ(test_support::FolderEntries(Path(QStringLiteral("tmp"))), QStringList()) << name;
  }

  // The book's chapter titles, as ffprobe reads them.
  QStringList BookChapters() const {
    return ProbeBook(QStringLiteral("chapter_tags=title")).split(u'\n', Qt::SkipEmptyParts);
  }

  // Runs the application as an unprivileged user: under root, as "nobody", to whom the world
  // then belongs.
  void AsUnprivilegedUser() {
    if (::geteuid() != 0) return;
    constexpr uid_t kNobody = 65534;
    user_ = kNobody;
    // The build may lie where that user cannot reach: a copy of the application runs.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("app"))));
    program_ = Path(QStringLiteral("app/Quendrove"));
    ASSERT_TRUE(QFile::copy(kApp, program_));
    QDirIterator entries(world_.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    QStringList paths{world_.path()};
    while (entries.hasNext()) paths << entries.next();
    for (const QString& path : paths) ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
  }

  QTemporaryDir world_;
  std::optional<uid_t> user_;
  QString program_ = kApp;
  std::unique_ptr<QProcess> app_;
  std::function<void(QProcess&, QProcessEnvironment&)> prepare_;  // just before the start
};

const QString kNeedsDisplay = QStringLiteral(
    "Quendrove needs a display to show its window; --convert PROJECT.tavrel converts a project without one.\n");

// Without a display, the command line is answered and the window refused with a line; nothing
// starts Qt's platform.
TEST_F(ConvertEndings, CommandLineNeedsNoDisplay) {
  WriteProject({Tone(QStringLiteral("a.wav"), 1.0, 440)});
  const struct {
    QStringList arguments;
    std::optional<QString> platform;  // QT_QPA_PLATFORM; left out when none
    int exitCode;
    QString outStart;
    QString err;  // the whole error output, or its start when it ends with the usage
  } cases[] = {
      {{QStringLiteral("--help")}, {}, 0, QStringLiteral("Usage: "), QString()},
      {{QStringLiteral("--bogus")}, {}, 2, QString(), QStringLiteral("Unknown option: --bogus\nUsage: ")},
      {{QStringLiteral("--convert")}, {}, 2, QString(), QStringLiteral("--convert needs a project file\nUsage: ")},
      {{}, {}, 1, QString(), kNeedsDisplay},
      {{Project()}, {}, 1, QString(), kNeedsDisplay},
      {{Project()}, QString(), 1, QString(), kNeedsDisplay},
  };
  for (const auto& c : cases) {
    const std::string name = c.arguments.join(u' ').toStdString() + (c.platform ? " QT_QPA_PLATFORM=" : "");
    WithoutDisplay(c.platform);
    Start(c.arguments);
    const Ended ended = Finish(30000);
    EXPECT_EQ(ended.exitCode, c.exitCode) << name;
    EXPECT_TRUE(ended.out.startsWith(c.outStart)) << name << ": " << ended.out.toStdString();
    EXPECT_EQ(ended.out.isEmpty(), c.outStart.isEmpty()) << name;
    if (c.err.endsWith(QStringLiteral("Usage: ")))
      EXPECT_TRUE(ended.err.startsWith(c.err)) << name << ": " << ended.err.toStdString();
    else
      EXPECT_EQ(ended.err, c.err) << name;
  }
  EXPECT_FALSE(QFileInfo::exists(Book()));
}

// Without a working display (none, or one no X server answers, as a stale ssh -X or tmux session
// leaves it), a conversion runs on Qt's offscreen platform and writes the whole book.
TEST_F(ConvertEndings, ConvertsWithoutWorkingDisplay) {
  const QString unanswered = UnansweredDisplay();
  ASSERT_FALSE(unanswered.isEmpty());
  const QString noConnection = QStringLiteral("could not connect to display ") + unanswered;
  WriteTwoTones();
  const struct {
    const char* name;
    std::optional<QString> display;   // DISPLAY; left out when none
    std::optional<QString> platform;  // QT_QPA_PLATFORM; left out when none
    QStringList options;
    bool triesDisplay;  // Qt's xcb platform tries the display first
  } cases[] = {
      {"QT_QPA_PLATFORM unset", {}, {}, {}, false},
      {"QT_QPA_PLATFORM empty", {}, QString(), {}, false},
      {"DISPLAY no server answers", unanswered, {}, {}, true},
      {"DISPLAY no server answers, QT_QPA_PLATFORM empty", unanswered, QString(), {}, true},
      {"-display no server answers", {}, {}, {QStringLiteral("-display"), unanswered}, true},
  };
  for (const auto& c : cases) {
    QFile::remove(Book());
    InSession(c.display, c.platform);
    Start(QStringList{QStringLiteral("--convert"), Project()} + c.options);
    const Ended ended = Finish();
    ExpectWholeBook(ended, c.name);
    EXPECT_EQ(ended.err.contains(noConnection), c.triesDisplay) << c.name << ": " << ended.err.toStdString();
  }
}

// Qt's own options are set aside for Qt, with their values, and change nothing in a conversion.
TEST_F(ConvertEndings, ConvertsWithQtsOwnOptions) {
  WriteTwoTones();
  Start({QStringLiteral("-title"), QStringLiteral("a.tavrel"), QStringLiteral("--convert"),
         QStringLiteral("--name"), QStringLiteral("Reader"), QStringLiteral("-nograb"), Project(),
         QStringLiteral("-visual"), QStringLiteral("0x21"), QStringLiteral("--dograb"),
         QStringLiteral("-testability"), QStringLiteral("--icon"), QStringLiteral("b.tavrel")});
  ExpectWholeBook(Finish(), "Qt's own options");
}

// A platform of the user's own is neither replaced nor refused, also without a display: a platform
// that does not exist makes Qt give up, naming it.
TEST_F(ConvertEndings, OwnPlatformIsKeptWithoutDisplay) {
  WriteProject({Tone(QStringLiteral("a.wav"), 1.0, 440)});
  const QString platform = QStringLiteral("nosuchplatform");
  const struct {
    QStringList arguments;
    std::optional<QString> platform;
  } cases[] = {
      {{QStringLiteral("--convert"), Project()}, platform},
      {{Project()}, platform},
      {{QStringLiteral("-platform"), platform, Project()}, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string name = c.arguments.join(u' ').toStdString();
    WithoutDisplay(c.platform);
    Start(c.arguments);
    ASSERT_TRUE(app_->waitForFinished(60000)) << name;
    EXPECT_EQ(app_->exitStatus(), QProcess::CrashExit) << name;
    const QString err = QString::fromLocal8Bit(app_->readAllStandardError());
    EXPECT_TRUE(err.contains(u'"' + platform + u'"')) << name << ": " << err.toStdString();
    EXPECT_FALSE(err.contains(kNeedsDisplay)) << name;
    EXPECT_FALSE(QFileInfo::exists(Book())) << name;
  }
}

// A project file that is a FIFO, or a link to one, would block the start in open(): it is refused
// at once and nothing is written.
TEST_F(ConvertEndings, FifoProjectFileIsRefused) {
  const QString fifo = Path(QStringLiteral("fifo.tavrel"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = Path(QStringLiteral("link.tavrel"));
  ASSERT_TRUE(QFile::link(fifo, link));
  for (const QString& project : {fifo, link}) {
    Start({QStringLiteral("--convert"), project});
    const Ended ended = Finish(60000);  // only a guard against a hang
    EXPECT_EQ(ended.exitCode, 1) << project.toStdString();
    EXPECT_EQ(ended.err, QStringLiteral("Unable to load settings: Not a regular file\n")) << project.toStdString();
    EXPECT_EQ(ended.out, QString()) << project.toStdString();
    EXPECT_EQ(test_support::FolderEntries(Path(QStringLiteral("tmp"))), QStringList()) << project.toStdString();
  }
  EXPECT_EQ(test_support::FolderEntries(world_.path()),
            QStringList({QStringLiteral("bin"), QStringLiteral("config"), QStringLiteral("data"),
                         QStringLiteral("fifo.tavrel"), QStringLiteral("home"), QStringLiteral("link.tavrel"),
                         QStringLiteral("runtime"), QStringLiteral("sources"), QStringLiteral("tmp")}));
}

TEST_F(ConvertEndings, RefusedCommandLineExitsWithTwoWhateverElseItHolds) {
  const struct {
    QStringList arguments;
    int exitCode;
    bool usageOnStdout;
  } cases[] = {
      {{QStringLiteral("--help")}, 0, true},
      {{QStringLiteral("--help"), QStringLiteral("--bogus")}, 2, false},
      {{QStringLiteral("--bogus"), QStringLiteral("--help")}, 2, false},
      {{QStringLiteral("-h"), QStringLiteral("a.tavrel"), QStringLiteral("b.tavrel")}, 2, false},
  };
  for (const auto& c : cases) {
    Start(c.arguments);
    const Ended ended = Finish(30000);
    EXPECT_EQ(ended.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
    EXPECT_EQ(ended.out.startsWith(QStringLiteral("Usage: ")), c.usageOnStdout) << c.arguments.join(u' ').toStdString();
  }
}

// A project whose track is gone gives no book with a chapter missing: nothing is converted and an
// older book stays as it was.
TEST_F(ConvertEndings, MissingTrackConvertsNothing) {
  const QString a = Tone(QStringLiteral("a.wav"), 1.0, 440);
  const QString b = Tone(QStringLiteral("b.wav"), 1.0, 550);
  const QString c = Tone(QStringLiteral("c.wav"), 1.0, 660);
  WriteProject({a, b, c});
  ASSERT_TRUE(QFile::remove(b));
  QFile older(Book());
  ASSERT_TRUE(older.open(QIODevice::WriteOnly));
  older.write("an older book");
  older.close();

  Start({QStringLiteral("--convert"), Project()});
  const Ended ended = Finish();
  EXPECT_EQ(ended.exitCode, 1);
  EXPECT_EQ(ended.err.split(u'\n', Qt::SkipEmptyParts),
            QStringList({QStringLiteral("Skipped missing file: ") + b,
                         QStringLiteral("Not converted: the project names tracks that could not be loaded.")}));
  ASSERT_TRUE(older.open(QIODevice::ReadOnly));
  EXPECT_EQ(older.readAll(), QByteArray("an older book"));
  EXPECT_EQ(test_support::FolderEntries(Path(QStringLiteral("tmp"))), QStringList());
}

// ffprobe would wait for ever on a FIFO: the track has no duration, so the conversion is refused.
TEST_F(ConvertEndings, FifoTrackFailsTheConversion) {
  const QString a = Tone(QStringLiteral("a.wav"), 1.0, 440);
  const QString fifo = Path(QStringLiteral("sources/b.mp3"));
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  WriteProject({a, fifo});

  Start({QStringLiteral("--convert"), Project()});
  const Ended ended = Finish(60000);
  EXPECT_EQ(ended.exitCode, 1);
  EXPECT_TRUE(ended.err.contains(
      QStringLiteral("Unable to read the duration for one or more files. Make sure FFmpeg can open them.")))
      << ended.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(Book()));
}

// A book its owner made read-only is kept, as cp would keep it: the final run does not start.
TEST_F(ConvertEndings, ReadOnlyBookIsKept) {
  WriteProject({Tone(QStringLiteral("a.wav"), 1.0, 440)});
  ASSERT_TRUE(test_support::WriteBytes(Book(), "an older book"));
  ASSERT_TRUE(QFile::setPermissions(Book(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  AsUnprivilegedUser();
  const QStringList entriesBefore = test_support::FolderEntries(world_.path());

  Start({QStringLiteral("--convert"), Project()});
  const Ended ended = Finish();
  EXPECT_EQ(ended.exitCode, 1);
  EXPECT_EQ(ended.err, QStringLiteral("Unable to write the audiobook: Cannot write: ") + Book() +
                           QStringLiteral(" (Permission denied)\n"));
  EXPECT_EQ(test_support::ReadBytes(Book()), QByteArray("an older book"));
  EXPECT_EQ(test_support::FolderEntries(world_.path()), entriesBefore);
  EXPECT_EQ(test_support::FolderEntries(Path(QStringLiteral("tmp"))), QStringList());
}

// The book goes to the very file that opening the output path writes, byte for byte, or nowhere:
// a name that is not valid text, or an output that is no regular file, is refused before the
// final run, and the file beside it that text would name instead is never touched.
TEST_F(ConvertEndings, BookLandsAtTheVeryFileOrNowhere) {
  WriteTwoTones();
  const QByteArray world = QFile::encodeName(world_.path());
  const auto at = [&](const char* name) { return world + '/' + name; };
  const auto put = [&](const char* name, const QByteArray& content) {
    ASSERT_TRUE(test_support::WriteBytesAt(at(name), content)) << name;
  };
  const auto content = [&](const char* name) { return test_support::ReadBytesAt(at(name)); };
  const auto exists = [&](const char* name) { return test_support::EntryExistsAt(at(name)); };
  const QByteArray book = QFile::encodeName(Book());
  const struct {
    const char* name;
    const char* linkTo;  // book.m4b is a link to it, or a FIFO when none
    const char* older;   // what it holds before, when it exists
    const char* decoy;   // the name text would turn it into, beside it
    QString err;         // empty: the book is written there
  } cases[] = {
      {"a name starting with U+FEFF", "\xEF\xBB\xBF" "notes.m4b", "an older book", "notes.m4b", QString()},
      {"a name holding the byte FF", "\xFF" "book.m4b", nullptr, "\xEF\xBF\xBD" "book.m4b",
       QStringLiteral("Unable to write the audiobook: Cannot write: ") + world_.path() +
           QStringLiteral("/\uFFFDbook.m4b (the name is not valid text)\n")},
      {"a FIFO", nullptr, nullptr, "notes.m4b",
       QStringLiteral("Unable to write the audiobook: Cannot write: ") + Book() +
           QStringLiteral(" (Not a regular file)\n")},
  };
  for (const auto& c : cases) {
    ::unlink(book.constData());
    if (c.linkTo) {
      ASSERT_EQ(::symlink(c.linkTo, book.constData()), 0) << c.name;
      if (c.older) put(c.linkTo, c.older);
    } else {
      ASSERT_EQ(::mkfifo(book.constData(), 0600), 0) << c.name;
    }
    put(c.decoy, "decoy");
    const QStringList entriesBefore = test_support::FolderEntries(world_.path());

    Start({QStringLiteral("--convert"), Project()});
    if (c.err.isEmpty()) {
      ExpectWholeBook(Finish(), c.name);
      EXPECT_EQ(content(c.linkTo).mid(4, 4), QByteArray("ftyp")) << c.name;
    } else {
      const Ended ended = Finish();
      EXPECT_EQ(ended.exitCode, 1) << c.name;
      EXPECT_EQ(ended.err, c.err) << c.name;
      EXPECT_EQ(ended.out, QString()) << c.name;
      if (c.linkTo) {
        EXPECT_FALSE(exists(c.linkTo)) << c.name;
      }
      EXPECT_EQ(test_support::FolderEntries(Path(QStringLiteral("tmp"))), QStringList()) << c.name;
    }
    EXPECT_EQ(test_support::FolderEntries(world_.path()), entriesBefore) << c.name;
    EXPECT_EQ(content(c.decoy), QByteArray("decoy")) << c.name;
    struct stat info {};
    ASSERT_EQ(::lstat(book.constData(), &info), 0) << c.name;
    EXPECT_EQ(c.linkTo ? S_ISLNK(info.st_mode) : S_ISFIFO(info.st_mode), true) << c.name;
    ::unlink(at(c.decoy).constData());
    if (c.linkTo) ::unlink(at(c.linkTo).constData());
  }
}

// Names from the command line and the current folder are taken byte for byte: the project and the
// book are the very files they name, or the run is refused with a line, and a file or folder whose
// name differs only in those bytes is never touched.
TEST_F(ConvertEndings, NamesAreTakenAsTheSystemGivesThem) {
  const QString a = Tone(QStringLiteral("a.wav"), 1.0, 440);
  const QString b = Tone(QStringLiteral("b.wav"), 2.0, 550);
  const QByteArray kOlder = "an older book";
  const QString kBadFolder = QStringLiteral(" (the current folder's name is not valid text)\n");
  const struct {
    const char* name;
    QByteArray folder;                                // the current folder, below the case's own
    QList<QByteArray> arguments;                      // after --convert; "@" stands for the case's folder
    QList<std::pair<QByteArray, QString>> projects;   // a name, and its book's path ("@" as above)
    QList<QByteArray> folders;                        // made first
    QByteArray older;                                 // a book that stays as it was; none when empty
    QString err;                                      // "@" as above; empty: the book is written at @/book.m4b
  } cases[] = {
      {"a relative project name starting with U+FEFF", "", {"\xEF\xBB\xBFp.tavrel"},
       {{"\xEF\xBB\xBFp.tavrel", QStringLiteral("@/book.m4b")}, {"p.tavrel", QStringLiteral("@/other.m4b")}}, {},
       "other.m4b", QString()},
      {"a project name holding the byte FF", "", {"@/\xFFp.tavrel"},
       {{"\xFFp.tavrel", QStringLiteral("@/book.m4b")}, {"\xEF\xBF\xBDp.tavrel", QStringLiteral("@/other.m4b")}}, {},
       "other.m4b",
       QStringLiteral("Unable to load settings: Cannot use: @/\uFFFDp.tavrel (the name is not valid text)\n")},
      {"a relative output in a folder holding the byte FF, its twin beside it", "\xFF" "dir", {"@/rel.tavrel"},
       {{"rel.tavrel", QStringLiteral("book.m4b")}}, {"\xFF" "dir", "\xEF\xBF\xBD" "dir"},
       "\xEF\xBF\xBD" "dir/book.m4b",
       QStringLiteral("The output path could not be created: Cannot make absolute: book.m4b") + kBadFolder},
      {"a relative output in a folder holding the byte FF, no twin", "\xFF" "dir", {"@/rel.tavrel"},
       {{"rel.tavrel", QStringLiteral("book.m4b")}}, {"\xFF" "dir"}, "",
       QStringLiteral("The output path could not be created: Cannot make absolute: book.m4b") + kBadFolder},
      {"a relative project name in a folder holding the byte FF", "\xFF" "dir", {"rel.tavrel"},
       {{"\xFF" "dir/rel.tavrel", QStringLiteral("@/book.m4b")},
        {"\xEF\xBF\xBD" "dir/rel.tavrel", QStringLiteral("@/other.m4b")}},
       {"\xFF" "dir", "\xEF\xBF\xBD" "dir"}, "other.m4b",
       QStringLiteral("Unable to load settings: Cannot make absolute: rel.tavrel") + kBadFolder},
  };
  int number = 0;
  for (const auto& c : cases) {
    // Each case in a folder of its own.
    const QString base = Path(QStringLiteral("case") + QString::number(++number));
    ASSERT_TRUE(QDir().mkpath(base));
    const QByteArray baseBytes = QFile::encodeName(base);
    const auto at = [&](const QByteArray& name) { return baseBytes + '/' + name; };
    const auto placed = [&](QString text) { return text.replace(u'@', base); };
    for (const QByteArray& folder : c.folders) ASSERT_EQ(::mkdir(at(folder).constData(), 0755), 0) << c.name;
    for (const auto& [name, output] : c.projects) {
      project::ProjectSettings settings;
      settings.title = QStringLiteral("Endings");
      settings.outputPath = placed(output);
      settings.tracks = {{a, QStringLiteral("a")}, {b, QStringLiteral("b")}};
      ASSERT_TRUE(test_support::WriteBytesAt(at(name), project::FormatSettingsText(settings).toUtf8())) << c.name;
    }
    if (!c.older.isEmpty()) {
      ASSERT_TRUE(test_support::WriteBytesAt(at(c.older), kOlder)) << c.name;
    }
    const QList<QByteArray> treeBefore = test_support::TreeAt(baseBytes);
    QList<QByteArray> arguments{QByteArrayLiteral("--convert")};
    for (const QByteArray& argument : c.arguments) arguments << QByteArray(argument).replace('@', baseBytes);

    StartInBytes(at(c.folder), arguments);
    const Ended ended = Finish();
    QList<QByteArray> treeAfter = treeBefore;
    if (c.err.isEmpty()) {
      EXPECT_EQ(ended.exitCode, 0) << c.name << ": " << ended.err.toStdString();
      EXPECT_EQ(ended.out, QStringLiteral("Conversion complete\n")) << c.name;
      const test_support::ToolRun chapters = test_support::RunSystemTool(
          QStringLiteral("ffprobe"),
          {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
           QStringLiteral("chapter_tags=title"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
           base + QStringLiteral("/book.m4b")},
          test_support::ToolOutput::StandardOutput);
      EXPECT_EQ(chapters.output, QByteArray("a\nb\n")) << c.name;
      treeAfter << "book.m4b";
      std::sort(treeAfter.begin(), treeAfter.end());
    } else {
      EXPECT_EQ(ended.exitCode, 1) << c.name;
      EXPECT_EQ(ended.err, placed(c.err)) << c.name;
      EXPECT_EQ(ended.out, QString()) << c.name;
    }
    EXPECT_EQ(test_support::TreeAt(baseBytes), treeAfter) << c.name;
    if (!c.older.isEmpty()) {
      EXPECT_EQ(test_support::ReadBytesAt(at(c.older)), kOlder) << c.name;
    }
    EXPECT_EQ(test_support::FolderEntries(Path(QStringLiteral("tmp"))), QStringList()) << c.name;
    // Qt cannot remove what no text names.
    std::filesystem::remove_all(std::filesystem::path(baseBytes.toStdString()));
  }
}

// A termination signal stops the conversion through the window's closing path and ends with the
// shell's code for it: FFmpeg ends and no temporary file stays.
TEST_F(ConvertEndings, SignalStopsWithTheShellsCode) {
  const struct {
    const char* name;
    int signal;
    const char* pattern;  // the FFmpeg runs that play in real time
    QString running;      // a fragment of their command line
    int exitCode;
  } cases[] = {
      {"SIGTERM in the final run", SIGTERM, "*concat*", Path(QStringLiteral(".book.m4b.partial-")), 143},
      {"SIGINT while reducing", SIGINT, "*libmp3lame*", Path(QStringLiteral("tmp/")), 130},
  };
  WriteProject({Tone(QStringLiteral("a.wav"), 20.0, 440), Tone(QStringLiteral("b.wav"), 20.0, 550)});
  for (const auto& c : cases) {
    UseFFmpeg(QString::fromUtf8(c.pattern));
    ASSERT_TRUE(test_support::WriteBytes(Book(), QByteArrayLiteral("an older book")));
    QProcess& app = Start({QStringLiteral("--convert"), Project()});
    ASSERT_TRUE(test_support::WaitUntil([&] { return Runs(c.running); }, 120000)) << c.name;
    ASSERT_EQ(::kill(static_cast<pid_t>(app.processId()), c.signal), 0);
    const Ended ended = Finish();
    EXPECT_EQ(ended.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(ended.err.trimmed(), QStringLiteral("Conversion stopped by user")) << c.name;
    EXPECT_EQ(ended.out, QString()) << c.name;
    EXPECT_FALSE(Runs(Path(QString()))) << c.name << ": FFmpeg outlived the application";
    EXPECT_EQ(test_support::FolderEntries(Path(QStringLiteral("tmp"))), QStringList()) << c.name;
    // The older book is whole, and nothing half written stands beside it.
    EXPECT_EQ(test_support::ReadBytes(Book()), QByteArrayLiteral("an older book")) << c.name;
    EXPECT_EQ(test_support::FolderEntries(Path(QString())),
              QStringList({QStringLiteral("bin"), QStringLiteral("book.m4b"), QStringLiteral("book.tavrel"),
                           QStringLiteral("config"), QStringLiteral("data"), QStringLiteral("home"),
                           QStringLiteral("runtime"), QStringLiteral("sources"), QStringLiteral("tmp")}))
        << c.name;
  }
}

// Under nohup SIGHUP is ignored before the application starts, and stays ignored: the book is whole.
TEST_F(ConvertEndings, IgnoredHangupChangesNothing) {
  UseFFmpeg(QStringLiteral("*concat*"));
  WriteProject({Tone(QStringLiteral("a.wav"), 2.0, 440), Tone(QStringLiteral("b.wav"), 2.0, 550)});
  QProcess& app = Start({QStringLiteral("--convert"), Project()}, true);
  ASSERT_TRUE(test_support::WaitUntil([&] { return Runs(Path(QStringLiteral(".book.m4b.partial-"))); }, 120000));
  ASSERT_EQ(::kill(static_cast<pid_t>(app.processId()), SIGHUP), 0);
  const Ended ended = Finish();
  EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
  EXPECT_EQ(ended.out.trimmed(), QStringLiteral("Conversion complete"));
  EXPECT_NEAR(BookMilliseconds(), 4'000, 200);  // AAC priming adds about a tenth of a second
}

}  // namespace
