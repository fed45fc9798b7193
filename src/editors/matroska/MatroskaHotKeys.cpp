// The keys of the Matroska editor: a key pressed in a tab tree or in one of the edits and
// combos of the settings sheet is looked up in the hotkeys store under the group "Matroska
// Chapters" and the control's component, and the command that comes back is run. Commands that
// other parts of the program own (saving, loading, the chapter tools) are reached the way
// their buttons and menus reach them.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/MatroskaOptions.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoles.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/Controls.h"
#include "shell/window/MainWindow.h"
#include "shell/window/PageNavigation.h"

#include <QCheckBox>
#include <QComboBox>

#include <functional>
#include <initializer_list>

namespace quillon {

namespace {

// All searches of this editor go through this one group, so the text has to stay the same as the
// group name in the store. A changed letter here would send each lookup to another group.
const QString kGroup = QStringLiteral("Matroska Chapters");

// The widget that takes the focus for a control: a labelled edit's edit.
QWidget *focusTarget(QWidget *control) {
  // A null control fails the cast and is returned as null, which canTakeFocus then rejects, so
  // callers need not test for it first.
  if (auto *labeled = qobject_cast<TLabeledEdit *>(control))
    return labeled->edit();
  return control;
}

// Whether the control can take the focus; shown, when there is a window, in `window`.
bool canTakeFocus(QWidget *control, const QWidget *window) {
  // The tests are made on the widget that would really get the focus. For a labelled edit that is
  // the inner edit, whose focus policy and enabled state can differ from those of the outer
  // widget.
  QWidget *target = focusTarget(control);
  // Visibility is judged relative to the window: a control on a hidden panel fails, but one on a
  // shown panel passes even while the window itself is not on screen. A disabled parent disables
  // the target too, so it needs no test of its own. With a null window the visibility test is
  // dropped.
  return target && target->isEnabled() && target->focusPolicy() != Qt::NoFocus &&
         (!window || target->isVisibleTo(window));
}

// Focuses the first of the controls that can take the focus; false when none can. The focus
// moves as by a key: an edit entered so shows its text selected, and typing replaces it.
bool focusFirst(const QWidget *window, std::initializer_list<QWidget *> controls) {
  // The order of the list is the priority. With the start time and then the edition duration
  // given, a hidden or disabled start time is passed over and the duration gets the focus. Null
  // entries are skipped as well.
  for (QWidget *control : controls) {
    if (canTakeFocus(control, window)) {
      focusTarget(control)->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
  }
  return false;
}

// Without a window each control counts as shown. With one, the control is used directly, so it
// must not be null, unlike in canTakeFocus.
bool shownInWindow(const QWidget *control, const QWidget *window) {
  return !window || control->isVisibleTo(window);
}

// A flag box toggled as by a click; its change handler does the work.
void toggleBox(QCheckBox *box) {
  // QCheckBox::toggle works on a disabled box too, whereas a mouse click would not. The test keeps
  // the key from changing a flag that the user cannot click.
  if (box->isEnabled())
    box->toggle();
}

// Keeps only Shift, Ctrl and Alt. Qt adds a keypad modifier to keys of the number pad, so without
// this the Enter key there would never pass the test for no modifiers in HandleHotKey. Ctrl with a
// keypad key comes out as plain Ctrl, and the Meta key is dropped as well.
Qt::KeyboardModifiers counted(Qt::KeyboardModifiers shift) {
  return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// The edits and combos of the settings sheet whose keys have a component in the store.
enum class TKeyComponent {
  // The result for a control that has no keys here; HandleHotKey then leaves the key alone.
  None,
  ChapterName,
  // Stands for both the start and the end edit, which share one set of keys.
  ChapterTime,
  SegmentUID,
  EditionUID,
  EditionDuration,
  // The two language values have no component text in storeComponent. Their keys are fixed in
  // HandleHotKey, which deals with them before the store is asked.
  NamesLanguage,
  EditionLanguage
};

// Matches by address, so the caller has to pass the very object the sheet holds and not a child
// inside it. The list is built on each call because the addresses belong to the sheet that is
// passed in. A control that gets a component here also needs a text in storeComponent, unless its
// keys are fixed.
TKeyComponent componentOf(const TMatroskaSheet &ui, const QObject *control) {
  const std::pair<const QObject *, TKeyComponent> controls[] = {
      {ui.Edt_ChapSet_Matroska_ChapterNamesName, TKeyComponent::ChapterName},
      {ui.LaE_ChapSet_Matroska_Chapter_Start, TKeyComponent::ChapterTime},
      {ui.LaE_ChapSet_Matroska_Chapter_End, TKeyComponent::ChapterTime},
      {ui.LaE_ChapSet_Matroska_Chapter_SegmentUID, TKeyComponent::SegmentUID},
      {ui.LaE_qN_XML_Edition_UID, TKeyComponent::EditionUID},
      {ui.LaE_qN_XML_Edition_Duration, TKeyComponent::EditionDuration},
      {ui.CBE_ChapSet_Matroska_ChapterNamesLangIETF, TKeyComponent::NamesLanguage},
      {ui.CBE_qN_XML_EditionDisplay_LangIETF, TKeyComponent::EditionLanguage},
  };
  for (const auto &[known, component] : controls)
    if (control == known)
      return component;
  return TKeyComponent::None;
}

// These texts are search keys and not captions, so they must not be translated or reworded apart
// from the store. None and the language values end in the default and give a null string, which
// lookUp answers without searching.
QString storeComponent(TKeyComponent component) {
  switch (component) {
    case TKeyComponent::ChapterName:
      return QStringLiteral("Edit - Chapter Name");
    case TKeyComponent::ChapterTime:
      return QStringLiteral("Edit - Chapter Time");
    case TKeyComponent::SegmentUID:
      return QStringLiteral("Edit - Chapter SegmentUID");
    case TKeyComponent::EditionUID:
      return QStringLiteral("Edit - Edition UID");
    case TKeyComponent::EditionDuration:
      return QStringLiteral("Edit - Edition Duration");
    default:
      return {};
  }
}

QString lookUp(const QString &component, int key, Qt::KeyboardModifiers shift) {
  // A missing store and a control without a component both give a null string, which callers treat
  // as a key without a command.
  if (!HotKeys || component.isEmpty())
    return {};
  // The store is searched by virtual-key code, so the Qt key is converted first; the modifiers go
  // in as Qt flags.
  return HotKeys->FindHotkeyCommand(kGroup, component, QtKeyToVirtualKey(key), shift);
}

// The commands of a tab tree, by name.
using TTreeCommand = std::function<void(TMatroska &editor)>;

// The table is built on the first call and then shared by all editors. That is why each command
// receives the editor as an argument and none may capture one. HandleHotKey takes the first entry
// whose name equals the command, so a second entry with the same name would never run.
const std::vector<std::pair<QString, TTreeCommand>> &treeCommands() {
  // A routine of one of the editor's roles, as the kit calls it.
  auto role = [](auto routine, auto... args) {
    // The routine and its arguments are captured by value because the closure is kept in the
    // static table, long after this call has returned. References would dangle.
    return [routine, args...](TMatroska &editor) {
      // The editor only supplies its window here; the routine is called through the aeMatroska
      // role and not on the object directly.
      EditorsOf(editor.Window()).Call(aeMatroska, routine, args...);
    };
  };
  auto add = [role](int position, int kind) { return role(&TElementEditor::AddElementAt, position, kind); };
  // The flag boxes of the chapter panel when it is shown, else those of the edition panel.
  using TFlagBox = TControlRef<QCheckBox> TMatroskaSheet::*;
  // Takes pointers to members and not the boxes themselves, so the box is fetched from the sheet
  // of the editor in which the key is pressed.
  auto toggle = [](TFlagBox chapterBox, TFlagBox editionBox) {
    return [chapterBox, editionBox](TMatroska &editor) {
      const TMatroskaSheet &ui = editor.Sheet();
      // The panel decides, not the command's name. With the chapter panel shown, "Edition Default"
      // toggles the chapter's enabled box, just as "Chapter Enabled" does. Without a window the
      // chapter box is taken, since shownInWindow is then true.
      toggleBox(shownInWindow(ui.PgC_ChapSet_Matroska_Chapter, editor.Window()) ? ui.*chapterBox
                                                                                : ui.*editionBox);
    };
  };
  // The names are compared whole and with their case against what the store returns. A renamed
  // command has to be changed in both places, or its key does nothing in the trees.
  static const std::vector<std::pair<QString, TTreeCommand>> commands = {
      {QStringLiteral("Add Edition first"), add(epFirst, ekEdition)},
      {QStringLiteral("Add Edition before"), add(epBefore, ekEdition)},
      {QStringLiteral("Add Edition after"), add(epAfter, ekEdition)},
      {QStringLiteral("Add Edition last"), add(epLast, ekEdition)},
      {QStringLiteral("Add Chapter first"), add(epFirst, ekChapter)},
      {QStringLiteral("Add Chapter before"), add(epBefore, ekChapter)},
      {QStringLiteral("Add Chapter after"), add(epAfter, ekChapter)},
      {QStringLiteral("Add Chapter last"), add(epLast, ekChapter)},
      {QStringLiteral("Add Sub-Chapter first"), add(epFirstSub, ekChapter)},
      {QStringLiteral("Add Sub-Chapter last"), add(epLastSub, ekChapter)},
      {QStringLiteral("Duplicate Element"), role(&TElementEditor::DuplicateFocusedElement)},
      {QStringLiteral("Move Element UP"), role(&TElementEditor::MoveFocusedElement, true)},
      {QStringLiteral("Move Element DOWN"), role(&TElementEditor::MoveFocusedElement, false)},
      {QStringLiteral("Delete Element"), role(&TElementEditor::DeleteFocusedElement)},
      {QStringLiteral("Copy Element"), role(&TElementEditor::CopyFocusedElement, false)},
      {QStringLiteral("Cut Element"), role(&TElementEditor::CopyFocusedElement, true)},
      {QStringLiteral("Paste Element"), role(&TElementEditor::PasteCopiedElement, false)},
      {QStringLiteral("Paste Sub-Element"), role(&TElementEditor::PasteCopiedElement, true)},
      {QStringLiteral("Create Matroska Tags"), role(&TMatroskaChapterCommands::CreateTagsFromChapters)},
      {QStringLiteral("Expand Nodes"), [](TMatroska &editor) { editor.ExpandCollapseAll(true); }},
      {QStringLiteral("Collapse Nodes"), [](TMatroska &editor) { editor.ExpandCollapseAll(false); }},
      {QStringLiteral("Multi Chapters"), [](TMatroska &editor) { OpenMultiChapters(editor.Window()); }},
      {QStringLiteral("Chapter Naming"), [](TMatroska &editor) { OpenChapterNaming(editor.Window()); }},
      {QStringLiteral("Time Adjustment"), [](TMatroska &editor) { OpenTimeEdit(editor.Window()); }},
      {QStringLiteral("FPS Files"), [](TMatroska &editor) { OpenFrameFiles(editor.Window(), true); }},
      {QStringLiteral("FPS Files - Append Mode"),
       [](TMatroska &editor) { OpenFrameFiles(editor.Window(), false); }},
      {QStringLiteral("Disc Files"), [](TMatroska &editor) { OpenDiscFiles(editor.Window(), true); }},
      {QStringLiteral("Disc Files - Append Mode"),
       [](TMatroska &editor) { OpenDiscFiles(editor.Window(), false); }},
      {QStringLiteral("Edition Default"), toggle(&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Enabled,
                                                 &TMatroskaSheet::ChB_qN_XML_Edition_default)},
      {QStringLiteral("Chapter Enabled"), toggle(&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Enabled,
                                                 &TMatroskaSheet::ChB_qN_XML_Edition_default)},
      {QStringLiteral("Edition Hidden"), toggle(&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Hidden,
                                                &TMatroskaSheet::ChB_qN_XML_Edition_hidden)},
      {QStringLiteral("Chapter Hidden"), toggle(&TMatroskaSheet::ChB_ChapSet_Matroska_Chapter_Hidden,
                                                &TMatroskaSheet::ChB_qN_XML_Edition_hidden)},
      {QStringLiteral("Edition Ordered"),
       [](TMatroska &editor) {
         const TMatroskaSheet &ui = editor.Sheet();
         // This flag has no counterpart on the chapter panel, so nothing is toggled while the
         // edition panel is hidden. The key still counts as handled.
         if (shownInWindow(ui.Pan_ChapSet_Matroska_Edition, editor.Window()))
           toggleBox(ui.ChB_qN_XML_Edition_ordered);
       }},
      {QStringLiteral("Focus - Chapter Name"),
       [](TMatroska &editor) {
         const TMatroskaSheet &ui = editor.Sheet();
         // The candidates run from the name of a chapter and the UID of an edition to the track
         // list, the process list and the comment, so the command still finds a place when the
         // name edit is hidden or disabled.
         focusFirst(editor.Window(),
                    {ui.Edt_ChapSet_Matroska_ChapterNamesName, ui.LaE_qN_XML_Edition_UID,
                     ui.VST_ChapSet_Matroska_ChapterTrackUIDs, ui.VST_ChapSet_Matroska_ChapterProcess,
                     ui.LaE_ChapSet_Matroska_Chapter_Comment});
       }},
      {QStringLiteral("Focus - Chapter Time"),
       [](TMatroska &editor) {
         const TMatroskaSheet &ui = editor.Sheet();
         focusFirst(editor.Window(), {ui.LaE_ChapSet_Matroska_Chapter_Start, ui.LaE_qN_XML_Edition_Duration});
       }},
      {QStringLiteral("Focus - Chapter SegmentUID"),
       [](TMatroska &editor) {
         focusFirst(editor.Window(), {editor.Sheet().LaE_ChapSet_Matroska_Chapter_SegmentUID});
       }},
      {QStringLiteral("Duplicate Tab"), role(&TTabbedEditor::DuplicateCurrentTab)},
      {QStringLiteral("Append Files"),
       [](TMatroska &editor) {
         // Here true means appending. For OpenFrameFiles and OpenDiscFiles above it is the other
         // way round: false is their append mode.
         CallHost(HostOf<TFileImportHost>(editor.Window()), &TFileImportHost::OpenFiles, true);
       }},
      {QStringLiteral("Append Disc Or Folder"),
       [](TMatroska &editor) {
         CallHost(HostOf<TFileImportHost>(editor.Window()), &TFileImportHost::OpenDiscFolder, true);
       }},
      {QStringLiteral("Save File As"), role(&TSavingEditor::SaveFileAs, false)},
      {QStringLiteral("Save File"), role(&TSavingEditor::SaveFile, false)},
      {QStringLiteral("Video Play"), role(&TVideoPlayer::PlayVideo)},
  };
  return commands;
}

}  // namespace

// Tries the tab trees first, then the fixed keys of the language combos, then the store commands
// of the edits. True means the key was used, and `key` is then 0; on false it is left unchanged,
// so the caller can still process it.
bool TMatroska::HandleHotKey(QObject *control, int &key, Qt::KeyboardModifiers shift) {
  if (!control)
    return false;
  // Clearing the key and returning true belong together, so the successful paths all end through
  // this helper.
  auto handled = [&key] {
    key = 0;
    return true;
  };
  const Qt::KeyboardModifiers modifiers = counted(shift);

  // Each path in this block returns, so a tree never reaches the tests for edits and combos below.
  if (auto *tree = qobject_cast<TNodeTreeView *>(control)) {
    // Only a tab's own tree has keys; the lists of the settings sheet have none here.
    bool tabTree = false;
    for (const auto &tab : MatroskaTabs) tabTree = tabTree || tab->Tree == tree;
    if (!tabTree)
      return false;
    // Chapter text from the clipboard: a fixed key, looked up nowhere.
    if (key == Qt::Key_V && modifiers.testFlag(Qt::ControlModifier)) {
      // Ctrl+V passes true and Ctrl+Shift+V passes false. As this comes before the lookup, a
      // command stored for either combination in the trees is never reached.
      CallHost(HostOf<TFileImportHost>(Window()), &TFileImportHost::PasteChapters,
               !modifiers.testFlag(Qt::ShiftModifier));
      return handled();
    }
    const QString command = lookUp(QStringLiteral("VST - Chapters"), key, modifiers);
    // An unbound key gives an empty command, which equals none of the names, so the loop ends and
    // the key is left to the tree.
    for (const auto &[name, run] : treeCommands()) {
      if (name == command) {
        run(*this);
        // Counts as handled even if the command found nothing to do, such as a focus command
        // without a usable control.
        return handled();
      }
    }
    return false;
  }

  const TKeyComponent component = componentOf(m_ui, control);
  if (component == TKeyComponent::None)
    return false;
  if (component == TKeyComponent::NamesLanguage || component == TKeyComponent::EditionLanguage) {
    // Return and the keypad's Enter are different keys in Qt, so both are listed. The keypad
    // modifier is already gone from `modifiers`; Shift+Space, however, is refused and stays with
    // the combo.
    if ((key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) ||
        modifiers != Qt::NoModifier)
      return false;
    if (component == TKeyComponent::NamesLanguage)
      ChapterDisplayLanguageChange(true);
    else
      EditionDisplayLanguageChange(true);
    return handled();
  }

  const QString command = lookUp(storeComponent(component), key, modifiers);
  if (command.isEmpty())
    return false;
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  // May be null when no tab is open. The tree commands below test for it and still use up the key.
  TMatroskaTab *tab = CurrentTab();

  // Stepping and the way back to the tree work from all five edits, so they are tested before the
  // switch that splits the commands by component.
  if (is("Select Prior Element") || is("Select Next Element")) {
    const bool forward = is("Select Next Element");
    if (tab && tab->Tree) {
      // At either end the focus stays where it is unless the steps wrap around.
      const QModelIndex current = tab->Tree->currentIndex();
      // The neighbours are those on display, so the children of a closed branch are passed over.
      // On the last row a forward step finds no neighbour, and the focus moves only with Looping
      // on. Without a current row the step is always made, and StepTreeFocus picks the row.
      const QModelIndex next =
          current.isValid() ? (forward ? tab->Tree->indexBelow(current) : tab->Tree->indexAbove(current))
                            : QModelIndex();
      if (next.isValid() || !current.isValid() || m_state.Options.Looping)
        StepTreeFocus(tab->Tree, forward);
    }
    // The step may lead from a chapter to an edition or back, which can hide the edit the key came
    // from. Each case therefore names substitutes on the other panel.
    switch (component) {
      case TKeyComponent::ChapterName:
        // With autoFocusValues on, the focus is not touched here; the same holds for the edition
        // UID below. The time, segment and duration cases set it regardless of that option.
        if (!m_state.Options.autoFocusValues)
          focusFirst(m_window, {m_ui.Edt_ChapSet_Matroska_ChapterNamesName, m_ui.LaE_qN_XML_Edition_UID,
                                m_ui.LaE_ChapSet_Matroska_Chapter_Start});
        break;
      case TKeyComponent::ChapterTime: {
        // Returns to the very edit the key came from, so stepping from an end time stays on end
        // times and does not jump to the start. The plain focus reason does not select the text,
        // unlike focusFirst.
        QWidget *same = qobject_cast<QWidget *>(control);
        if (canTakeFocus(same, m_window))
          focusTarget(same)->setFocus(Qt::OtherFocusReason);
        else
          focusFirst(m_window, {m_ui.LaE_qN_XML_Edition_UID});
        break;
      }
      case TKeyComponent::SegmentUID:
        focusFirst(m_window, {m_ui.LaE_ChapSet_Matroska_Chapter_SegmentUID, m_ui.LaE_qN_XML_Edition_UID});
        break;
      case TKeyComponent::EditionUID:
        // The same three edits as for the chapter name, but with the edition UID first, so that
        // stepping from edition to edition stays on the UID.
        if (!m_state.Options.autoFocusValues)
          focusFirst(m_window, {m_ui.LaE_qN_XML_Edition_UID, m_ui.Edt_ChapSet_Matroska_ChapterNamesName,
                                m_ui.LaE_ChapSet_Matroska_Chapter_Start});
        break;
      case TKeyComponent::EditionDuration:
        focusFirst(m_window, {m_ui.LaE_qN_XML_Edition_Duration, m_ui.Edt_ChapSet_Matroska_ChapterNamesName,
                              m_ui.LaE_ChapSet_Matroska_Chapter_Start});
        break;
      default:
        break;
    }
    return handled();
  }
  if (is("Back To Main Component")) {
    if (tab && canTakeFocus(tab->Tree, m_window))
      tab->Tree->setFocus(Qt::OtherFocusReason);
    return handled();
  }
  // What is left are commands that belong to one component. The time and edition UID edits have
  // none, so they reach the default, and the key goes back unused even though the store gave a
  // command.
  switch (component) {
    case TKeyComponent::ChapterName:
      if (is("Open Text Favorites"))
        ChapterDisplayNameFavorites();
      else if (is("Add Chapter Name"))
        AddChapterDisplay();
      else
        return false;
      return handled();
    case TKeyComponent::SegmentUID:
      // The number selects the kind of linking: 0 opens the chapter selection, 1 takes the UID
      // only, and 2 takes the UID with the duration.
      if (is("Open Chapter Selection"))
        OpenSegmentLinking(0);
      else if (is("Segment-Linking UID Only"))
        OpenSegmentLinking(1);
      else if (is("Segment-Linking UID + Duration"))
        OpenSegmentLinking(2);
      else if (is("Load Matroska File"))
        LoadSegmentUID();
      else
        return false;
      return handled();
    case TKeyComponent::EditionDuration:
      if (!is("Extract File Duration"))
        return false;
      EditionDurationFromFile();
      return handled();
    default:
      return false;
  }
}

}  // namespace quillon
