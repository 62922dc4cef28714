#include <QLineEdit>
#include <QTextDocument>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "main_window/win_main.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

struct WiringTag {};

template <>
struct WinMainAccess<WiringTag> {
  static QList<project::AudioTrack>& Tracks(winMain& w) { return w.mAudioTracks; }
  static QStringList Titles(const winMain& w) {
    QStringList titles;
    for (const project::AudioTrack& t : w.mAudioTracks) titles << t.ChapterTitle;
    return titles;
  }
  static void SetConverting(winMain& w, bool converting) {
    w.mIsConverting = converting;
    w.UpdateConvertButtonState();
  }
};

namespace {

using Access = WinMainAccess<WiringTag>;

// Counts the writes a handler makes to one place. After each write it counts, it puts a different
// value back, so that a second run of the handler for the same event would write once more.
class WriteProbe final {
 public:
  template <class Sender, class Signal>
  WriteProbe(Sender* sender, Signal signal, std::function<void()> putBack = {}) : putBack_(std::move(putBack)) {
    QObject::connect(sender, signal, &context_, [this] {
      if (own_) return;
      ++writes_;
      own_ = true;
      if (putBack_) putBack_();
      own_ = false;
    });
  }
  int Writes() const { return writes_; }

 private:
  QObject context_;
  std::function<void()> putBack_;
  int writes_ = 0;
  bool own_ = false;
};

// Three tracks "a", "b" and "c" added through the dialog, the first selected.
class EventWiringTest : public ::testing::Test {
 public:
  void SetUp() override {
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
      tracks << test_support::MakeTone(env.Sources().Child(QString::fromUtf8(name)), 0.2);
    }
    window = std::make_unique<winMain>();
    for (const platform::FileItem& track : tracks) {
      env.openAnswers = {track};
      Press(window->AddButton());
    }
    window->FilesList()->SetSelectedRowIndex(0);
    env.openPrompts.clear();
    env.dialogTypes.clear();
  }

  static void Press(platform::PushButton* button) {
    ASSERT_TRUE(button->Enabled()) << button->Name().toStdString();
    button->Button()->click();
  }

  winMain& W() { return *window; }

  test_support::TestEnvironment env;
  QList<platform::FileItem> tracks;
  std::unique_ptr<winMain> window;
};

// One bound event: how to raise it once, and how many runs of its handler that left behind.
struct WiringCase {
  const char* event;
  std::function<int(EventWiringTest&)> raiseAndCountRuns;
};

void PrintTo(const WiringCase& c, std::ostream* os) { *os << c.event; }

class EventBinding : public EventWiringTest, public ::testing::WithParamInterface<WiringCase> {};

TEST_P(EventBinding, RunsItsHandlerExactlyOncePerEvent) {
  EXPECT_EQ(GetParam().raiseAndCountRuns(*this), 1);
}

// Each run of a Pressed handler with no answer ready shows one dialog, and cancelling it changes
// nothing.
int PressAndCountDialogs(EventWiringTest& t, platform::PushButton* button) {
  EventWiringTest::Press(button);
  return static_cast<int>(t.env.openPrompts.size() + t.env.savePrompts.size());
}

const WiringCase kBindings[] = {
    {"FilesList_SelectionChanged",
     [](EventWiringTest& t) {
       // Each run fills the chapter field from the selected track; the probe then retitles it.
       WriteProbe probe(t.W().ChapterField()->LineEdit(), &QLineEdit::textChanged,
                        [&t] { Access::Tracks(t.W())[1].ChapterTitle = QStringLiteral("retitled"); });
       t.W().FilesList()->SetSelectedRowIndex(1);
       EXPECT_EQ(t.W().ChapterField()->Text(), QStringLiteral("b"));
       return probe.Writes();
     }},
    {"AddButton_Pressed", [](EventWiringTest& t) { return PressAndCountDialogs(t, t.W().AddButton()); }},
    {"RemoveButton_Pressed",
     [](EventWiringTest& t) {
       EventWiringTest::Press(t.W().RemoveButton());
       return 3 - static_cast<int>(Access::Tracks(t.W()).size());
     }},
    {"MoveUpButton_Pressed",
     [](EventWiringTest& t) {
       t.W().FilesList()->SetSelectedRowIndex(2);
       EventWiringTest::Press(t.W().MoveUpButton());
       return 2 - static_cast<int>(Access::Titles(t.W()).indexOf(QStringLiteral("c")));
     }},
    {"MoveDownButton_Pressed",
     [](EventWiringTest& t) {
       EventWiringTest::Press(t.W().MoveDownButton());
       return static_cast<int>(Access::Titles(t.W()).indexOf(QStringLiteral("a")));
     }},
    {"ChapterField_TextChanged",
     [](EventWiringTest& t) {
       // Each run writes the title into the row's cell; the probe then puts a stale text back.
       platform::ListBox* list = t.W().FilesList();
       WriteProbe probe(list->Tree()->model(), &QAbstractItemModel::dataChanged,
                        [list] { list->SetCellTextAt(0, 2, QStringLiteral("stale")); });
       t.W().ChapterField()->LineEdit()->setText(QStringLiteral("Opening"));
       EXPECT_EQ(Access::Titles(t.W()).first(), QStringLiteral("Opening"));
       return probe.Writes();
     }},
    {"ChapterApplyButton_Pressed",
     [](EventWiringTest& t) {
       // Each run rebuilds the list.
       WriteProbe probe(t.W().FilesList()->Tree()->model(), &QAbstractItemModel::modelReset);
       EventWiringTest::Press(t.W().ChapterApplyButton());
       return probe.Writes();
     }},
    {"BrowseOutputButton_Pressed",
     [](EventWiringTest& t) { return PressAndCountDialogs(t, t.W().BrowseOutputButton()); }},
    {"ConvertButton_Pressed",
     [](EventWiringTest& t) {
       // Without an output file each run shows one message box.
       t.W().OutputField()->SetText(QString());
       t.W().ConvertButton()->SetEnabled(true);
       EventWiringTest::Press(t.W().ConvertButton());
       return static_cast<int>(t.env.messageBoxes.size());
     }},
    {"StopButton_Pressed",
     [](EventWiringTest& t) {
       // While converting, each run reports the stop request.
       Access::SetConverting(t.W(), true);
       t.W().LogTextArea()->SetText(QString());
       EventWiringTest::Press(t.W().StopButton());
       Access::SetConverting(t.W(), false);
       return static_cast<int>(t.W().LogTextArea()->Text().count(QStringLiteral("Stop requested.")));
     }},
    {"SaveSettingsButton_Pressed",
     [](EventWiringTest& t) { return PressAndCountDialogs(t, t.W().SaveSettingsButton()); }},
    {"LoadSettingsButton_Pressed",
     [](EventWiringTest& t) { return PressAndCountDialogs(t, t.W().LoadSettingsButton()); }},
    {"ClearLogButton_Pressed",
     [](EventWiringTest& t) {
       // Each run empties the log; the probe then writes a line back.
       platform::TextArea* log = t.W().LogTextArea();
       EXPECT_FALSE(log->Text().isEmpty());
       WriteProbe probe(log->Editor()->document(), &QTextDocument::contentsChanged,
                        [log] { log->SetText(QStringLiteral("written back")); });
       EventWiringTest::Press(t.W().ClearLogButton());
       return probe.Writes();
     }},
};

INSTANTIATE_TEST_SUITE_P(Thirteen, EventBinding, ::testing::ValuesIn(kBindings),
                         [](const auto& info) { return std::string(info.param.event); });

TEST_F(EventWiringTest, TypingInTitleOrOutputRunsNothing) {
  const QString log = window->LogTextArea()->Text();
  const QString status = window->StatusLabel()->Text();
  const bool convertEnabled = window->ConvertButton()->Enabled();
  window->TitleField()->LineEdit()->setText(QStringLiteral("A Book"));
  window->OutputField()->LineEdit()->setText(QString());
  EXPECT_EQ(window->LogTextArea()->Text(), log);
  EXPECT_EQ(window->StatusLabel()->Text(), status);
  EXPECT_EQ(window->ConvertButton()->Enabled(), convertEnabled) << "button states change only on refresh";
  EXPECT_TRUE(env.openPrompts.isEmpty());
  EXPECT_TRUE(env.savePrompts.isEmpty());
}

}  // namespace
