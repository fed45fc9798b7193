// The waiting list of frame-based files and its three loads into the active editor.
#include "headless/import/SourceFpsFiles.h"
#include "model/chapters/SimpleChapters.h"

#include "support/TestSupport.h"

#include <set>

using namespace quillon;

namespace {

// A Celltimes file (frame numbers, one per line); "bad" files have no frame number at all.
std::unique_ptr<TSimpleChaps> waitingFile(const QString &name, bool parses = true) {
  auto entry = std::make_unique<TSimpleChaps>();
  entry->FileName = QStringLiteral("/films/") + name;
  entry->FormatCode = ChapterFormat::Celltimes;
  entry->Text = parses ? QStringLiteral("0\r\n1001\r\n") : QStringLiteral("none\r\n");
  return entry;
}

QStringList names(const TSourceFPS &files) {
  QStringList result;
  for (int i = 0; i < files.Count(); ++i) result << files.GetEntry(i)->FileName.section(QLatin1Char('/'), -1);
  return result;
}

// An editor that keeps every list it is given, as the converter does.
struct KeepingEditor {
  std::vector<std::shared_ptr<TSimpleChaps>> held;
  QString errorFor;  // a file whose hand-over fails
  bool take(std::shared_ptr<TSimpleChaps> list) {
    held.push_back(list);
    if (!errorFor.isEmpty() && list->FileName.endsWith(errorFor)) {
      list->ErrorText = QStringLiteral("not taken");
      return false;
    }
    return true;
  }
  QStringList heldNames() const {
    QStringList result;
    for (const auto &list : held) result << list->FileName.section(QLatin1Char('/'), -1);
    return result;
  }
};

// The panel around the list: the given rows are checked, a row taken out leaves the list, and
// the lists go to the editor.
class StandInPanel final : public TFrameFilesTarget {
public:
  StandInPanel(TSourceFPS &files, KeepingEditor &editor, std::set<int> checked)
      : m_files(files), m_editor(editor), m_checked(std::move(checked)) {}

  bool Checked(int row) const override { return m_checked.count(row) > 0; }
  std::unique_ptr<TSimpleChaps> TakeOut(int row) override { return m_files.Extract(row); }
  bool HasEditor() const override { return true; }
  bool HandOver(std::shared_ptr<TSimpleChaps> list, bool) override { return m_editor.take(std::move(list)); }

private:
  TSourceFPS &m_files;
  KeepingEditor &m_editor;
  const std::set<int> m_checked;
};

class SourceFpsFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // Rows: a.txt, b.txt, c.txt, d.txt (c fails to parse).
    files.Add(waitingFile(QStringLiteral("a.txt")));
    files.Add(waitingFile(QStringLiteral("b.txt")));
    files.Add(waitingFile(QStringLiteral("c.txt"), false));
    files.Add(waitingFile(QStringLiteral("d.txt")));
  }
  TFrameFilesLoader loader(int code, bool directSave, bool delAfterLoad, std::set<int> checked = {}) {
    TFrameFilesOptions options;
    options.Rate = 25;
    options.RateText = QStringLiteral("25");
    options.DelAfterLoad = delAfterLoad;
    options.AutoExit = false;
    TFrameFilesContext context;
    context.Editor = code;
    context.DirectSave = directSave;
    panels.push_back(std::make_unique<StandInPanel>(files, editor, std::move(checked)));
    return TFrameFilesLoader(files, options, context, *panels.back());
  }
  TSourceFPS files;
  KeepingEditor editor;
  std::vector<std::unique_ptr<StandInPanel>> panels;  // one for each loader made
};

}  // namespace

TEST_F(SourceFpsFiles, TheListOwnsItsEntriesAndGuardsItsIndexes) {
  EXPECT_EQ(files.GetEntry(-1), nullptr);
  EXPECT_EQ(files.GetEntry(files.Count()), nullptr);
  const uint64_t generation = files.Generation();
  std::unique_ptr<TSimpleChaps> taken = files.Extract(1);
  ASSERT_TRUE(taken);
  EXPECT_EQ(names(files), (QStringList{"a.txt", "c.txt", "d.txt"}));
  EXPECT_EQ(files.Extract(7), nullptr);
  files.Remove(0);
  EXPECT_EQ(names(files), (QStringList{"c.txt", "d.txt"}));
  // A new batch replaces the waiting files; views can tell their rows are stale.
  files.Clear();
  files.Add(waitingFile(QStringLiteral("e.txt")));
  EXPECT_EQ(names(files), QStringList{"e.txt"});
  EXPECT_NE(files.Generation(), generation);
}

// {load, active editor, direct save, remove after load, checked rows} ->
// {files handed to the editor, files still waiting, loaded count, several, errors}
TEST_F(SourceFpsFiles, LoadsByEditorOptionsAndCheckedRows) {
  enum Load { Selected, Checked, All };
  struct Case {
    const char *what;
    Load load;
    int editor;
    bool directSave;
    bool delAfterLoad;
    std::set<int> checked;  // or, for Load-selected, the selected row
    QStringList handed;     // in hand-over order (last row first)
    QStringList remaining;
    int loaded;
    bool several;
    bool errors;
  };
  const QStringList all{"a.txt", "b.txt", "c.txt", "d.txt"};
  const Case cases[] = {
      {"all into Matroska, removed", All, 1, false, true, {}, {"d.txt", "b.txt", "a.txt"}, {}, 3, true, true},
      {"all into OGG, kept", All, 2, false, false, {}, {"d.txt", "b.txt", "a.txt"}, all, 3, true, true},
      {"all into the converter: one file",
       All,
       4,
       false,
       true,
       {},
       {"d.txt"},
       {"a.txt", "b.txt", "c.txt"},
       1,
       false,
       false},
      {"all into the converter, kept", All, 4, false, false, {}, {"d.txt"}, all, 1, false, false},
      {"all into the converter with direct save",
       All,
       4,
       true,
       true,
       {},
       {"d.txt", "b.txt", "a.txt"},
       {},
       3,
       true,
       true},
      {"all with no editor", All, 0, false, true, {}, {}, {}, 3, true, true},
      {"checked, a failing one leaves too",
       Checked,
       1,
       false,
       true,
       {0, 2},
       {"a.txt"},
       {"b.txt", "d.txt"},
       1,
       true,
       true},
      {"checked, kept", Checked, 3, false, false, {1, 3}, {"d.txt", "b.txt"}, all, 2, true, false},
      {"checked into the converter: the last checked only",
       Checked,
       4,
       false,
       true,
       {0, 1},
       {"b.txt"},
       {"a.txt", "c.txt", "d.txt"},
       1,
       false,
       false},
      {"nothing checked", Checked, 1, false, true, {}, {}, all, 0, false, false},
      {"selected, removed",
       Selected,
       1,
       false,
       true,
       {1},
       {"b.txt"},
       {"a.txt", "c.txt", "d.txt"},
       1,
       false,
       false},
      {"selected fails and stays", Selected, 1, false, true, {2}, {}, all, 0, false, true},
      {"selected into the converter, kept", Selected, 4, false, false, {3}, {"d.txt"}, all, 1, false, false},
      {"no row selected", Selected, 1, false, true, {}, {}, all, 0, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    files.Clear();
    for (const QString &name : all) files.Add(waitingFile(name, name != QLatin1String("c.txt")));
    editor = {};
    TFrameFilesLoader l = loader(c.editor, c.directSave, c.delAfterLoad, c.checked);
    const TFrameFilesResult result = c.load == All ? l.LoadAll()
                                     : c.load == Checked
                                         ? l.LoadChecked()
                                         : l.LoadSelected(c.checked.empty() ? -1 : *c.checked.begin());
    EXPECT_EQ(editor.heldNames(), c.handed);
    EXPECT_EQ(names(files), c.remaining);
    EXPECT_EQ(result.Loaded, c.loaded);
    EXPECT_EQ(result.Several, c.several);
    EXPECT_EQ(!result.ErrorText.isEmpty(), c.errors) << result.ErrorText.toStdString();
    for (const auto &list : editor.held) {
      EXPECT_EQ(list->Count(), 2);
      EXPECT_EQ(list->Fps, 25);
      EXPECT_EQ(list->FpsText, QStringLiteral("25"));
    }
  }
}

TEST_F(SourceFpsFiles, ErrorsNameTheirFilesAndTheWindowClosesByTheRules) {
  editor.errorFor = QStringLiteral("d.txt");
  TFrameFilesResult result = loader(1, false, true).LoadAll();
  EXPECT_EQ(result.ErrorText,
            QStringLiteral("d.txt\r\nnot taken\r\n\r\nc.txt\r\nNo chapters present\r\n\r\n"));
  EXPECT_TRUE(result.Close);  // the list was emptied
  EXPECT_EQ(files.Count(), 0);

  SetUp();
  // Load-selected on a failing file shows its own error only and keeps the panel open.
  result = loader(1, false, true).LoadSelected(2);
  EXPECT_EQ(result.ErrorText, QStringLiteral("No chapters present"));
  EXPECT_FALSE(result.Close);
  // A stale error of an earlier attempt is not reported again once the file loads.
  files.GetEntry(2)->Text = QStringLiteral("0\r\n");
  result = loader(1, false, true).LoadSelected(2);
  EXPECT_TRUE(result.ErrorText.isEmpty());
  EXPECT_EQ(result.Loaded, 1);
}

// With the converter active and remove-after-load off, the converter and the waiting list used
// to share one list, so that clearing the list freed what the converter still showed (and a
// second load re-parsed it under the converter's feet). Each now has its own.
TEST_F(SourceFpsFiles, ConverterAndWaitingListNeverShareAList) {
  loader(4, false, false).LoadAll();
  loader(4, false, false).LoadAll();
  ASSERT_EQ(editor.held.size(), 2u);
  EXPECT_NE(editor.held[0].get(), files.GetEntry(3));
  EXPECT_NE(editor.held[0].get(), editor.held[1].get());
  files.GetEntry(3)->Text = QStringLiteral("5\r\n");
  loader(4, false, false).LoadSelected(3);
  EXPECT_EQ(editor.held[0]->Count(), 2);  // untouched by the later load of the same file
  files.Clear();
  for (const auto &list : editor.held) {
    EXPECT_EQ(list.use_count(), 1);
    EXPECT_EQ(list->FileName, QStringLiteral("/films/d.txt"));
  }
  // Taken out with remove-after-load, the entry itself moves to the converter.
  SetUp();
  TSimpleChaps *last = files.GetEntry(3);
  loader(4, false, true).LoadAll();
  EXPECT_EQ(editor.held.back().get(), last);
  EXPECT_EQ(editor.held.back().use_count(), 1);
  EXPECT_EQ(files.Count(), 3);
}

// A frame-based file that loads is named with the lines with a time its reader passed over, as
// a file that fails is named with its error, and again on a later load.
TEST_F(SourceFpsFiles, LinesWithATimeThatWereNotReadAreNamedWithTheFile) {
  files.GetEntry(1)->Text = QStringLiteral("0\r\n1001\r\n00:02:00\r\n");
  const QString named = QStringLiteral(
      "b.txt\r\nLine 3: \"00:02:00\" holds a time but was not read: it is no chapter line of this format.");
  for (int attempt = 0; attempt < 2; ++attempt) {
    const TFrameFilesResult result = loader(1, false, false).LoadSelected(1);
    EXPECT_EQ(result.Loaded, 1);
    EXPECT_EQ(result.ErrorText, named);
  }
  ASSERT_EQ(editor.held.size(), 2u);
  EXPECT_EQ(editor.held[0]->Count(), 2);
}
