// The lists a disc load reads go to the receiver its context holds: each list with the lists'
// append, an error the editor leaves in a list named with its playlist, and nothing handed over
// without a receiver or without an active editor.
#include "headless/import/ChapterListReceiver.h"
#include "headless/import/EditorCode.h"
#include "model/chapters/SimpleChapters.h"
#include "model/disc/DiscFixtures.h"
#include "services/panels/AuxiliaryPanelSettings.h"
#include "services/panels/DiscLists.h"
#include "support/TestSupport.h"

namespace quillon::test {
namespace {

// Drives TDisc_Files from playlist files on disk through ReadMplsFiles to LoadAllPlaylists, and
// compares what reaches the receiver with what the result reports. The receiver notes each list
// under the last part of its FileName, then accepts it or refuses it with a text in the list's
// ErrorText. Each row builds its own disc, receiver and context, so nothing carries over between
// rows.
class RecordingReceiver final : public TChapterListReceiver {
public:
  explicit RecordingReceiver(QString refusal) : m_refusal(std::move(refusal)) {}

  bool TakeChapterList(std::shared_ptr<TSimpleChaps> list, bool append) override {
    Received << list->FileName.section(QLatin1Char('/'), -1) +
                    (append ? QStringLiteral(" appended") : QString());
    if (m_refusal.isEmpty())
      return true;
    // The list is shared, so the text set here can be read by whoever else holds it once false is
    // returned.
    list->ErrorText = m_refusal;
    return false;
  }

  QStringList Received;

private:
  const QString m_refusal;
};

class DiscListsHandOverTest : public QuillonHomeTest {
protected:
  // Two playlists of one clip with three chapters each, read into the lists.
  QStringList writePlaylists() {
    MplsItem item;
    // At 45000 ticks per second this is thirty minutes, 81000000 ticks, so the three marks fall at
    // 0, 10 and 20 minutes.
    item.out = 45000 * 60 * 30;
    const std::vector<MplsMark> marks = {{1, 0, 0}, {1, 0, item.out / 3}, {1, 0, item.out / 3 * 2}};
    QStringList files;
    for (const char *name : {"00001.mpls", "00002.mpls"}) {
      files << homeFile(QStringLiteral("disc/bdmv/playlist/") + QLatin1String(name));
      writeFile(files.last(), writeMpls({item}, marks));
    }
    return files;
  }
};

TEST_F(DiscListsHandOverTest, EachListGoesToTheReceiverOfTheContext) {
  struct Case {
    const char *name;
    int editor;
    bool withReceiver;
    bool append;
    QString refusal;
    QStringList received;
    bool errorNamed;
  };
  const QStringList both = {QStringLiteral("00001.mpls"), QStringLiteral("00002.mpls")};
  const Case cases[] = {
      {"a new tab each", aeOGG, true, false, {}, both, false},
      {"appended", aeAVCHD, true, true, {}, {"00001.mpls appended", "00002.mpls appended"}, false},
      {"refused with the editor's error", aeMatroska, true, false, QStringLiteral("no room"), both, true},
      {"no receiver", aeOGG, false, false, {}, {}, false},
      {"no active editor", aeNone, true, false, {}, {}, false},
  };
  const QStringList files = writePlaylists();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TDiscFilesSettings options;
    // Both options are set here so that the count of two below does not rest on their defaults.
    options.HideLessMin = false;
    options.HideLessChaps = false;
    TDisc_Files disc(options);
    disc.ReadMplsFiles(files);
    ASSERT_EQ(disc.MplsTotal(), 2) << disc.ReadErrors.toStdString();
    disc.Append = c.append;
    auto receiver = std::make_unique<RecordingReceiver>(c.refusal);
    // Taken before the pointer moves into the context: the move empties the unique_ptr but leaves
    // the object in place. Without a receiver the local pointer keeps owning it, so the empty
    // record can still be read.
    RecordingReceiver &recorder = *receiver;
    TDiscLoadContext context;
    context.Editor = c.editor;
    if (c.withReceiver)
      context.HandOver = std::move(receiver);

    const TDiscLoadResult result = disc.LoadAllPlaylists(context);
    // Two in each row, also for refused lists and without a receiver, so this number does not tell
    // how many lists were accepted.
    EXPECT_EQ(result.Loaded, 2);
    EXPECT_EQ(recorder.Received, c.received);
    EXPECT_EQ(result.ErrorText.contains(QStringLiteral("no room")), c.errorNamed)
        << result.ErrorText.toStdString();
    // The second playlist must be named too, which shows that refusing the first does not end the
    // hand-over.
    EXPECT_EQ(result.ErrorText.contains(QStringLiteral("00002")), c.errorNamed)
        << result.ErrorText.toStdString();
  }
}

}  // namespace
}  // namespace quillon::test
