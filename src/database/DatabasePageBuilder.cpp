// The chapter database page: login, account, main (search or information panel, result list,
// splitter, chapter preview with the download panel) and logs, switched by the page object.
#include "headless/texts/TextCatalogue.h"
#include "shell/app/ControlRoutines.h"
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

namespace quillon {

namespace {

QLabel *AddLabel(QWidget *parent, const char *name, int caption) {
  auto *label = Make<QLabel>(parent, QLatin1String(name));
  label->setText(GetCmpText(caption));
  return label;
}

QPushButton *AddButton(QWidget *parent, const char *name, int caption, int iconSize = 24) {
  auto *button = Make<QPushButton>(parent, QLatin1String(name));
  if (caption > 0)
    button->setText(GetCmpText(caption));
  button->setIconSize(QSize(iconSize, iconSize));
  return button;
}

TLabeledEdit *AddEdit(QWidget *parent, const char *name, int caption, bool password = false) {
  auto *edit = Make<TLabeledEdit>(parent, QLatin1String(name));
  edit->setLabelCaption(caption > 0 ? GetCmpText(caption) : QStringLiteral("E-mail"));
  if (password)
    edit->edit()->setEchoMode(QLineEdit::Password);
  return edit;
}

QCheckBox *AddCheck(QWidget *parent, const char *name, int caption) {
  auto *box = Make<QCheckBox>(parent, QLatin1String(name));
  box->setText(GetCmpText(caption));
  return box;
}

QComboBox *AddCombo(QWidget *parent, const char *name, bool editable) {
  auto *combo = Make<QComboBox>(parent, QLatin1String(name));
  combo->setEditable(editable);
  if (editable)
    combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

QTreeView *AddTree(QWidget *parent, const char *name) {
  auto *tree = Make<QTreeView>(parent, QLatin1String(name));
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->header()->setSectionsClickable(true);
  return tree;
}

// A column of captioned controls in a form of fixed width, centred on its sheet.
QVBoxLayout *CentredColumn(QWidget *sheet, int width) {
  auto *outer = new QHBoxLayout(sheet);
  auto *column = new QVBoxLayout;
  outer->addStretch(1);
  auto *holder = new QWidget(sheet);
  holder->setFixedWidth(width);
  holder->setLayout(column);
  outer->addWidget(holder, 0, Qt::AlignVCenter);
  outer->addStretch(1);
  return column;
}

void BuildLoginSheet(TTabSheet *sheet) {
  QVBoxLayout *column = CentredColumn(sheet, 320);
  column->addWidget(AddEdit(sheet, "LaE_DB_Login_UserName", 586));
  column->addWidget(AddEdit(sheet, "LaE_DB_Login_UserPass", 587, true));
  column->addWidget(AddCheck(sheet, "ChB_DB_Login_Remember", 588));
  column->addWidget(AddCheck(sheet, "ChB_DB_Login_AutoLogin", 589));
  column->addWidget(AddButton(sheet, "BiB_DB_Login", 591, 32));
  column->addSpacing(12);
  column->addWidget(AddButton(sheet, "BiB_DB_Login_NewAccount", 592, 32));
}

void BuildAccountSheet(TTabSheet *sheet) {
  QVBoxLayout *column = CentredColumn(sheet, 320);
  column->addWidget(AddEdit(sheet, "LaE_DB_Acc_Name", 586));
  column->addWidget(AddEdit(sheet, "LaE_DB_Acc_Email", 0));
  column->addWidget(AddEdit(sheet, "LaE_DB_Acc_Pass", 587, true));
  column->addWidget(AddEdit(sheet, "LaE_DB_Acc_PassRepeat", 590, true));
  column->addWidget(AddButton(sheet, "BiB_DB_Acc_Edit", 584, 32));
  column->addWidget(AddButton(sheet, "BiB_DB_Acc_Exit", 44, 32));
}

void BuildSearchPanel(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(4, 2, 4, 2);
  auto *first = new QHBoxLayout;
  first->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopSearch", 599));
  first->addWidget(AddCheck(sheet, "ChB_DB_Main_TopSearch_WithNamesOnly", 600));
  auto *direct = AddCheck(sheet, "ChB_DB_Main_TopSearch_Direct", 888);
  direct->setChecked(true);
  first->addWidget(direct);
  first->addStretch(1);
  layout->addLayout(first);

  auto *second = new QHBoxLayout;
  auto *title = AddEdit(sheet, "LaE_DB_Main_TopSearch_Title", 240);
  title->setMinimumWidth(220);
  second->addWidget(title, 2);
  auto *language = new QVBoxLayout;
  language->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopSearch_Language", 128));
  auto *languages = AddCombo(sheet, "CBE_DB_Main_TopSearch_LangIETF", false);
  languages->addItem(GetCmpText(595));
  language->addWidget(languages);
  second->addLayout(language);
  auto *disc = new QVBoxLayout;
  disc->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopSearch_Disc", 601));
  auto *discs = AddCombo(sheet, "CBE_DB_Main_TopSearch_Disc", false);
  discs->addItem(GetCmpText(595));
  disc->addWidget(discs);
  second->addLayout(disc);
  auto *fps = new QVBoxLayout;
  auto *fpsLabel = Make<QLabel>(sheet, QStringLiteral("Lbl_DB_Main_TopSearch_FPS"));
  fpsLabel->setText(QStringLiteral("FPS"));
  fps->addWidget(fpsLabel);
  auto *rates = AddCombo(sheet, "CoB_DB_Main_TopSearch_FPS", true);
  MakeFrameRateBox(rates);
  rates->addItem(GetCmpText(595));
  fps->addWidget(rates);
  second->addLayout(fps);
  auto *user = new QVBoxLayout;
  user->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopSearch_User", 602));
  auto *userRow = new QHBoxLayout;
  auto *users = AddCombo(sheet, "CoB_DB_Main_TopSearch_User", false);
  users->addItem(GetCmpText(595));
  userRow->addWidget(users);
  userRow->addWidget(AddButton(sheet, "BiB_DB_Main_TopSearch_UserAll", 595));
  user->addLayout(userRow);
  second->addLayout(user);
  layout->addLayout(second);
}

void BuildInfoPanel(TTabSheet *sheet) {
  auto *layout = new QHBoxLayout(sheet);
  layout->setContentsMargins(4, 2, 4, 2);
  auto *fields = new QVBoxLayout;
  fields->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopInfo", 623));
  auto *first = new QHBoxLayout;
  first->addWidget(AddEdit(sheet, "LaE_DB_Main_TopInfo_Title", 240), 3);
  first->addWidget(AddEdit(sheet, "LaE_DB_Main_TopInfo_Episode", 604), 2);
  first->addWidget(AddEdit(sheet, "LaE_DB_Main_TopInfo_Duration", 36), 1);
  fields->addLayout(first);
  auto *second = new QHBoxLayout;
  second->addWidget(AddEdit(sheet, "LaE_DB_Main_TopInfo_Notes", 605), 3);
  auto *language = new QVBoxLayout;
  language->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopInfo_Language", 128));
  language->addWidget(AddCombo(sheet, "CBE_DB_Main_TopInfo_LangIETF", false));
  second->addLayout(language);
  auto *disc = new QVBoxLayout;
  disc->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopInfo_Disc", 601));
  disc->addWidget(AddCombo(sheet, "CBE_DB_Main_TopInfo_Disc", false));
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
  third->addWidget(AddCheck(sheet, "ChB_DB_Main_TopInfo_ChapNames", 622));
  third->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopInfo_ChapsTabs", 609));
  third->addWidget(AddCombo(sheet, "CoB_DB_Main_TopInfo_ChapsTabs", false), 1);
  third->addWidget(AddLabel(sheet, "Lbl_DB_Main_TopInfo_TagsTabs", 621));
  third->addWidget(AddCombo(sheet, "CoB_DB_Main_TopInfo_TagsTabs", false), 1);
  fields->addLayout(third);
  layout->addLayout(fields, 1);
  auto *buttons = new QVBoxLayout;
  buttons->addWidget(AddButton(sheet, "BiB_DB_Main_TopInfo_UpEdit", 620, 48));
  // The way back to the search, captioned like every other button of the page.
  buttons->addWidget(AddButton(sheet, "BiB_DB_Main_TopInfo_Exit", 28, 48));
  layout->addLayout(buttons);
}

TPanel *BuildMoviesEditSearch(QWidget *parent) {
  TPanel *panel =
      MakeBoxPanel(parent, QStringLiteral("Pan_DB_MoviesEdit_Search"), QBoxLayout::LeftToRight, 2, 6);
  QBoxLayout *row = BoxOf(panel);
  row->addWidget(AddLabel(panel, "Lbl_DB_MoviesEdit_Search", 599));
  auto *id = AddCheck(panel, "ChB_DB_MoviesEdit_IDSearch", 628);
  id->setTristate(true);
  row->addWidget(id);
  row->addWidget(AddLabel(panel, "Lbl_DB_MoviesEdit_SearchUser", 602));
  row->addWidget(AddCombo(panel, "CoB_DB_MoviesEdit_SearchUser", false));
  row->addWidget(AddEdit(panel, "LaE_DB_MoviesEdit_SearchTitle", 240), 1);
  row->addWidget(AddButton(panel, "BiB_DB_MoviesEdit_SearchAll", 595));
  panel->hide();
  return panel;
}

TPanel *BuildChapsPanel(QWidget *parent) {
  TPanel *panel = MakeBoxPanel(parent, QStringLiteral("Pan_DB_Main_Chaps"), QBoxLayout::LeftToRight, 0, 4);
  QBoxLayout *row = BoxOf(panel);
  auto *treeColumn = new QVBoxLayout;
  treeColumn->addWidget(AddLabel(panel, "Lbl_DB_Main_Chaps", 18));
  treeColumn->addWidget(AddTree(panel, "VST_DB_Main_Chaps"), 1);
  row->addLayout(treeColumn, 1);

  TPanel *load = MakeBoxPanel(panel, QStringLiteral("Pan_DB_Main_Chaps_Load"), QBoxLayout::TopToBottom, 4, 4);
  load->setFixedWidth(244);
  QBoxLayout *column = BoxOf(load);
  column->addWidget(AddCheck(load, "ChB_DB_Main_Chaps_LoadDownToFolder", 893));
  column->addWidget(AddButton(load, "BiB_DB_Main_Chaps_LoadDown", 607));
  auto *ogg = AddButton(load, "BiB_DB_Main_Chaps_LoadDownOGG", 607);
  ogg->setText(GetCmpText(607) + QStringLiteral(" (OGG)"));
  column->addWidget(ogg);
  column->addWidget(AddLabel(load, "Lbl_DB_Main_Chaps_LoadTabs", 609));
  column->addWidget(AddCombo(load, "CoB_DB_Main_Chaps_LoadTabs", false));
  column->addWidget(AddButton(load, "BiB_DB_Main_Chaps_LoadNames", 610));
  column->addWidget(AddButton(load, "BiB_DB_Main_Chaps_LoadAppend", 31));
  column->addWidget(AddButton(load, "BiB_DB_Main_Chaps_LoadTags", 608));
  column->addStretch(1);
  row->addWidget(load);
  panel->setMinimumHeight(216);
  return panel;
}

void BuildMainSheet(TTabSheet *main) {
  auto *mainLayout = new QVBoxLayout(main);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->setSpacing(0);

  // Everything above the splitter: the search or information panel and the result list.
  TPanel *upper = MakeBoxPanel(main, QStringLiteral("Pan_DB_Main_Upper"), QBoxLayout::TopToBottom);
  auto *top = Make<TPageStack>(upper, QStringLiteral("PgC_DB_Main_Top"));
  BuildSearchPanel(AddSheet(top, QStringLiteral("TaS_DB_Main_TopSearch")));
  BuildInfoPanel(AddSheet(top, QStringLiteral("TaS_DB_Main_TopInfo")));
  BoxOf(upper)->addWidget(top);
  BoxOf(upper)->addWidget(BuildMoviesEditSearch(upper));
  TPanel *movies = MakeBoxPanel(upper, QStringLiteral("Pan_DB_Main_Movies"), QBoxLayout::TopToBottom);
  BoxOf(movies)->addWidget(AddLabel(movies, "Lbl_DB_Main_Movies", 603));
  BoxOf(movies)->addWidget(AddTree(movies, "VST_DB_Main_Movies"), 1);
  BoxOf(upper)->addWidget(movies, 1);
  upper->setMinimumHeight(200);
  upper->resize(upper->width(), 284);

  mainLayout->addWidget(upper, 3);
  mainLayout->addWidget(Make<TSplitter>(main, QStringLiteral("Spl_DB_Main"), upper, TSplitter::Side::Top));
  mainLayout->addWidget(BuildChapsPanel(main), 2);
}

void BuildLogsSheet(TTabSheet *sheet) {
  auto *layout = new QVBoxLayout(sheet);
  auto *row = new QHBoxLayout;
  row->addWidget(AddLabel(sheet, "Lbl_DB_Logs", 629));
  row->addWidget(AddLabel(sheet, "Lbl_DB_Logs_from", 630));
  auto *from = Make<QLineEdit>(sheet, QStringLiteral("DaE_DB_Logs_from"));
  from->setPlaceholderText(QStringLiteral("dd.mm.yyyy"));
  row->addWidget(from);
  row->addWidget(AddLabel(sheet, "Lbl_DB_Logs_to", 631));
  auto *to = Make<QLineEdit>(sheet, QStringLiteral("DaE_DB_Logs_to"));
  to->setPlaceholderText(QStringLiteral("dd.mm.yyyy"));
  row->addWidget(to);
  row->addWidget(AddButton(sheet, "BiB_DB_Logs_Show", 632, 32));
  row->addStretch(1);
  row->addWidget(AddButton(sheet, "BiB_DB_Logs_Exit", 44, 32));
  layout->addLayout(row);
  auto *list = Make<QTreeWidget>(sheet, QStringLiteral("LiV_DB_Logs"));
  list->setRootIsDecorated(false);
  list->setHeaderLabels({GetCmpText(602), GetCmpText(633), GetCmpText(602) + QStringLiteral(" ID"),
                         GetCmpText(206), GetCmpText(634), GetCmpText(635), GetCmpText(636)});
  layout->addWidget(list, 1);
}

}  // namespace

TTabSheet *BuildPageDatabase(TFrm_uvo *) {
  auto *page = new TTabSheet;
  page->setObjectName(QStringLiteral("TaS_uvo_Database"));
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);

  auto *pages = Make<TPageStack>(page, QStringLiteral("PgC_DataBase"));
  layout->addWidget(pages);
  BuildLoginSheet(AddSheet(pages, QStringLiteral("TaS_DB_Login")));
  BuildAccountSheet(AddSheet(pages, QStringLiteral("TaS_DB_Account")));
  BuildMainSheet(AddSheet(pages, QStringLiteral("TaS_DB_Main")));
  BuildLogsSheet(AddSheet(pages, QStringLiteral("TaS_DB_Logs")));
  return page;
}

}  // namespace quillon
