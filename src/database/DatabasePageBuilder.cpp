// The chapter database page: login, account, main (search or information panel, result list,
// splitter, chapter preview with the download panel) and logs, switched by the page object.
#include "database/DatabaseSheet.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/ControlRoutines.h"
#include "shell/language/LanguageBoxes.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageBuilding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

namespace quillon {

namespace {

// The caption is looked up once, in the language of the moment. Later language switches go through
// the caption table in DatabaseSheet.cpp, so a new translated label needs a row there as well.
QLabel *AddLabel(QWidget *parent, const char *name, Cmp caption) {
  auto *label = Make<QLabel>(parent, QLatin1String(name));
  label->setText(GetCmpText(caption));
  return label;
}

// Without a caption the button's text stays unset. The icon is square: 24 pixels by default, 32 on
// the login, account and logs sheets, 48 beside the movie information.
QPushButton *AddButton(QWidget *parent, const char *name, std::optional<Cmp> caption, int iconSize = 24) {
  auto *button = Make<QPushButton>(parent, QLatin1String(name));
  if (caption)
    button->setText(GetCmpText(*caption));
  button->setIconSize(QSize(iconSize, iconSize));
  return button;
}

// Without a caption the field is labelled with the literal "E-mail", which suits just the one call
// that passes nullopt, the mail field of the account sheet. Another field without a caption would
// get that label too.
TLabeledEdit *AddEdit(QWidget *parent, const char *name, std::optional<Cmp> caption, bool password = false) {
  auto *edit = Make<TLabeledEdit>(parent, QLatin1String(name));
  edit->setLabelCaption(caption ? GetCmpText(*caption) : QStringLiteral("E-mail"));
  // Set on the line edit inside the labelled control. It masks what is shown; text() still returns
  // what was typed.
  if (password)
    edit->edit()->setEchoMode(QLineEdit::Password);
  return edit;
}

QCheckBox *AddCheck(QWidget *parent, const char *name, Cmp caption) {
  auto *box = Make<QCheckBox>(parent, QLatin1String(name));
  box->setText(GetCmpText(caption));
  return box;
}

QComboBox *AddCombo(QWidget *parent, const char *name, bool editable) {
  auto *combo = Make<QComboBox>(parent, QLatin1String(name));
  combo->setEditable(editable);
  // By default an editable QComboBox adds the typed text to its list when Enter is pressed.
  // NoInsert keeps the list as it was filled, while the typed text stays in the edit line.
  if (editable)
    combo->setInsertPolicy(QComboBox::NoInsert);
  // The size hint follows the contents even after the first show, which matters for boxes that get
  // their items later; several of them leave this builder empty.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

// Makes the view without a model. Uniform row heights let Qt measure one row and reuse the result,
// which holds only while all rows are equally high; a delegate or item with a taller row would
// break that.
QTreeView *AddTree(QWidget *parent, const char *name) {
  auto *tree = Make<QTreeView>(parent, QLatin1String(name));
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A QHeaderView does not react to clicks by default; without this, sectionClicked is not sent.
  tree->header()->setSectionsClickable(true);
  return tree;
}

// A column of captioned controls in a form of fixed width, centred on its sheet.
QVBoxLayout *CentredColumn(QWidget *sheet, int width) {
  // The two stretches of equal weight share the spare width, so the holder stays in the middle as
  // the sheet grows.
  auto *outer = new QHBoxLayout(sheet);
  auto *column = new QVBoxLayout;
  outer->addStretch(1);
  auto *holder = new QWidget(sheet);
  holder->setFixedWidth(width);
  // The holder owns the column before any control goes in. The controls are made with the sheet as
  // parent, and adding them to this layout moves them under the holder, so their parentWidget() is
  // the holder and not the sheet.
  holder->setLayout(column);
  // The vertical alignment lets the holder keep its preferred height in the middle, instead of
  // being stretched over the full height of the sheet.
  outer->addWidget(holder, 0, Qt::AlignVCenter);
  outer->addStretch(1);
  return column;
}

// Controls are made and added from top to bottom, which also gives the default tab order: name,
// password, the two boxes, then the buttons. The result is a set of pointers; the widgets belong
// to their Qt parents. Its named initialisers must follow the order in which the struct declares
// its fields, or the code does not compile.
TDatabaseLoginSheet BuildLoginSheet(TTabSheet *sheet) {
  QVBoxLayout *column = CentredColumn(sheet, 320);
  // What the sheet is for, above its fields: a newcomer meets it before any account exists.
  auto *hint = Make<QLabel>(sheet, QStringLiteral("Lbl_DB_Login_Hint"));
  hint->setText(GetCmpText(Cmp::DbSignInHint));
  // The holder has a fixed width of 320, so a long hint has to break into lines; on one line it
  // would be cut off.
  hint->setWordWrap(true);
  column->addWidget(hint);
  column->addSpacing(6);
  auto *name = AddEdit(sheet, "LaE_DB_Login_UserName", Cmp::UserName);
  column->addWidget(name);
  auto *pass = AddEdit(sheet, "LaE_DB_Login_UserPass", Cmp::Password, true);
  column->addWidget(pass);
  auto *remember = AddCheck(sheet, "ChB_DB_Login_Remember", Cmp::RememberUserNamePassword);
  column->addWidget(remember);
  auto *autoLogin = AddCheck(sheet, "ChB_DB_Login_AutoLogin", Cmp::AutomaticLogin);
  column->addWidget(autoLogin);
  auto *login = AddButton(sheet, "BiB_DB_Login", Cmp::Login, 32);
  column->addWidget(login);
  column->addSpacing(12);
  auto *newAccount = AddButton(sheet, "BiB_DB_Login_NewAccount", Cmp::CreateNewAccount, 32);
  column->addWidget(newAccount);
  return {
      .TaS_DB_Login = sheet,
      .Lbl_DB_Login_Hint = hint,
      .LaE_DB_Login_UserName = name,
      .LaE_DB_Login_UserPass = pass,
      .ChB_DB_Login_Remember = remember,
      .ChB_DB_Login_AutoLogin = autoLogin,
      .BiB_DB_Login = login,
      .BiB_DB_Login_NewAccount = newAccount,
  };
}

// Built like the login sheet, in a column of the same width. Both password fields are masked, and
// nothing here compares them; they are handed out separately.
TDatabaseAccountSheet BuildAccountSheet(TTabSheet *sheet) {
  QVBoxLayout *column = CentredColumn(sheet, 320);
  auto *name = AddEdit(sheet, "LaE_DB_Acc_Name", Cmp::UserName);
  column->addWidget(name);
  // No caption from the catalogue: AddEdit puts its literal "E-mail" here, so this label reads the
  // same in each language.
  auto *email = AddEdit(sheet, "LaE_DB_Acc_Email", std::nullopt);
  column->addWidget(email);
  auto *pass = AddEdit(sheet, "LaE_DB_Acc_Pass", Cmp::Password, true);
  column->addWidget(pass);
  auto *passRepeat = AddEdit(sheet, "LaE_DB_Acc_PassRepeat", Cmp::PasswordConfirmation, true);
  column->addWidget(passRepeat);
  auto *submit = AddButton(sheet, "BiB_DB_Acc_Edit", Cmp::CreateAccount, 32);
  column->addWidget(submit);
  auto *exit = AddButton(sheet, "BiB_DB_Acc_Exit", Cmp::Exit, 32);
  column->addWidget(exit);
  return {
      .TaS_DB_Account = sheet,
      .LaE_DB_Acc_Name = name,
      .LaE_DB_Acc_Email = email,
      .LaE_DB_Acc_Pass = pass,
      .LaE_DB_Acc_PassRepeat = passRepeat,
      .BiB_DB_Acc_Edit = submit,
      .BiB_DB_Acc_Exit = exit,
  };
}

// Two rows: the heading with its switches, and the search fields, each made of a label above a
// box. BuildMainSheet fixes the stack around this panel at 90 pixels, so a third row would need
// that height raised as well.
TDatabaseSearchPanel BuildSearchPanel(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(4, 2, 4, 2);
  auto *first = new QHBoxLayout;
  auto *heading = AddLabel(sheet, "Lbl_DB_Main_TopSearch", Cmp::Search);
  first->addWidget(heading);
  auto *namesOnly = AddCheck(sheet, "ChB_DB_Main_TopSearch_WithNamesOnly", Cmp::ShowMoviesProperChapterNames);
  first->addWidget(namesOnly);
  auto *direct = AddCheck(sheet, "ChB_DB_Main_TopSearch_Direct", Cmp::SearchImmediately);
  direct->setChecked(true);
  first->addWidget(direct);
  first->addStretch(1);
  layout->addLayout(first);

  auto *second = new QHBoxLayout;
  auto *title = AddEdit(sheet, "LaE_DB_Main_TopSearch_Title", Cmp::Title);
  title->setMinimumWidth(220);
  // The other columns of the row have stretch 0, so spare width goes to the title, which keeps at
  // least 220 pixels in a narrow window.
  second->addWidget(title, 2);
  auto *language = new QVBoxLayout;
  auto *languageLabel = AddLabel(sheet, "Lbl_DB_Main_TopSearch_Language", Cmp::Language);
  language->addWidget(languageLabel);
  auto *languages = AddCombo(sheet, "CBE_DB_Main_TopSearch_LangIETF", false);
  // Stands at index 0, the item that the caption table rewrites on a language switch. The box is
  // then set up with the same text named as a fixed entry; both must name the same text.
  languages->addItem(GetCmpText(Cmp::All));
  MakeLanguageBox(languages, {.fixedEntries = {Cmp::All}});
  language->addWidget(languages);
  second->addLayout(language);
  auto *disc = new QVBoxLayout;
  auto *discLabel = AddLabel(sheet, "Lbl_DB_Main_TopSearch_Disc", Cmp::DiscType);
  disc->addWidget(discLabel);
  auto *discs = AddCombo(sheet, "CBE_DB_Main_TopSearch_Disc", false);
  // This leading entry shifts the disc types by one against the information panel's box: the
  // caption table has self-made and unknown at 6 and 7 here, but at 5 and 6 there. Removing it, or
  // putting another entry before it, means changing those rows.
  discs->addItem(GetCmpText(Cmp::All));
  disc->addWidget(discs);
  second->addLayout(disc);
  auto *fps = new QVBoxLayout;
  // The caption is a literal, so the label needs no row in the caption table and is not part of
  // the returned panel.
  auto *fpsLabel = Make<QLabel>(sheet, QStringLiteral("Lbl_DB_Main_TopSearch_FPS"));
  fpsLabel->setText(QStringLiteral("FPS"));
  fps->addWidget(fpsLabel);
  auto *rates = AddCombo(sheet, "CoB_DB_Main_TopSearch_FPS", true);
  MakeFrameRateBox(rates);
  rates->addItem(GetCmpText(Cmp::All));
  fps->addWidget(rates);
  second->addLayout(fps);
  auto *user = new QVBoxLayout;
  auto *userLabel = AddLabel(sheet, "Lbl_DB_Main_TopSearch_User", Cmp::User);
  user->addWidget(userLabel);
  auto *userRow = new QHBoxLayout;
  auto *users = AddCombo(sheet, "CoB_DB_Main_TopSearch_User", false);
  // Index 0 again belongs to the "all" entry, which the caption table rewrites by position; user
  // names have to follow it.
  users->addItem(GetCmpText(Cmp::All));
  userRow->addWidget(users);
  auto *allUsers = AddButton(sheet, "BiB_DB_Main_TopSearch_UserAll", Cmp::All);
  userRow->addWidget(allUsers);
  user->addLayout(userRow);
  second->addLayout(user);
  layout->addLayout(second);
  return {
      .Lbl_DB_Main_TopSearch = heading,
      .ChB_DB_Main_TopSearch_WithNamesOnly = namesOnly,
      .ChB_DB_Main_TopSearch_Direct = direct,
      .LaE_DB_Main_TopSearch_Title = title,
      .Lbl_DB_Main_TopSearch_Language = languageLabel,
      .CBE_DB_Main_TopSearch_LangIETF = languages,
      .Lbl_DB_Main_TopSearch_Disc = discLabel,
      .CBE_DB_Main_TopSearch_Disc = discs,
      .CoB_DB_Main_TopSearch_FPS = rates,
      .Lbl_DB_Main_TopSearch_User = userLabel,
      .CoB_DB_Main_TopSearch_User = users,
      .BiB_DB_Main_TopSearch_UserAll = allUsers,
  };
}

// The fields fill the left side in three rows and two large buttons stand on the right. It shares
// its stack with the search panel, so one of the two is shown at a time.
TDatabaseInfoPanel BuildInfoPanel(TTabSheet *sheet) {
  auto *layout = new QHBoxLayout(sheet);
  layout->setContentsMargins(4, 2, 4, 2);
  auto *fields = new QVBoxLayout;
  auto *heading = AddLabel(sheet, "Lbl_DB_Main_TopInfo", Cmp::MovieInformation);
  fields->addWidget(heading);
  auto *first = new QHBoxLayout;
  auto *title = AddEdit(sheet, "LaE_DB_Main_TopInfo_Title", Cmp::Title);
  // The stretches 3, 2 and 1 divide the row: of 600 pixels to share, title, episode and duration
  // get about 300, 200 and 100, as far as their minimum widths allow.
  first->addWidget(title, 3);
  auto *episode = AddEdit(sheet, "LaE_DB_Main_TopInfo_Episode", Cmp::Episode);
  first->addWidget(episode, 2);
  auto *duration = AddEdit(sheet, "LaE_DB_Main_TopInfo_Duration", Cmp::MoviePlayingTime);
  first->addWidget(duration, 1);
  fields->addLayout(first);
  auto *second = new QHBoxLayout;
  auto *notes = AddEdit(sheet, "LaE_DB_Main_TopInfo_Notes", Cmp::Notes);
  second->addWidget(notes, 3);
  auto *language = new QVBoxLayout;
  auto *languageLabel = AddLabel(sheet, "Lbl_DB_Main_TopInfo_Language", Cmp::Language);
  language->addWidget(languageLabel);
  auto *languages = AddCombo(sheet, "CBE_DB_Main_TopInfo_LangIETF", false);
  // Unlike the search panel's box, this one has no "all" entry and asks for the first language to
  // be selected.
  MakeLanguageBox(languages, {.selectFirst = true});
  language->addWidget(languages);
  second->addLayout(language);
  auto *disc = new QVBoxLayout;
  auto *discLabel = AddLabel(sheet, "Lbl_DB_Main_TopInfo_Disc", Cmp::DiscType);
  disc->addWidget(discLabel);
  // Stays empty here and has no "all" entry, so the first disc type added takes index 0; the
  // caption table's rows 5 and 6 for this box count from there.
  auto *discs = AddCombo(sheet, "CBE_DB_Main_TopInfo_Disc", false);
  disc->addWidget(discs);
  second->addLayout(disc);
  auto *fps = new QVBoxLayout;
  auto *fpsLabel = Make<QLabel>(sheet, QStringLiteral("Lbl_DB_Main_TopInfo_FPS"));
  fpsLabel->setText(QStringLiteral("FPS"));
  fps->addWidget(fpsLabel);
  auto *infoRates = AddCombo(sheet, "CoB_DB_Main_TopInfo_FPS", true);
  MakeFrameRateBox(infoRates);
  fps->addWidget(infoRates);
  second->addLayout(fps);
  fields->addLayout(second);
  auto *third = new QHBoxLayout;
  auto *chapNames = AddCheck(sheet, "ChB_DB_Main_TopInfo_ChapNames", Cmp::ChapterNames);
  third->addWidget(chapNames);
  auto *chapsTabsLabel = AddLabel(sheet, "Lbl_DB_Main_TopInfo_ChapsTabs", Cmp::MatroskaChaptersTabs);
  third->addWidget(chapsTabsLabel);
  // Both tab boxes leave this function empty. Their equal stretch lets them share the spare width
  // of the row.
  auto *chapsTabs = AddCombo(sheet, "CoB_DB_Main_TopInfo_ChapsTabs", false);
  third->addWidget(chapsTabs, 1);
  auto *tagsTabsLabel = AddLabel(sheet, "Lbl_DB_Main_TopInfo_TagsTabs", Cmp::MatroskaTagsTabs);
  third->addWidget(tagsTabsLabel);
  auto *tagsTabs = AddCombo(sheet, "CoB_DB_Main_TopInfo_TagsTabs", false);
  third->addWidget(tagsTabs, 1);
  fields->addLayout(third);
  // The fields take the spare width; the button column, added without a stretch, keeps its
  // preferred width.
  layout->addLayout(fields, 1);
  auto *buttons = new QVBoxLayout;
  auto *upEdit = AddButton(sheet, "BiB_DB_Main_TopInfo_UpEdit", Cmp::Upload, 48);
  buttons->addWidget(upEdit);
  // The way back to the search, captioned like every other button of the page.
  auto *exit = AddButton(sheet, "BiB_DB_Main_TopInfo_Exit", Cmp::Cancel, 48);
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  return {
      .Lbl_DB_Main_TopInfo = heading,
      .LaE_DB_Main_TopInfo_Title = title,
      .LaE_DB_Main_TopInfo_Episode = episode,
      .LaE_DB_Main_TopInfo_Duration = duration,
      .LaE_DB_Main_TopInfo_Notes = notes,
      .Lbl_DB_Main_TopInfo_Language = languageLabel,
      .CBE_DB_Main_TopInfo_LangIETF = languages,
      .Lbl_DB_Main_TopInfo_Disc = discLabel,
      .CBE_DB_Main_TopInfo_Disc = discs,
      .CoB_DB_Main_TopInfo_FPS = infoRates,
      .ChB_DB_Main_TopInfo_ChapNames = chapNames,
      .Lbl_DB_Main_TopInfo_ChapsTabs = chapsTabsLabel,
      .CoB_DB_Main_TopInfo_ChapsTabs = chapsTabs,
      .Lbl_DB_Main_TopInfo_TagsTabs = tagsTabsLabel,
      .CoB_DB_Main_TopInfo_TagsTabs = tagsTabs,
      .BiB_DB_Main_TopInfo_UpEdit = upEdit,
      .BiB_DB_Main_TopInfo_Exit = exit,
  };
}

// A one-row search panel of its own, placed between the top stack and the movie list. The caller
// passes the parent and must add the returned panel to a layout.
TDatabaseOwnSearchPanel BuildMoviesEditSearch(QWidget *parent) {
  TPanel *panel =
      MakeBoxPanel(parent, QStringLiteral("Pan_DB_MoviesEdit_Search"), QBoxLayout::LeftToRight, 2, 6);
  QBoxLayout *row = BoxOf(panel);
  auto *heading = AddLabel(panel, "Lbl_DB_MoviesEdit_Search", Cmp::Search);
  row->addWidget(heading);
  auto *id = AddCheck(panel, "ChB_DB_MoviesEdit_IDSearch", Cmp::WithId);
  // Gives the box a third state. Read it with checkState(), because isChecked() is also true for
  // the partially checked state.
  id->setTristate(true);
  row->addWidget(id);
  auto *userLabel = AddLabel(panel, "Lbl_DB_MoviesEdit_SearchUser", Cmp::User);
  row->addWidget(userLabel);
  auto *users = AddCombo(panel, "CoB_DB_MoviesEdit_SearchUser", false);
  row->addWidget(users);
  auto *title = AddEdit(panel, "LaE_DB_MoviesEdit_SearchTitle", Cmp::Title);
  row->addWidget(title, 1);
  auto *all = AddButton(panel, "BiB_DB_MoviesEdit_SearchAll", Cmp::All);
  row->addWidget(all);
  // Hidden explicitly, so showing the page does not bring the panel up, and its layout gives it no
  // room until someone shows it.
  panel->hide();
  return {
      .Pan_DB_MoviesEdit_Search = panel,
      .Lbl_DB_MoviesEdit_Search = heading,
      .ChB_DB_MoviesEdit_IDSearch = id,
      .Lbl_DB_MoviesEdit_SearchUser = userLabel,
      .CoB_DB_MoviesEdit_SearchUser = users,
      .LaE_DB_MoviesEdit_SearchTitle = title,
      .BiB_DB_MoviesEdit_SearchAll = all,
  };
}

// Fills the panel below the splitter.
TDatabaseChaptersPanel BuildChapsPanel(TPanel *panel) {
  // The panel has to come from MakeBoxPanel with a left-to-right box, as BuildMainSheet makes it:
  // the tree goes left and takes the spare width, the download controls go right.
  QBoxLayout *row = BoxOf(panel);
  auto *treeColumn = new QVBoxLayout;
  auto *heading = AddLabel(panel, "Lbl_DB_Main_Chaps", Cmp::Chapters);
  treeColumn->addWidget(heading);
  auto *tree = AddTree(panel, "VST_DB_Main_Chaps");
  treeColumn->addWidget(tree, 1);
  row->addLayout(treeColumn, 1);

  TPanel *load = MakeBoxPanel(panel, QStringLiteral("Pan_DB_Main_Chaps_Load"), QBoxLayout::TopToBottom, 4, 4);
  // A fixed width, so longer captions in another language do not widen this side at the cost of
  // the tree.
  load->setFixedWidth(244);
  QBoxLayout *column = BoxOf(load);
  auto *toFolder = AddCheck(load, "ChB_DB_Main_Chaps_LoadDownToFolder", Cmp::DownloadToFolder);
  column->addWidget(toFolder);
  auto *down = AddButton(load, "BiB_DB_Main_Chaps_LoadDown", Cmp::DownloadChapterFile);
  column->addWidget(down);
  auto *ogg = AddButton(load, "BiB_DB_Main_Chaps_LoadDownOGG", Cmp::DownloadChapterFile);
  // Replaces the caption that AddButton has just set, to tell the two download buttons apart. The
  // caption table builds the same text with the same suffix; change both together, or the caption
  // differs after a language switch.
  ogg->setText(GetCmpText(Cmp::DownloadChapterFile) + QStringLiteral(" (OGG)"));
  column->addWidget(ogg);
  auto *tabsLabel = AddLabel(load, "Lbl_DB_Main_Chaps_LoadTabs", Cmp::MatroskaChaptersTabs);
  column->addWidget(tabsLabel);
  auto *tabs = AddCombo(load, "CoB_DB_Main_Chaps_LoadTabs", false);
  column->addWidget(tabs);
  auto *names = AddButton(load, "BiB_DB_Main_Chaps_LoadNames", Cmp::UseChapterNamesOnly);
  column->addWidget(names);
  auto *append = AddButton(load, "BiB_DB_Main_Chaps_LoadAppend", Cmp::AppendChapters);
  column->addWidget(append);
  auto *tags = AddButton(load, "BiB_DB_Main_Chaps_LoadTags", Cmp::DownloadTagsFile);
  column->addWidget(tags);
  // Takes up the height left over, which keeps the controls together at the top.
  column->addStretch(1);
  row->addWidget(load);
  // A floor for the lower part of the page, so the layout does not squeeze the download controls
  // when the upper part grows.
  panel->setMinimumHeight(216);
  return {
      .Lbl_DB_Main_Chaps = heading,
      .VST_DB_Main_Chaps = tree,
      .Pan_DB_Main_Chaps_Load = load,
      .ChB_DB_Main_Chaps_LoadDownToFolder = toFolder,
      .BiB_DB_Main_Chaps_LoadDown = down,
      .BiB_DB_Main_Chaps_LoadDownOGG = ogg,
      .Lbl_DB_Main_Chaps_LoadTabs = tabsLabel,
      .CoB_DB_Main_Chaps_LoadTabs = tabs,
      .BiB_DB_Main_Chaps_LoadNames = names,
      .BiB_DB_Main_Chaps_LoadAppend = append,
      .BiB_DB_Main_Chaps_LoadTags = tags,
  };
}

// The main sheet's frame and the panels it holds.
struct TMainSheetParts {
  // The parts stay separate because BuildPageDatabase passes each one on as an entry of its own in
  // the page's sheet. They hold pointers, so copying them makes no new widgets.
  TDatabaseMainSheet frame;
  TDatabaseSearchPanel search;
  TDatabaseInfoPanel info;
  TDatabaseOwnSearchPanel ownSearch;
  TDatabaseChaptersPanel chapters;
};

// Stacks three things from top to bottom: the upper panel, the splitter and the chapter panel. The
// upper panel is made first because the splitter is given it on construction.
TMainSheetParts BuildMainSheet(TTabSheet *main) {
  auto *mainLayout = new QVBoxLayout(main);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  // With no margins and no spacing, the splitter touches the panels on both sides of it.
  mainLayout->setSpacing(0);

  // Everything above the splitter: the search or information panel and the result list.
  TPanel *upper = MakeBoxPanel(main, QStringLiteral("Pan_DB_Main_Upper"), QBoxLayout::TopToBottom);
  auto *top = Make<TPageStack>(upper, QStringLiteral("PgC_DB_Main_Top"));
  // The search panel's height; the upload mode's information panel is taller.
  top->setFixedHeight(90);
  // The search sheet goes into the stack before the information sheet.
  TTabSheet *searchSheet = AddSheet(top, QStringLiteral("TaS_DB_Main_TopSearch"));
  TDatabaseSearchPanel search = BuildSearchPanel(searchSheet);
  TTabSheet *infoSheet = AddSheet(top, QStringLiteral("TaS_DB_Main_TopInfo"));
  TDatabaseInfoPanel info = BuildInfoPanel(infoSheet);
  BoxOf(upper)->addWidget(top);
  TDatabaseOwnSearchPanel ownSearch = BuildMoviesEditSearch(upper);
  // Added although it is hidden, so its place between stack and list is settled and showing it
  // later is enough.
  BoxOf(upper)->addWidget(ownSearch.Pan_DB_MoviesEdit_Search);
  TPanel *movies = MakeBoxPanel(upper, QStringLiteral("Pan_DB_Main_Movies"), QBoxLayout::TopToBottom);
  auto *moviesLabel = AddLabel(movies, "Lbl_DB_Main_Movies", Cmp::Movies);
  BoxOf(movies)->addWidget(moviesLabel);
  auto *movieTree = AddTree(movies, "VST_DB_Main_Movies");
  BoxOf(movies)->addWidget(movieTree, 1);
  BoxOf(upper)->addWidget(movies, 1);
  // With the stack fixed at 90 and the own-search panel hidden, this leaves about 110 pixels for
  // the movie list, less margins and spacing.
  upper->setMinimumHeight(200);
  upper->resize(upper->width(), 284);

  // Stretch 3 here and 2 for the chapter panel: of 1000 pixels to share, about 600 go to the upper
  // part and 400 to the chapters, before anyone moves the splitter.
  mainLayout->addWidget(upper, 3);
  // Gets the panel it works on and the side that panel lies on; it must therefore sit directly
  // below the upper panel in the layout.
  auto *splitter = Make<TSplitter>(main, QStringLiteral("Spl_DB_Main"), upper, TSplitter::Side::Top);
  mainLayout->addWidget(splitter);
  TPanel *chapsPanel = MakeBoxPanel(main, QStringLiteral("Pan_DB_Main_Chaps"), QBoxLayout::LeftToRight, 0, 4);
  TDatabaseChaptersPanel chapters = BuildChapsPanel(chapsPanel);
  mainLayout->addWidget(chapsPanel, 2);
  return {
      .frame =
          {
              .TaS_DB_Main = main,
              .Pan_DB_Main_Upper = upper,
              .PgC_DB_Main_Top = top,
              .TaS_DB_Main_TopSearch = searchSheet,
              .TaS_DB_Main_TopInfo = infoSheet,
              .Pan_DB_Main_Movies = movies,
              .Lbl_DB_Main_Movies = moviesLabel,
              .VST_DB_Main_Movies = movieTree,
              .Spl_DB_Main = splitter,
          },
      .search = search,
      .info = info,
      .ownSearch = ownSearch,
      .chapters = chapters,
  };
}

// One row of controls above a list that takes the rest of the height. The stretch between the show
// and exit buttons pushes exit to the right edge.
TDatabaseLogsSheet BuildLogsSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  auto *row = new QHBoxLayout;
  auto *heading = AddLabel(sheet, "Lbl_DB_Logs", Cmp::Logs);
  row->addWidget(heading);
  auto *fromLabel = AddLabel(sheet, "Lbl_DB_Logs_from", Cmp::DateFrom);
  row->addWidget(fromLabel);
  auto *from = Make<QLineEdit>(sheet, QStringLiteral("DaE_DB_Logs_from"));
  // Shown while the field is empty and not returned by text(), so an untouched date field reads as
  // an empty string.
  from->setPlaceholderText(QStringLiteral("dd.mm.yyyy"));
  row->addWidget(from);
  auto *toLabel = AddLabel(sheet, "Lbl_DB_Logs_to", Cmp::DateTo);
  row->addWidget(toLabel);
  auto *to = Make<QLineEdit>(sheet, QStringLiteral("DaE_DB_Logs_to"));
  to->setPlaceholderText(QStringLiteral("dd.mm.yyyy"));
  row->addWidget(to);
  auto *show = AddButton(sheet, "BiB_DB_Logs_Show", Cmp::ShowLogs, 32);
  row->addWidget(show);
  row->addStretch(1);
  auto *exit = AddButton(sheet, "BiB_DB_Logs_Exit", Cmp::Exit, 32);
  row->addWidget(exit);
  layout->addLayout(row);
  auto *list = Make<QTreeWidget>(sheet, QStringLiteral("LiV_DB_Logs"));
  // The entries form a flat list, so the room for expand marks in front of the first column is
  // dropped.
  list->setRootIsDecorated(false);
  // Seven columns, 0 to 6. The caption table rewrites each by its number, so a column inserted or
  // moved here must be renumbered there, and code that fills the rows must use the same order.
  list->setHeaderLabels({GetCmpText(Cmp::User), GetCmpText(Cmp::MovieId),
                         GetCmpText(Cmp::User) + QStringLiteral(" ID"), GetCmpText(Cmp::Date),
                         GetCmpText(Cmp::TimeOfDay), GetCmpText(Cmp::Action), GetCmpText(Cmp::Text)});
  layout->addWidget(list, 1);
  return {
      .TaS_DB_Logs = sheet,
      .Lbl_DB_Logs = heading,
      .Lbl_DB_Logs_from = fromLabel,
      .DaE_DB_Logs_from = from,
      .Lbl_DB_Logs_to = toLabel,
      .DaE_DB_Logs_to = to,
      .BiB_DB_Logs_Show = show,
      .BiB_DB_Logs_Exit = exit,
      .LiV_DB_Logs = list,
  };
}

}  // namespace

// Makes the page without a parent, so the caller must put it into a window or delete it. The four
// sheets are built first and their controls published to the form in one go at the end, when every
// pointer is set.
TTabSheet *BuildPageDatabase(TFrm_uvo *form) {
  auto *page = new TTabSheet;
  // The object name comes from the page key, so that whoever looks the page up by that key and the
  // page itself cannot drift apart.
  page->setObjectName(QString(DatabasePageKey.Name()));
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);

  auto *pages = Make<TPageStack>(page, QStringLiteral("PgC_DataBase"));
  layout->addWidget(pages);
  // Each sheet is added to the stack just before it is filled, so the stack's order is login,
  // account, main, logs.
  TDatabaseLoginSheet login = BuildLoginSheet(AddSheet(pages, QStringLiteral("TaS_DB_Login")));
  TDatabaseAccountSheet account = BuildAccountSheet(AddSheet(pages, QStringLiteral("TaS_DB_Account")));
  TMainSheetParts main = BuildMainSheet(AddSheet(pages, QStringLiteral("TaS_DB_Main")));
  TDatabaseLogsSheet logs = BuildLogsSheet(AddSheet(pages, QStringLiteral("TaS_DB_Logs")));
  // The parts are given by position, with the page stack last; their order must match the
  // declaration of TDatabaseSheet. A control left out of its part would be out of reach for the
  // caption table.
  form->PublishControls(Declared(TDatabaseSheet{login, account, main.frame, main.search, main.info,
                                                main.ownSearch, main.chapters, logs, pages}));
  return page;
}

}  // namespace quillon
