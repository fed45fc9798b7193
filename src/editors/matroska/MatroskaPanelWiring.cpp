// Binds the controls of the Matroska editor's edition and chapter panels to the editor's
// handlers (change, leaving, clicks and mouse buttons).
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/PanelControls.h"
#include "headless/texts/TextCatalogue.h"
#include "shell/texts/CaptionPattern.h"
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
  // The filter's QObject parent and the receiver are different objects: the parent owns the
  // filter, the receiver only decides whether the action may still run.
  TPanelEventFilter(QObject *parent, QEvent::Type type, QObject *receiver,
                    std::function<void(int button)> action)
      : QObject(parent), m_type(type), m_receiver(receiver), m_action(std::move(action)) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // m_receiver turns null by itself when the receiver is destroyed, so the action, which
    // captures the editor, is not called after that.
    if (event->type() == m_type && m_receiver) {
      int button = 0;
      // A focus event is no QMouseEvent, so the cast must not be made for it, and the action gets
      // 0. Each other type passed to this class has to be a mouse button event, or the cast is
      // invalid.
      if (m_type != QEvent::FocusOut)
        button = mouseButtonCode(static_cast<QMouseEvent *>(event)->button());
      m_action(button);
    }
    // The action only listens. The event goes on to the widget, which still does its own work on
    // focus loss or a mouse button.
    return QObject::eventFilter(watched, event);
  }

private:
  QEvent::Type m_type;
  QPointer<QObject> m_receiver;
  std::function<void(int)> m_action;
};

// The widget becomes the parent of the filter and deletes it, so callers keep nothing. Each call
// adds a further filter; a second call with the same type would run both actions.
void OnEvent(QWidget *widget, QEvent::Type type, QObject *receiver, std::function<void(int button)> action) {
  widget->installEventFilter(new TPanelEventFilter(widget, type, receiver, std::move(action)));
}

// A small panel button without a picture shows a sign and its caption as hint (a pattern of
// catalogue texts, which follows a language switch).
void Label(QAbstractButton *button, const QString &sign, CaptionPattern hint) {
  // A button that already has a picture or a text keeps it; the hint below is set either way.
  if (button->icon().isNull() && button->text().isEmpty())
    button->setText(sign);
  SetCatalogueText(button, TTextProperty::Hint, QString::fromUtf8(hint.text()));
}

}  // namespace

// Must run once for each editor: the connections and filters are simply added, so a second run
// would call each handler twice. The controls have to exist by then.
void TMatroska::ConnectPanelControls() {
  const TMatroskaSheet &ui = m_ui;
  // Edits: change (false) and, where the panel checks on leaving, leaving (true).
  auto field = [this](TLabeledEdit *widget, void (TMatroska::*handler)(QObject *, bool), bool leaving) {
    // textChanged, unlike textEdited, also fires when code sets the text. Filling a panel
    // therefore reaches the handlers too, and they rely on marks such as the list's Tag to store
    // nothing. They receive the labelled edit, not the inner one, so that one handler can tell its
    // fields apart.
    QLineEdit *edit = widget->edit();
    connect(edit, &QLineEdit::textChanged, this,
            [this, widget, handler] { (this->*handler)(widget, false); });
    if (leaving)
      OnEvent(edit, QEvent::FocusOut, this, [this, widget, handler](int) {
        // An edit loses the focus as the window deletes its controls: nothing is left to check.
        if (!m_windowGoing)
          (this->*handler)(widget, true);
      });
  };
  // The last argument adds the check on leaving. The comments and the UID string pass false, so
  // their handlers hear only of changes.
  field(ui.LaE_qN_XML_Edition_UID, &TMatroska::EditionFieldsChange, true);
  field(ui.LaE_qN_XML_Edition_Duration, &TMatroska::EditionFieldsChange, true);
  field(ui.LaE_qN_XML_Edition_Comment, &TMatroska::EditionFieldsChange, false);
  field(ui.LaE_ChapSet_Matroska_Chapter_Start, &TMatroska::ChapterTimesChange, true);
  field(ui.LaE_ChapSet_Matroska_Chapter_End, &TMatroska::ChapterTimesChange, true);
  field(ui.LaE_ChapSet_Matroska_Chapter_UID, &TMatroska::ChapterUIDCommentChange, true);
  field(ui.LaE_ChapSet_Matroska_Chapter_SegmentUID, &TMatroska::ChapterUIDCommentChange, true);
  field(ui.LaE_ChapSet_Matroska_Chapter_SegmentEditionUID, &TMatroska::ChapterUIDCommentChange, true);
  field(ui.LaE_ChapSet_Matroska_Chapter_UIDString, &TMatroska::ChapterUIDCommentChange, false);
  field(ui.LaE_ChapSet_Matroska_Chapter_Comment, &TMatroska::ChapterUIDCommentChange, false);
  field(ui.LaE_ChapSet_Matroska_ChapterTrackUID, &TMatroska::ChapterTrackUIDCommentChange, true);
  field(ui.LaE_ChapSet_Matroska_ChapterTrackComment, &TMatroska::ChapterTrackUIDCommentChange, false);
  field(ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data, &TMatroska::ProcessCommandDataChange, true);
  field(ui.LaE_ChapSet_Matroska_ChapterProcessCommandComment, &TMatroska::ProcessCommandDataChange, false);

  connect(ui.Edt_qN_XML_EditionDisplay_Name, &QLineEdit::textChanged, this,
          [this] { EditionDisplayNameChange(); });
  connect(ui.Edt_ChapSet_Matroska_ChapterNamesName, &QLineEdit::textChanged, this,
          [this] { ChapterDisplayNameChange(); });

  // The boxes share one handler, so each connection passes its own box along. toggled also fires
  // when code sets the check mark.
  for (QCheckBox *box : {ui.ChB_qN_XML_Edition_default.get(), ui.ChB_qN_XML_Edition_hidden.get(),
                         ui.ChB_qN_XML_Edition_ordered.get()})
    connect(box, &QCheckBox::toggled, this, [this, box] { EditionFlagsChange(box); });
  for (QCheckBox *box :
       {ui.ChB_ChapSet_Matroska_Chapter_Enabled.get(), ui.ChB_ChapSet_Matroska_Chapter_Hidden.get()})
    connect(box, &QCheckBox::toggled, this, [this, box] { ChapterFlagsChange(box); });
  // currentIndexChanged reports changes made by code as well, so filling the panel also calls
  // these handlers.
  connect(ui.CoB_ChapSet_Matroska_Chapter_PhysicalEquiv, &QComboBox::currentIndexChanged, this,
          [this] { PhysicalEquivChange(); });
  connect(ui.CoB_ChapSet_Matroska_Chapter_SkipType, &QComboBox::currentIndexChanged, this,
          [this] { SkipTypeChange(); });
  // ProcessesFocusChanged clears and refills this box when it switches between a process and a
  // command, which changes the index several times. Those calls arrive while the process list's
  // Tag is 1.
  connect(ui.CBE_ChapSet_Matroska_ChapterProcessCodecID_Time, &QComboBox::currentIndexChanged, this,
          [this] { ProcessCommandCodecTimeChange(); });

  // Buttons: a click, or the released mouse button where the button tells its variants apart.
  const std::pair<TSpeedButton *, void (TMatroska::*)()> clicks[] = {
      {ui.SpB_qN_XML_EditionDisplays_Add, &TMatroska::AddEditionDisplay},
      {ui.SpB_qN_XML_EditionDisplays_Del, &TMatroska::DeleteEditionDisplay},
      {ui.SpB_qN_XML_EditionDisplay_NameFavs, &TMatroska::EditionDisplayNameFavorites},
      {ui.SpB_qN_XML_Edition_Duration, &TMatroska::EditionDurationFromFile},
      {ui.SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad, &TMatroska::LoadSegmentUID},
      {ui.SpB_ChapSet_Matroska_ChapterNamesAddLast, &TMatroska::AddChapterDisplay},
      {ui.SpB_ChapSet_Matroska_ChapterNamesDelete, &TMatroska::DeleteChapterDisplay},
      {ui.SpB_ChapSet_Matroska_ChapterNamesNameFavs, &TMatroska::ChapterDisplayNameFavorites},
      {ui.SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast, &TMatroska::AddChapterTrack},
      {ui.SpB_ChapSet_Matroska_ChapterTrackUIDsDelete, &TMatroska::DeleteChapterTrack},
      {ui.SpB_ChapSet_Matroska_ChapterTrackUIDsLoad, &TMatroska::LoadChapterTracks},
      {ui.SpB_ChapSet_Matroska_ChapterProcessAddLast, &TMatroska::AddChapterProcess},
      {ui.SpB_ChapSet_Matroska_ChapterProcessAddLastCMD, &TMatroska::AddChapterProcessCommand},
      {ui.SpB_ChapSet_Matroska_ChapterProcessDelete, &TMatroska::DeleteChapterProcessCommand},
      {ui.SpB_ChapSet_Matroska_Commands, &TMatroska::InsertGotoAndPlayCommand},
  };
  // The member pointer is copied into the lambda, because the loop variable is gone by the time
  // the button is clicked.
  for (const auto &[button, handler] : clicks)
    connect(button, &QAbstractButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
  // mouseUp is used because clicked does not tell which mouse button was released. Button code 1
  // passes true, another code false.
  connect(ui.SpB_qN_XML_Edition_DelChapEndTimes, &TSpeedButton::mouseUp, this,
          [this](QObject *, int mouse, Qt::KeyboardModifiers) { DeleteChapterEndTimes(mouse == 1); });
  connect(ui.SpB_qN_XML_Edition_DelChapsByDupTimes, &TSpeedButton::mouseUp, this,
          [this](QObject *, int mouse, Qt::KeyboardModifiers modifiers) {
            // The modifiers are compared as a whole: Ctrl alone gives true, Ctrl together with
            // Shift gives false.
            DeleteChaptersByDuplicateTimes(mouse == 1, modifiers == Qt::ControlModifier);
          });
  connect(ui.SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen, &TSpeedButton::mouseUp, this,
          [this](QObject *, int mouse, Qt::KeyboardModifiers) { OpenSegmentLinking(mouse); });

  // The small buttons of the lists take the bars' hover colour on their panels.
  for (TSpeedButton *button :
       {ui.SpB_ChapSet_Matroska_ChapterNamesDelete.get(), ui.SpB_ChapSet_Matroska_ChapterNamesAddLast.get(),
        ui.SpB_ChapSet_Matroska_ChapterTrackUIDsDelete.get(),
        ui.SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast.get(),
        ui.SpB_ChapSet_Matroska_ChapterTrackUIDsLoad.get(),
        ui.SpB_ChapSet_Matroska_ChapterProcessDelete.get(),
        ui.SpB_ChapSet_Matroska_ChapterProcessAddLast.get(),
        ui.SpB_ChapSet_Matroska_ChapterProcessAddLastCMD.get()}) {
    // The colour belongs to the panel around the button. A button whose parent is of another type
    // gets no hover colour but works as usual.
    auto *holder = qobject_cast<TPanel *>(button->parentWidget());
    if (!holder)
      continue;
    // The colour is read when the mouse enters, not when connecting, so a later change of the bar
    // colours takes effect. With the panel as context, the connection ends when the panel is
    // deleted.
    connect(button, &TSpeedButton::mouseEnter, holder,
            [holder] { holder->setColor(XBarColors().PanelSpBMouseEnter); });
    connect(button, &TSpeedButton::mouseLeave, holder, [holder] { holder->setColor(XBarColors().PanelSpB); });
  }

  // The language labels and boxes of the displays.
  OnEvent(ui.Lbl_qN_XML_EditionDisplay_LangIETF, QEvent::MouseButtonRelease, this,
          [this](int button) { EditionDisplayLanguageClick(button); });
  // A label has no click signal, so the release of the mouse button is caught by a filter, which
  // also supplies the button code.
  OnEvent(ui.Lbl_ChapSet_Matroska_ChapterNamesLanguage, QEvent::MouseButtonRelease, this,
          [this](int button) { ChapterDisplayLanguageClick(button); });
  // activated fires only on a choice by the user, and also if the same item is chosen again.
  // Marking the languages of a newly focused entry therefore does not come back here as a change.
  connect(ui.CBE_qN_XML_EditionDisplay_LangIETF, &QComboBox::activated, this,
          [this] { EditionDisplayLanguageChange(false); });
  // The filter sees the press before the box does, so the handler runs before the box reacts. It
  // gets true for button code 1 and false otherwise, the same value a choice in the list passes.
  OnEvent(ui.CBE_qN_XML_EditionDisplay_LangIETF, QEvent::MouseButtonPress, this,
          [this](int button) { EditionDisplayLanguageChange(button == 1); });
  connect(ui.CBE_ChapSet_Matroska_ChapterNamesLangIETF, &QComboBox::activated, this,
          [this] { ChapterDisplayLanguageChange(false); });
  OnEvent(ui.CBE_ChapSet_Matroska_ChapterNamesLangIETF, QEvent::MouseButtonPress, this,
          [this](int button) { ChapterDisplayLanguageChange(button == 1); });

  // A field coloured for a refused text of one entry starts white at the next entry.
  if (TNodeTreeView *list = TracksList(); list && list->selectionModel())
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
      // SetUpPanelList must have run before, as it gives the list the selection model used here.
      // Its own connection is then the older one and is called first, so the state set here comes
      // after the filling of the field and has the last word.
      TMatroskaTab *tab = CurrentTab();
      const TChapterTrackNumber *track =
          tab && tab->FocusedChapter && TracksList()
              ? tab->FocusedChapter->Tracks.Get(TracksList()->currentIndex().row())
              : nullptr;
      // A track without a number is shown as invalid straight away; with a number, or with no
      // current track, the field is valid.
      SetFieldState(m_state, m_ui.LaE_ChapSet_Matroska_ChapterTrackUID,
                    track && track->ChapterTrackNumber.isEmpty() ? FieldState::Invalid : FieldState::Valid);
    });
  if (TNodeTreeView *list = ProcessList(); list && list->selectionModel())
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
      // The data field starts as valid at each entry, even an empty one, unlike the track number
      // above.
      SetFieldState(m_state, m_ui.LaE_ChapSet_Matroska_ChapterProcessPrivate_Data, FieldState::Valid);
    });

  // Add and delete buttons of a list share one hint, so without pictures only the sign tells them
  // apart.
  Label(ui.SpB_qN_XML_EditionDisplays_Add, QStringLiteral("+"), "{Names}");
  Label(ui.SpB_qN_XML_EditionDisplays_Del, QStringLiteral("−"), "{Names}");
  Label(ui.SpB_qN_XML_EditionDisplay_NameFavs, QStringLiteral("★"), "{EditionName2}");
  Label(ui.SpB_qN_XML_Edition_Duration, QStringLiteral("…"), "{EditionPlayingTime}");
  Label(ui.SpB_ChapSet_Matroska_Chapter_SegmentUIDLoad, QStringLiteral("…"), "ChapterSegmentUID");
  Label(ui.SpB_ChapSet_Matroska_Chapter_SegmentLinkingOpen, QStringLiteral("⇄"), "ChapterSegmentUID");
  Label(ui.SpB_ChapSet_Matroska_ChapterNamesAddLast, QStringLiteral("+"), "{Names}");
  Label(ui.SpB_ChapSet_Matroska_ChapterNamesDelete, QStringLiteral("−"), "{Names}");
  Label(ui.SpB_ChapSet_Matroska_ChapterNamesNameFavs, QStringLiteral("★"), "{ChapterName}");
  Label(ui.SpB_ChapSet_Matroska_ChapterTrackUIDsAddLast, QStringLiteral("+"), "{Tracks}");
  Label(ui.SpB_ChapSet_Matroska_ChapterTrackUIDsDelete, QStringLiteral("−"), "{Tracks}");
  Label(ui.SpB_ChapSet_Matroska_ChapterTrackUIDsLoad, QStringLiteral("…"), "{Tracks}");
  // The process list has two add buttons, hence the letters: +P adds a process, +C a command.
  Label(ui.SpB_ChapSet_Matroska_ChapterProcessAddLast, QStringLiteral("+P"), "{Processes}");
  Label(ui.SpB_ChapSet_Matroska_ChapterProcessAddLastCMD, QStringLiteral("+C"), "{Processes}");
  Label(ui.SpB_ChapSet_Matroska_ChapterProcessDelete, QStringLiteral("−"), "{Processes}");
  Label(ui.SpB_ChapSet_Matroska_Commands, QStringLiteral("GotoAndPlay"), "GotoAndPlay");
}

}  // namespace quillon
