// Binds the controls of the Matroska editor's edition and chapter panels to the editor's
// handlers (change, leaving, clicks and mouse buttons), and fills the editor's routine slots
// that the shell and the chapter tools call for these panels.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/PanelControls.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/app/EditorRoutines.h"
#include "shell/texts/Recaption.h"
#include "shell/window/ButtonBars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace quillon {

using namespace panel;

namespace {

// Calls back when a watched control loses the focus (leaving an edit) or a mouse button is
// pressed or released on it, as long as the receiver of the call (the editor) exists: the window
// and its controls outlive the editor, and a control loses the focus while the window goes.
class TPanelEventFilter : public QObject {
public:
  TPanelEventFilter(QObject *parent, QEvent::Type type, QObject *receiver,
                    std::function<void(int button)> action)
      : QObject(parent), m_type(type), m_receiver(receiver), m_action(std::move(action)) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == m_type && m_receiver) {
      int button = 0;
      if (m_type != QEvent::FocusOut)
        button = mouseButtonCode(static_cast<QMouseEvent *>(event)->button());
      m_action(button);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  QEvent::Type m_type;
  QPointer<QObject> m_receiver;
  std::function<void(int)> m_action;
};

void OnEvent(QWidget *widget, QEvent::Type type, QObject *receiver, std::function<void(int button)> action) {
  if (widget)
    widget->installEventFilter(new TPanelEventFilter(widget, type, receiver, std::move(action)));
}

// A small panel button without a picture shows a sign and its caption as hint (a pattern of
// catalogue texts, which follows a language switch).
void Label(QAbstractButton *button, const QString &sign, const QString &hint) {
  if (!button)
    return;
  if (button->icon().isNull() && button->text().isEmpty())
    button->setText(sign);
  SetCatalogueText(button, TTextProperty::Hint, hint);
}

}  // namespace

void TMatroska::ConnectPanelControls() {
  // Edits: change (false) and, where the panel checks on leaving, leaving (true).
  auto field = [this](const char *name, void (TMatroska::*handler)(QObject *, bool), bool leaving) {
    auto *widget = control<QWidget>(name);
    QLineEdit *edit = lineEditOf(widget);
    if (!edit)
      return;
    connect(edit, &QLineEdit::textChanged, this, [this, widget, handler] { (this->*handler)(widget, false); });
    if (leaving)
      OnEvent(edit, QEvent::FocusOut, this, [this, widget, handler](int) { (this->*handler)(widget, true); });
  };
  field("LaE_qN_XML_Edition_UID", &TMatroska::EditionFieldsChange, true);
  field("LaE_qN_XML_Edition_Duration", &TMatroska::EditionFieldsChange, true);
  field("LaE_qN_XML_Edition_Comment", &TMatroska::EditionFieldsChange, false);
  field("LaE_ChapSet_Matroska_Chapter_Start", &TMatroska::ChapterTimesChange, true);
  field("LaE_ChapSet_Matroska_Chapter_End", &TMatroska::ChapterTimesChange, true);
  field("LaE_ChapSet_Matroska_Chapter_UID", &TMatroska::ChapterUIDCommentChange, true);
  field("LaE_ChapSet_Matroska_Chapter_SegmentUID", &TMatroska::ChapterUIDCommentChange, true);
  field("LaE_ChapSet_Matroska_Chapter_SegmentEditionUID", &TMatroska::ChapterUIDCommentChange, true);
  field("LaE_ChapSet_Matroska_Chapter_UIDString", &TMatroska::ChapterUIDCommentChange, false);
  field("LaE_ChapSet_Matroska_Chapter_Comment", &TMatroska::ChapterUIDCommentChange, false);
  field("LaE_ChapSet_Matroska_ChapterTrackUID", &TMatroska::ChapterTrackUIDCommentChange, true);
  field("LaE_ChapSet_Matroska_ChapterTrackComment", &TMatroska::ChapterTrackUIDCommentChange, false);
  field("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data", &TMatroska::ProcessCommandDataChange, true);
  field("LaE_ChapSet_Matroska_ChapterProcessCommandComment", &TMatroska::ProcessCommandDataChange, false);

  if (QLineEdit *name = lineEdit("Edt_qN_XML_EditionDisplay_Name"))
    connect(name, &QLineEdit::textChanged, this, [this] { EditionDisplayNameChange(); });
  if (QLineEdit *name = lineEdit("Edt_ChapSet_Matroska_ChapterNamesName"))
    connect(name, &QLineEdit::textChanged, this, [this] { ChapterDisplayNameChange(); });

  for (const char *name : {"ChB_qN_XML_Edition_default", "ChB_qN_XML_Edition_hidden", "ChB_qN_XML_Edition_ordered"}) {
    if (auto *box = control<QCheckBox>(name))
      connect(box, &QCheckBox::toggled, this, [this, box] { EditionFlagsChange(box); });
  }
  for (const char *name : {"ChB_ChapSet_Matroska_Chapter_Enabled", "ChB_ChapSet_Matroska_Chapter_Hidden"}) {
    if (auto *box = control<QCheckBox>(name))
      connect(box, &QCheckBox::toggled, this, [this, box] { ChapterFlagsChange(box); });
  }
  if (auto *combo = control<QComboBox>("CoB_ChapSet_Matroska_Chapter_PhysicalEquiv"))
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { PhysicalEquivChange(); });
  if (auto *combo = control<QComboBox>("CoB_ChapSet_Matroska_Chapter_SkipType"))
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { SkipTypeChange(); });
  if (auto *combo = control<QComboBox>("CBE_ChapSet_Matroska_ChapterProcessCodecID_Time"))
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { ProcessCommandCodecTimeChange(); });

  // Buttons: a click, or the released mouse button where the button tells its variants apart.
  const std::pair<const char *, void (TMatroska::*)()> clicks[] = {
      {"SpB_qN_XML_EditionDisplays_Add", &TMatroska::AddEditionDisplay},
      {"SpB_qN_XML_EditionDisplays_Del", &TMatroska::DeleteEditionDisplay},
      {"SpB_qN_XML_EditionDisplay_NameFavs", &TMatroska::EditionDisplayNameFavorites},
      {"SpB_qN_XML_Edition_Duration", &TMatroska::EditionDurationFromFile},
      {"SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad", &TMatroska::LoadSegmentUID},
      {"SpB_ChapSet_Matroska_ChapterNamesAddLast", &TMatroska::AddChapterDisplay},
      {"SpB_ChapSet_Matroska_ChapterNamesDelete", &TMatroska::DeleteChapterDisplay},
      {"SpB_ChapSet_Matroska_ChapterNamesNameFavs", &TMatroska::ChapterDisplayNameFavorites},
      {"SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast", &TMatroska::AddChapterTrack},
      {"SpB_ChapSet_Matroska_ChapterTrackUIDsDelete", &TMatroska::DeleteChapterTrack},
      {"SpB_ChapSet_Matroska_ChapterTrackUIDsLoad", &TMatroska::LoadChapterTracks},
      {"SpB_ChapSet_Matroska_ChapterProcessAddLast", &TMatroska::AddChapterProcess},
      {"SpB_ChapSet_Matroska_ChapterProcessAddLastCMD", &TMatroska::AddChapterProcessCommand},
      {"SpB_ChapSet_Matroska_ChapterProcessDelete", &TMatroska::DeleteChapterProcessCommand},
      {"SpB_ChapSet_Matroska_Commands", &TMatroska::InsertGotoAndPlayCommand},
  };
  for (const auto &[name, handler] : clicks) {
    if (auto *button = control<QAbstractButton>(name))
      connect(button, &QAbstractButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
  }
  if (auto *button = control<TSpeedButton>("SpB_qN_XML_Edition_DelChapEndTimes"))
    connect(button, &TSpeedButton::mouseUp, this,
            [this](QObject *, int mouse, Qt::KeyboardModifiers) { DeleteChapterEndTimes(mouse == 1); });
  if (auto *button = control<TSpeedButton>("SpB_qN_XML_Edition_DelChapsByDupTimes"))
    connect(button, &TSpeedButton::mouseUp, this, [this](QObject *, int mouse, Qt::KeyboardModifiers modifiers) {
      DeleteChaptersByDuplicateTimes(mouse == 1, modifiers == Qt::ControlModifier);
    });
  if (auto *button = control<TSpeedButton>("SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen"))
    connect(button, &TSpeedButton::mouseUp, this,
            [this](QObject *, int mouse, Qt::KeyboardModifiers) { OpenSegmentLinking(mouse); });

  // The small buttons of the lists take the bars' hover colour on their panels.
  for (const char *name :
       {"SpB_ChapSet_Matroska_ChapterNamesDelete", "SpB_ChapSet_Matroska_ChapterNamesAddLast",
        "SpB_ChapSet_Matroska_ChapterTrackUIDsDelete", "SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast",
        "SpB_ChapSet_Matroska_ChapterTrackUIDsLoad", "SpB_ChapSet_Matroska_ChapterProcessDelete",
        "SpB_ChapSet_Matroska_ChapterProcessAddLast", "SpB_ChapSet_Matroska_ChapterProcessAddLastCMD"}) {
    auto *button = control<TSpeedButton>(name);
    auto *holder = button ? qobject_cast<TPanel *>(button->parentWidget()) : nullptr;
    if (!holder)
      continue;
    connect(button, &TSpeedButton::mouseEnter, holder, [holder] { holder->setColor(XBarColors().PanelSpBMouseEnter); });
    connect(button, &TSpeedButton::mouseLeave, holder, [holder] { holder->setColor(XBarColors().PanelSpB); });
  }

  // The language labels and boxes of the displays.
  OnEvent(control<QLabel>("Lbl_qN_XML_EditionDisplay_LangIETF"), QEvent::MouseButtonRelease, this,
          [this](int button) { EditionDisplayLanguageClick(button); });
  OnEvent(control<QLabel>("Lbl_ChapSet_Matroska_ChapterNamesLanguage"), QEvent::MouseButtonRelease, this,
          [this](int button) { ChapterDisplayLanguageClick(button); });
  if (auto *combo = control<QComboBox>("CBE_qN_XML_EditionDisplay_LangIETF")) {
    connect(combo, &QComboBox::activated, this, [this] { EditionDisplayLanguageChange(false); });
    OnEvent(combo, QEvent::MouseButtonPress, this, [this](int button) { EditionDisplayLanguageChange(button == 1); });
  }
  if (auto *combo = control<QComboBox>("CBE_ChapSet_Matroska_ChapterNamesLangIETF")) {
    connect(combo, &QComboBox::activated, this, [this] { ChapterDisplayLanguageChange(false); });
    OnEvent(combo, QEvent::MouseButtonPress, this, [this](int button) { ChapterDisplayLanguageChange(button == 1); });
  }

  // A field coloured for a refused text of one entry starts white at the next entry.
  if (TNodeTreeView *list = TracksList(); list && list->selectionModel())
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
      TMatroskaTab *tab = CurrentTab();
      const TChapterTrackNumber *track = tab && tab->FocusedChapter && TracksList()
                                             ? tab->FocusedChapter->Tracks.Get(TracksList()->currentIndex().row())
                                             : nullptr;
      SetFieldState(control<QWidget>("LaE_ChapSet_Matroska_ChapterTrackUID"),
                    track && track->ChapterTrackNumber.isEmpty() ? FieldState::Invalid : FieldState::Valid);
    });
  if (TNodeTreeView *list = ProcessList(); list && list->selectionModel())
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [] {
      SetFieldState(control<QWidget>("LaE_ChapSet_Matroska_ChapterProcessPrivate_Data"), FieldState::Valid);
    });

  Label(control<QAbstractButton>("SpB_qN_XML_EditionDisplays_Add"), QStringLiteral("+"),
        QStringLiteral("{127}"));
  Label(control<QAbstractButton>("SpB_qN_XML_EditionDisplays_Del"), QStringLiteral("−"),
        QStringLiteral("{127}"));
  Label(control<QAbstractButton>("SpB_qN_XML_EditionDisplay_NameFavs"), QStringLiteral("★"),
        QStringLiteral("{936}"));
  Label(control<QAbstractButton>("SpB_qN_XML_Edition_Duration"), QStringLiteral("…"),
        QStringLiteral("{125}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad"), QStringLiteral("…"),
        QStringLiteral("ChapterSegmentUID"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen"), QStringLiteral("⇄"),
        QStringLiteral("ChapterSegmentUID"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterNamesAddLast"), QStringLiteral("+"),
        QStringLiteral("{127}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterNamesDelete"), QStringLiteral("−"),
        QStringLiteral("{127}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterNamesNameFavs"), QStringLiteral("★"),
        QStringLiteral("{21}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast"), QStringLiteral("+"),
        QStringLiteral("{134}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterTrackUIDsDelete"), QStringLiteral("−"),
        QStringLiteral("{134}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterTrackUIDsLoad"), QStringLiteral("…"),
        QStringLiteral("{134}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterProcessAddLast"), QStringLiteral("+P"),
        QStringLiteral("{136}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterProcessAddLastCMD"), QStringLiteral("+C"),
        QStringLiteral("{136}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_ChapterProcessDelete"), QStringLiteral("−"),
        QStringLiteral("{136}"));
  Label(control<QAbstractButton>("SpB_ChapSet_Matroska_Commands"), QStringLiteral("GotoAndPlay"),
        QStringLiteral("GotoAndPlay"));
}

void TMatroska::FillPanelRoutineSlots(bool fill) {
  TEditorRoutines &r = EditorRoutines(aeMatroska);
  if (!fill) {
    r.VideoPlay = nullptr;
    r.SetDurationFromFile = nullptr;
    r.SetSegmentUIDFromFile = nullptr;
    r.AddChapterTracksFromFile = nullptr;
    return;
  }
  r.VideoPlay = [this] { VideoPlay(); };
  // Files dropped on the edition duration, the segment UID and the chapter tracks.
  r.SetDurationFromFile = [this](const QString &fileName) { SetEditionDurationFromFile(fileName); };
  r.SetSegmentUIDFromFile = [this](const QString &fileName) { SetSegmentUIDFromFile(fileName); };
  r.AddChapterTracksFromFile = [this](const QString &fileName) { AddChapterTracksFromFile(fileName); };
}

}  // namespace quillon
