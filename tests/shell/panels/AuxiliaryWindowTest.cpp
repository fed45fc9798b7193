// The auxiliary panels window offscreen: panel switching with its width rules, the frame-based
// files panel loading into the active editor, and the favourites panel over the store's file.
#include "headless/texts/TextCatalogue.h"
#include "shell/app/ShellPanelHosts.h"
#include "shell/panels/AuxiliaryWindowTestSupport.h"

#include <QToolButton>

using namespace quillon;
using namespace quillon::test;

// Drives the auxiliary window as a user would, with clicks and keys, and checks what reaches the
// editors, the status bar, the dialogs and the favourites file. Most tests hand their steps to
// whenShown first and then call a Show method of panels(), which runs them while the window is
// open; results are checked inside the steps or after the call returns. The fixture's records,
// such as handed and dialogs->shown, pile up within a test and are cleared where a test needs a
// fresh count. The first test needs no open window and switches panels directly.
TEST_F(AuxiliaryWindowTest, PanelsSwitchWithTheirWidthRules) {
  for (const char *name : {"Pan_SegmentLinking", "Pan_DiscFiles", "Pan_FrameFiles", "Pan_Favorites",
                           "Pan_Cut_Join", "Pan_TabManagement", "Pan_DiscTitleProfiles"})
    EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;  // set up on first use
  aux().ShowPanel(TAuxPanel::Favorites);
  EXPECT_EQ(aux().width(), 600);
  EXPECT_EQ(aux().maximumWidth(), 600);
  aux().ShowPanel(TAuxPanel::TabManagement);
  EXPECT_EQ(aux().width(), 600);
  // This panel may grow, so the upper limit of 600 set for the favourites must be lifted, and the
  // maximize button appears with it.
  EXPECT_EQ(aux().maximumWidth(), QWIDGETSIZE_MAX);
  EXPECT_TRUE(aux().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // Stretching to 900 is possible only under the lifted limit. The next panel must then bring the
  // window back to 600 and not keep the stretched width.
  aux().resize(900, aux().height());
  aux().ShowPanel(TAuxPanel::FrameFiles);
  EXPECT_EQ(aux().width(), 600);
  EXPECT_FALSE(aux().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // isVisibleTo asks whether the panel would show if the window did, so the check holds while the
  // window itself is not open.
  EXPECT_TRUE(find<QWidget>("Pan_FrameFiles")->isVisibleTo(&aux()));
  EXPECT_FALSE(find<QWidget>("Pan_Favorites")->isVisibleTo(&aux()));
  aux().ShowPanel(TAuxPanel::CutJoin);
  EXPECT_EQ(aux().width(), 700);
  EXPECT_EQ(aux().minimumWidth(), 700);
  // Coming from a minimum of 700, a width of 600 can be reached only if the old minimum is taken
  // back as well.
  aux().ShowPanel(TAuxPanel::Favorites);
  EXPECT_EQ(aux().width(), 600);
}

// {active editor, direct save, remove after load, checked rows} -> {loaded, remaining, message}
TEST_F(AuxiliaryWindowTest, LoadCheckedByEditorAndOptions) {
  // One run of the panel: the editor and options, the rows to check, and what must come out. The
  // closed field tells whether the window shut itself after loading.
  struct Case {
    int editor;
    bool directSave;
    bool delAfterLoad;
    std::set<int> checked;
    QStringList loaded;
    QStringList remaining;
    int message;  // rsDlg number in the status bar; 0: the errors dialog
    bool closed;
  };
  const QStringList all{"a.txt", "b.txt", "bad.txt"};
  // Files are handed over from the last checked row to the first, so rows 0 and 1 give "b.txt",
  // then "a.txt". The message follows the number loaded: 49 for one and 48 for several, or 57 and
  // 58 with direct save. The converter without direct save takes one file only, the last checked.
  // The file "bad.txt" fails to load, yet leaves the list too when files are removed after
  // loading, so checking all three rows empties the list and closes the window.
  const Case cases[] = {
      {aeMatroska, false, true, {0}, {"a.txt"}, {"b.txt", "bad.txt"}, 49, false},
      {aeMatroska, false, true, {0, 1}, {"b.txt", "a.txt"}, {"bad.txt"}, 48, false},
      {aeOGG, false, false, {0, 1}, {"b.txt", "a.txt"}, all, 48, false},
      {aeAVCHD, false, true, {0, 2}, {"a.txt"}, {"b.txt"}, 0, false},
      {aeConverter, false, true, {0, 1}, {"b.txt"}, {"a.txt", "bad.txt"}, 49, false},
      {aeConverter, false, false, {0, 1}, {"b.txt"}, all, 49, false},
      {aeConverter, true, true, {0, 1}, {"b.txt", "a.txt"}, {"bad.txt"}, 58, false},
      {aeConverter, true, true, {1}, {"b.txt"}, {"a.txt", "bad.txt"}, 57, false},
      {aeMatroska, false, true, {0, 1, 2}, {"b.txt", "a.txt"}, {}, 0, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "editor " << c.editor << " direct " << c.directSave << " remove "
                                    << c.delAfterLoad << " checked " << c.checked.size());
    // Each case gets a new window and empty records, since a message or file left from the case
    // before could satisfy the checks of this one.
    CreateAuxiliaryWindow(&window());
    handed.clear();
    held.clear();
    dialogs->shown.clear();
    ShowStatus(nullptr, clBtnFace, QString(), false);
    SetActiveEditor(MainWindow, c.editor);
    recordEditor(c.editor);
    standIn.TakeConverterRole(aeConverter);
    standIn.DirectSave = [&c] { return c.directSave; };
    SourceFpsSettings().DelAfterLoad = c.delAfterLoad;
    // With this option off, a window that closes does so because its list ran empty, not because a
    // load succeeded.
    SourceFpsSettings().AutoExit = false;
    addWaitingFiles(all);
    bool visibleAfter = true;
    whenShown([&] {
      auto *view = find<TFrameFilesView>("LiV_Frames_Files");
      // ASSERT_EQ leaves only the lambda here, not the test, so the checks after the panel call
      // still run.
      ASSERT_EQ(view->model()->rowCount(), 3);
      // The clicks only set marks and remove no rows, so the row numbers stay right until the load
      // button is pressed.
      for (int row : c.checked) clickRow(view, row, Qt::LeftButton, 10);  // the check column
      click("SpB_FrameFiles_XBar_Checked");
      // Must be read inside the steps: once the panel call has returned, the window is closed in
      // every case.
      visibleAfter = aux().isVisible();
      // Rows and waiting files stay in step.
      EXPECT_EQ(view->model()->rowCount(), SourceFPS().Count());
    });
    // The steps run during this call, so all that they use has to be set up before it.
    panels().ShowNewFrameFiles(false);
    EXPECT_EQ(handed, c.loaded);
    EXPECT_EQ(waiting(), c.remaining);
    if (c.message) {
      EXPECT_EQ(status(), GetDlgText(c.message));
      EXPECT_TRUE(dialogs->shown.isEmpty());
    } else {
      // A failed file is reported in exactly one dialog that names it, while a run without
      // failures shows none.
      ASSERT_EQ(dialogs->shown.size(), 1);
      EXPECT_TRUE(dialogs->shown[0].text.contains(QStringLiteral("bad.txt")));
    }
    EXPECT_EQ(!visibleAfter, c.closed);
  }
}

TEST_F(AuxiliaryWindowTest, DirectLoadNeverShowsThePanelAndShowOnlyKeepsTheRows) {
  SetActiveEditor(MainWindow, aeMatroska);
  recordEditor(aeMatroska);
  SourceFpsSettings().DirectLoad = true;
  addWaitingFiles({"a.txt", "b.txt"});
  panels().ShowNewFrameFiles(true);
  // All waiting files are loaded without opening the window, last one first, and the list is empty
  // afterwards.
  EXPECT_EQ(dialogs->modalShown, 0);
  EXPECT_EQ(handed, (QStringList{"b.txt", "a.txt"}));
  EXPECT_TRUE(SourceFPS().IsEmpty());
  EXPECT_TRUE(SourceFPS().Append);
  EXPECT_EQ(status(), GetDlgText(Dlg::AllFilesSuccessfullyLoaded));

  // Without direct load the panel shows; the feature bar shows the same rows with their marks.
  SourceFpsSettings().DirectLoad = false;
  addWaitingFiles({"c.txt", "d.txt"});
  // Clicks row 1 outside the check column. The later opening expects different pictures for the
  // two rows, 5 for row 1 and 7 for row 0.
  whenShown([&] { clickRow(find<TFrameFilesView>("LiV_Frames_Files"), 1, Qt::RightButton, 200); });
  panels().ShowNewFrameFiles(false);
  // The model is fetched once and used through the later openings, so it relies on the panel
  // keeping the same view and model.
  auto *model = find<TFrameFilesView>("LiV_Frames_Files")->model();
  whenShown([&] {
    EXPECT_EQ(model->data(model->index(1, 0), TFrameFilesModel::CheckImageRole).toInt(), 5);
    EXPECT_EQ(model->data(model->index(0, 0), TFrameFilesModel::CheckImageRole).toInt(), 7);
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), QStringLiteral("d.txt"));
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), QStringLiteral("Celltimes"));
    EXPECT_EQ(model->data(model->index(1, 3)).toString(), GetCmpText(Cmp::Frames));
  });
  panels().ShowFrameFiles(false);
  // One opening for the new files and one from the feature bar; the direct load before them did
  // not count.
  EXPECT_EQ(dialogs->modalShown, 2);
  EXPECT_EQ(aux().windowTitle(), GetCmpText(Cmp::SourceFpsFiles));
  // A new batch arrived since: its rows are shown, never the old ones.
  addWaitingFiles({"e.txt"});
  // The new batch replaces the old one, so there is one row and not three.
  whenShown([&] { EXPECT_EQ(model->rowCount(), 1); });
  panels().ShowFrameFiles(false);
  EXPECT_EQ(dialogs->modalShown, 3);
}

// Files loaded at once stay in the list when they are not removed after loading: the panel
// shows them marked, and loading one again is asked first.
TEST_F(AuxiliaryWindowTest, LoadedFrameFilesAreMarkedAndLoadingThemAgainIsAsked) {
  SetActiveEditor(MainWindow, aeMatroska);
  recordEditor(aeMatroska);
  SourceFpsSettings().DirectLoad = true;
  // Keeps the files in the list after loading, which is what gives the panel loaded rows to mark
  // and to ask about.
  SourceFpsSettings().DelAfterLoad = false;
  addWaitingFiles({"a.txt", "b.txt", "c.txt"});
  panels().ShowNewFrameFiles(false);
  // Switched off only after the files went through, so that the loads below take the panel's own
  // way with its question.
  SourceFpsSettings().DirectLoad = false;
  EXPECT_EQ(handed, (QStringList{"c.txt", "b.txt", "a.txt"}));
  EXPECT_TRUE(dialogs->shown.isEmpty());  // loaded at once, nothing asked
  ASSERT_EQ(waiting(), (QStringList{"a.txt", "b.txt", "c.txt"}));
  auto *view = find<TFrameFilesView>("LiV_Frames_Files");
  for (int row = 0; row < 3; ++row)
    EXPECT_EQ(view->model()->index(row, 1).data(Qt::ToolTipRole).toString(), GetDlgText(Dlg::AlreadyLoaded));

  // A way to load again, the scripted answer, the question it must raise and the files that may
  // then be handed over.
  struct Case {
    const char *name;
    std::function<void()> load;
    int answer;
    QString question;
    QStringList handedAgain;
  };
  // The question for one file names it, while the one for all files gives their count, here 3. A
  // cancelled question hands nothing over; the answer for all hands over every file, again from
  // the last row to the first.
  const Case cases[] = {
      {"selected, cancelled",
       [&] {
         view->setCurrentIndex(view->model()->index(1, 1));
         Frm_DFF->FrameFiles()->SelectedClick();
       },
       mrCancel,
       GetDlgText(Dlg::LoadedLoadAgain).arg(QStringLiteral("b.txt")),
       {}},
      {"all, again",
       [&] { Frm_DFF->FrameFiles()->AllClick(); },
       mrAll,
       GetDlgText(Dlg::ThemLoadedLoadThemAgain).arg(3),
       {"c.txt", "b.txt", "a.txt"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    handed.clear();
    dialogs->shown.clear();
    // The answer has to be ready before the load starts, because the question is asked within that
    // call.
    dialogs->answers = {c.answer};
    c.load();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, c.question);
    EXPECT_EQ(handed, c.handedAgain);
  }
  // The settings are shared and not part of the window, so the changed options are put back to
  // their defaults.
  SourceFpsSettings() = {};
}

TEST_F(AuxiliaryWindowTest, RateBoxHotkeysAndToggles) {
  SetActiveEditor(MainWindow, aeOGG);
  recordEditor(aeOGG);
  // The steps load twice in one opening. If the window closed after the first load, the rest would
  // work on a closed window.
  SourceFpsSettings().AutoExit = false;
  addWaitingFiles({"a.txt", "b.txt"});
  whenShown([&] {
    TFrameFilesPanel *panel = aux().FrameFiles();
    auto *box = find<QComboBox>("CoB_Frames_SourceFPS");
    EXPECT_EQ(box->count(), 12);
    EXPECT_EQ(box->currentText(), QStringLiteral("24000/1001"));
    // A comma is taken as the decimal sign: "23,976" gives the rate 23.976, while the setting
    // keeps the text as typed.
    box->setEditText(QStringLiteral("23,976"));
    EXPECT_DOUBLE_EQ(double(panel->SourceRate()), 23.976);
    EXPECT_EQ(SourceFpsSettings().SrcFPSStr, QStringLiteral("23,976"));
    // Leaving the box ends the edit: a refused text typed next gives back this rate.
    emit box->lineEdit()->editingFinished();
    box->setEditText(QStringLiteral("abc"));
    // A text that is no rate changes neither the rate nor the stored setting; only the background
    // of the field shows that it was refused.
    EXPECT_DOUBLE_EQ(double(panel->SourceRate()), 23.976);
    EXPECT_EQ(SourceFpsSettings().SrcFPSStr, QStringLiteral("23,976"));
    EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Base), toQColor(WindowOptions().ColorTimeError));
    // Choosing an entry from the list also ends the error state, so the background turns white
    // again.
    box->setCurrentIndex(2);
    EXPECT_EQ(box->lineEdit()->palette().color(QPalette::Base), toQColor(clWhite));
    EXPECT_DOUBLE_EQ(double(panel->SourceRate()), double(StandardFrameRates[2].value));
    // Typed key by key, a rate is what was typed: "25" is 25, not 25000/1001 from the list.
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("25"));
    EXPECT_EQ(box->currentText(), QStringLiteral("25"));
    // Compared exactly, without the tolerance used above, since 25 has an exact floating-point
    // value and 25000/1001 would be about 24.975.
    EXPECT_EQ(panel->SourceRate(), 25.0L);
    EXPECT_EQ(SourceFpsSettings().SrcFPSStr, QStringLiteral("25"));
    // Puts a known rate from the list back, because the file loaded next must carry it.
    box->setCurrentIndex(2);

    // Space checks the selected row, Ctrl+Enter loads the checked ones.
    auto *view = find<TFrameFilesView>("LiV_Frames_Files");
    view->setCurrentIndex(view->model()->index(1, 1));
    key(view, Qt::Key_Space);
    key(view, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(handed, QStringList{"b.txt"});
    EXPECT_EQ(held.back()->Fps, StandardFrameRates[2].value);
    // The three options say what they are, each in full beside its mark.
    const std::pair<const char *, Cmp> options[] = {
        {"SpB_FrameFiles_XBar_DirectLoad", Cmp::AlwaysImmediatelyLoadAllFiles},
        {"SpB_FrameFiles_XBar_DelAfterLoad", Cmp::RemoveFilesAfterLoading},
        {"SpB_FrameFiles_XBar_AutoExit", Cmp::ExitAfterLoading}};
    for (const auto &[name, caption] : options) {
      auto *option = find<QToolButton>(name);
      EXPECT_EQ(option->text(), GetCmpText(caption)) << name;
      EXPECT_EQ(option->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << name;
      EXPECT_TRUE(option->isVisible()) << name;
      // A width of at least the size hint means that the caption is not cut off.
      EXPECT_GE(option->width(), option->sizeHint().width()) << name;
    }
    // The remove-after-load toggle flips its option and its picture.
    click("SpB_FrameFiles_XBar_DelAfterLoad");
    // The option was on when "b.txt" was loaded, so that file has left the list. "a.txt" is loaded
    // with it off and stays, which is why it alone is waiting at the end.
    EXPECT_FALSE(SourceFpsSettings().DelAfterLoad);
    EXPECT_FALSE(find<QAbstractButton>("SpB_FrameFiles_XBar_DelAfterLoad")->isChecked());
    view->setCurrentIndex(view->model()->index(0, 1));
    // Return without Ctrl loads the selected row, whether or not it is checked.
    key(view, Qt::Key_Return);
    EXPECT_EQ(handed, (QStringList{"b.txt", "a.txt"}));
    EXPECT_EQ(waiting(), QStringList{"a.txt"});
  });
  panels().ShowNewFrameFiles(false);
}

TEST_F(AuxiliaryWindowTest, FavouriteEditsRoundTripThroughTheStoresFile) {
  TextFavoritesSettings().UseDirectMouseSelection = false;
  whenShown([&] {
    QLineEdit *edit = aux().Favorites()->Edit();
    // The part after "||" lists languages. It belongs to the stored text and must come back from
    // the file unchanged.
    for (const char *text : {"Intro", "Credits", "Bonus||de, fr-CA", "Scene"}) {
      edit->setText(QLatin1String(text));
      click("SpB_FavXbar_Add");
    }
    TFavoritesPanel *panel = aux().Favorites();
    auto *list = panel->List();
    // Selecting a row copies its text into the edit field, and the Edit button then writes the
    // field back to that same row.
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_EQ(edit->text(), QStringLiteral("Credits"));
    edit->setText(QStringLiteral("End credits"));
    click("SpB_FavXbar_Edit");
    // Delete the last one: the new last is selected.
    list->setCurrentIndex(list->model()->index(3, 0));
    click("SpB_FavXbar_Del");
    EXPECT_EQ(panel->SelectedRow(), 2);
    // Drag the first below the last item: it moves to the end.
    list->setCurrentIndex(list->model()->index(0, 0));
    // After the deletion the rows are "Intro", "End credits" and "Bonus||de, fr-CA". Moving row 0
    // to the end makes "Intro" row 2, and the selection goes with it.
    panel->DragDrop(-1);
    EXPECT_EQ(panel->SelectedRow(), 2);
    EXPECT_EQ(list->model()->data(list->model()->index(2, 0)).toString(), QStringLiteral("Intro"));
    // Esc is the Exit action: it saves before closing.
    key(edit, Qt::Key_Escape);
    EXPECT_FALSE(aux().isVisible());
  });
  // The result is false because no favourite was used; the edits are saved all the same.
  EXPECT_FALSE(panels().ShowFavorites(3));
  EXPECT_EQ(aux().windowTitle(),
            GetCmpText(Cmp::TextFavorites) + QStringLiteral(" - ") + GetCmpText(Cmp::ChapterName));
  // A second store opened on the same file shows what was really written, not what the first one
  // still holds in memory.
  TFavorites reread(homeFile(kFavoritesFileName));
  ASSERT_TRUE(reread.FillFavoritesList());
  EXPECT_EQ(reread.Favorites(3), (QStringList{"End credits", "Bonus||de, fr-CA", "Intro"}));
  EXPECT_TRUE(reread.Favorites(4).isEmpty());

  // The same category again keeps the selection; another refills and selects its first text.
  whenShown([&] { EXPECT_EQ(aux().Favorites()->SelectedRow(), 2); });
  panels().ShowFavorites(3);
  whenShown([&] {
    EXPECT_EQ(aux().Favorites()->List()->model()->rowCount(), 0);
    EXPECT_EQ(aux().Favorites()->SelectedRow(), -1);
  });
  panels().ShowFavorites(4);
  EXPECT_EQ(aux().windowTitle(),
            GetCmpText(Cmp::TextFavorites) + QStringLiteral(" - ") + GetCmpText(Cmp::EditionName2));
}

TEST_F(AuxiliaryWindowTest, UsingAndAppendingFavourites) {
  // The lists are loaded before anything is added, and the category is chosen first because
  // AddFavorite takes only the text.
  favorites->LoadFavoriteLists();
  favorites->SetCurrentCategory(3);
  favorites->AddFavorite(QStringLiteral("Bonus||de, fr-CA"));
  favorites->AddFavorite(QStringLiteral("Scene"));
  favorites->SaveFavoritesList();
  TextFavoritesSettings().UseDirectMouseSelection = false;

  // Use with an empty edit does nothing and leaves the window open.
  whenShown([&] {
    aux().Favorites()->Edit()->clear();
    click("SpB_FavXbar_Use");
    EXPECT_TRUE(aux().isVisible());
  });
  EXPECT_FALSE(panels().ShowFavorites(2));

  whenShown([&] {
    auto *list = aux().Favorites()->List();
    list->setCurrentIndex(list->model()->index(0, 0));
    key(list, Qt::Key_Return);  // "Use Text Favorite"
  });
  ASSERT_TRUE(panels().ShowFavorites(3));
  // Using an entry splits it at "||": the text before it is chosen, and "de, fr-CA" becomes a list
  // of two languages without the blank.
  EXPECT_EQ(favorites->ChosenText(), QStringLiteral("Bonus"));
  EXPECT_EQ(favorites->ChosenLanguages(), (QStringList{"de", "fr-CA"}));
  EXPECT_FALSE(favorites->Append());

  // With direct selection a right click appends the item under the pointer; the release that
  // ends a reorder picks nothing.
  whenShown([&] {
    click("SpB_FavXbar_MouseDirect");
    EXPECT_TRUE(TextFavoritesSettings().UseDirectMouseSelection);
    auto *list = aux().Favorites()->List();
    list->setCurrentIndex(list->model()->index(1, 0));
    // Moves "Scene" from row 1 to the top, so "Bonus" is at row 1 when it is right-clicked below.
    aux().Favorites()->DragDrop(0);
    EXPECT_EQ(favorites->Favorites(3), (QStringList{"Scene", "Bonus||de, fr-CA"}));
    EXPECT_EQ(aux().Favorites()->SelectedRow(), 0);
    const QPointF point = list->visualRect(list->model()->index(0, 0)).center();
    // Sends the release alone, without a press, as it arrives at the end of a drag. It lies on row
    // 0, which direct selection would otherwise pick.
    QMouseEvent release(QEvent::MouseButtonRelease, point, list->viewport()->mapToGlobal(point),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
    EXPECT_TRUE(aux().isVisible());
    // The "Bonus" chosen in the opening before must be gone by now, so an old choice cannot pass
    // for a new one.
    EXPECT_TRUE(favorites->ChosenText().isEmpty());
    clickRow(list, 1, Qt::RightButton, 5);
  });
  ASSERT_TRUE(panels().ShowFavorites(3));
  EXPECT_EQ(favorites->ChosenText(), QStringLiteral("Bonus"));
  EXPECT_TRUE(favorites->Append());
  TFavorites reread(homeFile(kFavoritesFileName));
  reread.FillFavoritesList();
  // The new order is in the file although these steps press no save button.
  EXPECT_EQ(reread.Favorites(3), (QStringList{"Scene", "Bonus||de, fr-CA"}));
}

// An unreadable file raises one message and no window, and the panel stays disabled, so its setup
// is not taken as done and can be tried again.
TEST_F(AuxiliaryWindowTest, UnreadableFavouritesFileIsReportedAndTheWindowStaysClosed) {
  writeFile(homeFile(kFavoritesFileName), "not json");
  EXPECT_FALSE(panels().ShowFavorites(3));
  EXPECT_EQ(dialogs->modalShown, 0);
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_FALSE(find<QWidget>("Pan_Favorites")->isEnabled());
  // Mended, the next opening reads it.
  favorites->CreateDefaultFavorites();
  // Empty steps are enough here: the window only has to open once, which the count of 1 confirms.
  whenShown([] {});
  panels().ShowFavorites(3);
  EXPECT_EQ(dialogs->modalShown, 1);
  EXPECT_TRUE(find<QWidget>("Pan_Favorites")->isEnabled());
}
