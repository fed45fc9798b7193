// The structural edits of the tags trees: adding, moving, duplicating, copying, cutting,
// pasting, deleting and dragging elements, and the page's hotkeys. Where an element goes is
// decided by TagsElementRules; the tree and the tag set then change in one step (the tree
// model's structural call runs the tags model's path operation inside its notifications).
#include "mkvtools/tags/TagsEditor.h"

#include "headless/texts/TextCatalogue.h"
#include "mkvtools/tags/TagsProfilesPanel.h"
#include "services/mkvtools/tags/TagsElementRules.h"
#include "services/mkvtools/tags/TagsSettings.h"
#include "shell/app/ControlRoutines.h"
#include "shell/app/EditorRoutines.h"
#include "shell/app/FlagScope.h"
#include "shell/app/LoadSystemHosts.h"
#include "shell/app/StatusDialogs.h"
#include "shell/stores/HotKeys.h"
#include "shell/stores/VirtualKeys.h"
#include "shell/window/MainWindow.h"

#include <QComboBox>
#include <QTreeWidget>

namespace quillon {

namespace {

// Gives the path without its last row: {2, 0, 1} becomes {2, 0}, and a top-level {3} becomes the
// empty path, which stands for the root throughout this code.
TagsPath parentOf(const TagsPath &path) {
  return path.mid(0, path.size() - 1);
}

// The parent path is copied before the row is added, so the caller's path stays as it was: {2, 0}
// and row 1 give {2, 0, 1}.
TagsPath childOf(const TagsPath &parent, int row) {
  TagsPath path = parent;
  path.append(row);
  return path;
}

// With the automatic values switched off, the targets keep whatever their construction gave them.
void FillNewTargets(TTargetsClass &targets) {
  const TTagsSettings &s = TagsSettings();
  if (!s.autoTargetsValues)
    return;
  targets.TargetTypeValue = s.autoTarTargetTypeValue;
  targets.TargetType = s.autoTarTargetType;
}

// Null is accepted so that the result of an insertion can be passed straight in without a check at
// each caller.
void FillNewSimpleTag(TSimpleTagClass *simple) {
  const TTagsSettings &s = TagsSettings();
  if (!simple || !s.autoSimpleTagValues)
    return;
  simple->Name = s.autoSimTagName;
  simple->IsString = s.autoSimTagStrOrBin;
  simple->DefaultLanguage = s.autoSimTagDefLanguage;
  simple->LanguageIETF = s.autoSimTagLangIETF;
}

// A new Tag gets its targets filled and one SimpleTag at row 1. Row 0 below a Tag belongs to its
// Targets, which is why the insertion does not start at 0.
void FillNewTag(TTagClass *tag) {
  if (!tag)
    return;
  FillNewTargets(*tag->GetTargets());
  FillNewSimpleTag(tag->InsertSimpleTag(1));
}

// Inserts the planned element into the tag set; returns the path of the node to focus.
TagsPath InsertPlannedElement(TMkTags &tags, const TTagsAddPlan &plan) {
  // The path is worked out from the plan before anything is inserted; it is where the new node
  // will stand, and the focus paths below are built on it.
  const TagsPath path = childOf(plan.place.parent, plan.place.row);
  // A top-level place has no parent element. Only the Tags case can work with the null this
  // leaves; in the others the dynamic_cast of null fails and the empty path is returned.
  TMkTagsElement *parent = plan.place.parent.isEmpty() ? nullptr : tags.FindElement(plan.place.parent);
  switch (plan.kind) {
    case tnTags:
      if (TTagsClass *group = tags.InsertTags(plan.place.row)) {
        FillNewTag(group->InsertTag(0));
        // The focus goes to the SimpleTag made along with the group: Tags inserted at row 2 gives
        // {2, 0, 1}, the second row of its first Tag.
        return path + TagsPath{0, 1};
      }
      break;
    case tnTag:
      if (auto *group = dynamic_cast<TTagsClass *>(parent)) {
        FillNewTag(group->InsertTag(plan.place.row));
        // For a single Tag the focus goes to its row 0, the Targets, and not to the SimpleTag
        // below them.
        return childOf(path, 0);
      }
      break;
    case tnSimpleTag:
      if (auto *tag = dynamic_cast<TTagClass *>(parent)) {
        FillNewSimpleTag(tag->InsertSimpleTag(plan.place.row));
        return path;
      }
      break;
    case tnNestedSimpleTag:
      if (auto *simple = dynamic_cast<TSimpleTagClass *>(parent)) {
        FillNewSimpleTag(simple->InsertSimpleTag(plan.place.row));
        return path;
      }
      break;
    default:
      break;
  }
  // Reached when the parent is missing or of the wrong type, or when the insertion gave no
  // element; the empty path tells the caller that there is no new node to focus.
  return {};
}

}  // namespace

// ---- Adding

void TMT_Tags::AddTagsElement(int position, int kind) {
  TMT_TagsTab *tab = CurrentTab();
  // Without a tab there is nothing to add to, so a new tags tab is opened instead and the
  // requested position and kind are dropped.
  if (!tab) {
    NewTagsTab(true);
    return;
  }
  const std::optional<TTagsAddPlan> plan = TagsAddPlace(*tab->Tags, tab->FocusedPath(), position, kind);
  if (!plan)
    return;
  TagsPath focus;
  {
    // TagsUpdating covers the change of the tree and the set as well as the expanding. The block
    // ends before the focus is set, so that FocusPath and ShowNewElement run outside the update.
    TFlagScope updating(TagsUpdating);
    // The callback fills the focus path by reference, because the path depends on the kind of
    // element inserted and is known only once the insertion has run.
    tab->Model->InsertNodes(plan->place.parent, plan->place.row, 1,
                            [&] { focus = InsertPlannedElement(*tab->Tags, *plan); });
    const TagsPath added = childOf(plan->place.parent, plan->place.row);
    if (tab->Tree) {
      // The parent is opened first, then the whole new branch, so that the Tag and SimpleTag
      // created with a group can be seen. The root has no node to expand.
      if (!plan->place.parent.isEmpty())
        tab->Tree->expand(tab->Model->IndexOfPath(plan->place.parent));
      tab->Tree->expandRecursively(tab->Model->IndexOfPath(added));
    }
  }
  tab->FocusPath(focus);
  ShowNewElement(tab);
}

// ---- Moving and duplicating

void TMT_Tags::MoveTagsElement(bool up) {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return;
  const TagsPath path = tab->FocusedPath();
  if (path.isEmpty())
    return;
  if (TagsNodeKindOf(path) == tnTargets) {
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::TargetsElementNotMoved), true);
    return;
  }
  // No index means there is nowhere to move to, and the tree and the set are left alone.
  const std::optional<int> index = TagsMoveIndex(*tab->Tags, path, up, m_state.Options.Looping);
  if (!index)
    return;
  const TagsPath parent = parentOf(path);
  // Qt's row moves count the destination while the node is still in its old place, so a move down
  // within one parent needs one more. From row 2 to final row 3 the destination is 4; from row 2
  // to row 1 it stays 1. A wrap follows the same test: row 0 to final row 3 gives 4.
  const int destRow = *index > path.last() ? *index + 1 : *index;
  {
    TFlagScope updating(TagsUpdating);
    TMkTags &tags = *tab->Tags;
    // MoveElement works out its target itself from the direction and the looping option. It must
    // get the same values as TagsMoveIndex above, or the tree and the set would end up in
    // different orders.
    tab->Model->MoveNode(path, parent, destRow, [&] { tags.MoveElement(up, m_state.Options.Looping, path); });
  }
  // The focus uses the final index, not destRow, which is one too high after a move down.
  tab->FocusPath(childOf(parent, *index));
  ShowFocusedElement(tab);
}

void TMT_Tags::DuplicateTagsElement() {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return;
  const TagsPath path = tab->FocusedPath();
  if (path.isEmpty() || !tab->Tags->FindElement(path))
    return;
  if (TagsNodeKindOf(path) == tnTargets) {
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::TargetsElementNotDuplicated), true);
    return;
  }
  const TagsPath parent = parentOf(path);
  // This one index serves the tree row, the copy in the set and the focus afterwards, so the three
  // cannot drift apart.
  const int index = TagsDuplicateIndex(*tab->Tags, path, TagsSettings().DuplicateInsertType);
  {
    TFlagScope updating(TagsUpdating);
    TMkTags &tags = *tab->Tags;
    tab->Model->InsertNodes(parent, index, 1, [&] { tags.DuplicateElement(index, path); });
  }
  tab->FocusPath(childOf(parent, index));
  ShowNewElement(tab);
}

// ---- Copy, cut and paste

void TMT_Tags::CopyTagsElement(bool cut) {
  // A cut removes nothing here. It is recorded as a flag beside the element, and the element stays
  // in its tree until PasteTagsElement moves it.
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return;
  const TagsPath path = tab->FocusedPath();
  // With no focused element the method ends before the buffer is touched, so an earlier copy stays
  // available.
  TMkTagsElement *element = path.isEmpty() ? nullptr : tab->Tags->FindElement(path);
  if (!element)
    return;
  // The copy buffer names the set and the element; the tree node is found again by its path
  // when pasting, so nothing here can outlive a closed tab.
  TagsClipboard.Set(tab->Tags.get(), element, cut, path);
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::Copied), false);
}

// Pasting takes one of three ways: overwriting the focused element's data, moving a node within
// its own tree, or inserting a node that comes from a copy or from another tab.
void TMT_Tags::PasteTagsElement(bool asSubElement) {
  TMT_TagsTab *tab = CurrentTab();
  TMkTags *source = TagsClipboard.Model.load();
  if (!tab || !source || !TagsClipboard.Element)
    return;
  // The element's path is looked up again, since edits after the copy may have shifted its rows.
  // An empty result means that the set no longer holds it, and the stale buffer is emptied.
  const TagsPath copied = source->PathOf(TagsClipboard.Element);
  if (copied.isEmpty()) {
    TagsClipboard.Clear();
    return;
  }
  const bool sameSet = source == tab->Tags.get();
  const bool cut = TagsClipboard.Cut;
  const TagsPath focused = tab->FocusedPath();
  const TTagsPastePlan plan = TagsPastePlace(*tab->Tags, focused, copied, sameSet, cut, asSubElement);
  // A message from the rules is a refusal: it is shown and nothing changes, and the buffer is kept
  // for another try elsewhere.
  if (plan.message) {
    ShowStatus(m_window,
               *plan.message == Dlg::InsertionElementPointNotPossible ? m_state.Options.ColorWarning
                                                                      : m_state.Options.ColorError,
               GetDlgText(*plan.message), true);
    return;
  }
  TMkTags &tags = *tab->Tags;
  // Here only the data of the focused element is replaced. No row is added or removed, so
  // refreshing its node is enough, and the buffer is kept even after a cut.
  if (plan.valueCopy) {
    tags.PasteElement(asSubElement, focused);
    tab->Model->RefreshNode(focused);
    ShowNewElement(tab);
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::TargetsElementDataSuccessfully), true);
    return;
  }
  TagsPath placed;
  {
    TFlagScope updating(TagsUpdating);
    if (sameSet && cut) {
      // The planned row counts with the cut node still in place, while the set needs the path the
      // node has afterwards. Moving row 1 in front of row 3 under the same parent, for example,
      // leaves it at row 2.
      placed = TagsPathAfterMove(copied, plan.place);
      // When the tree model refuses the move, the method leaves early with a warning, and the cut
      // stays in the buffer.
      if (!tab->Model->MoveNode(copied, plan.place.parent, plan.place.row,
                                [&] { tags.PasteElement(asSubElement, placed); })) {
        ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::InsertionElementPointNotPossible),
                   true);
        return;
      }
    } else {
      // Stays null when no open tab holds the source set; then there is no second tree to update.
      TMT_TagsTab *sourceTab = nullptr;
      for (const auto &other : TagsTabs)
        if (other->Tags.get() == source)
          sourceTab = other.get();
      // Nothing is taken out of this tree first, so the planned row is already the final one and
      // needs no conversion.
      placed = childOf(plan.place.parent, plan.place.row);
      // After a cut from another tab, the source tree drops its row by the path found before the
      // paste, as the element can no longer be looked up there. The empty callback fits this: the
      // set has already changed and only the rows follow.
      tab->Model->InsertNodes(plan.place.parent, plan.place.row, 1,
                              [&] { tags.PasteElement(asSubElement, placed); });
      // A cut from another tab left that tab's set: its tree follows.
      if (cut && sourceTab && sourceTab != tab && sourceTab->Model)
        sourceTab->Model->RemoveNode(copied, {});
    }
  }
  if (tab->Tree && !plan.place.parent.isEmpty())
    tab->Tree->expand(tab->Model->IndexOfPath(plan.place.parent));
  tab->FocusPath(placed);
  ShowNewElement(tab);
  // A cut can be pasted once, so its buffer is emptied. A plain copy stays and can be pasted
  // again.
  if (cut) {
    TagsClipboard.Clear();
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::CutPasteSuccessful), true);
  } else {
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::CopyingCompletedSuccessfully), true);
  }
}

// ---- Deleting

void TMT_Tags::DeleteTagsElement() {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab)
    return;
  const TagsPath path = tab->FocusedPath();
  if (path.isEmpty() || !tab->Tags->FindElement(path))
    return;
  if (TagsNodeKindOf(path) == tnTargets) {
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::TargetsElementNotDeleted), true);
    return;
  }
  // The next focus is chosen while the element still exists, because its neighbours are found from
  // its present path.
  const TagsPath next = TagsFocusAfterDelete(*tab->Tags, path);
  {
    // The tags model empties a copy buffer that points into the deleted element.
    TFlagScope updating(TagsUpdating);
    TMkTags &tags = *tab->Tags;
    tab->Model->RemoveNode(path, [&] { tags.DeleteElement(path); });
  }
  // After the last node is gone there is nothing to focus, so the edit panels are hidden instead.
  if (!tab->HasNodes()) {
    HidePanels();
    return;
  }
  tab->FocusPath(next);
  ShowFocusedElement(tab);
}

// ---- Drag and drop

bool TMT_Tags::TagsTreeDragOver(TMT_TagsTab *tab, QObject *source, const TagsPath &target, TDropMode mode) {
  // A drop is considered only for a drag that began in this same tab's tree; elements cannot be
  // dragged from one tab to another.
  if (!tab || !tab->Tree || source != tab->Tree.data() || m_dragTab != tab || m_dragPath.isEmpty())
    return false;
  return TagsDropAllowed(*tab->Tags, m_dragPath, target, mode);
}

void TMT_Tags::TagsTreeDragDrop(TMT_TagsTab *tab, const TagsPath &target, TDropMode mode) {
  // The drag's state is copied and then cleared before any early return, so a refused or failed
  // drop leaves nothing behind for the next one.
  const TagsPath source = m_dragTab == tab ? m_dragPath : TagsPath();
  m_dragTab = nullptr;
  m_dragPath.clear();
  if (!tab || source.isEmpty())
    return;
  const std::optional<TTagsPlace> place = TagsDropPlace(*tab->Tags, source, target, mode);
  if (!place)
    return;
  // The final path is computed before the move, since the callback needs it as the destination in
  // the set, and it is the focus afterwards.
  const TagsPath moved = TagsPathAfterMove(source, *place);
  {
    TFlagScope updating(TagsUpdating);
    TMkTags &tags = *tab->Tags;
    if (!tab->Model->MoveNode(source, place->parent, place->row, [&] { tags.MoveElementTo(moved, source); }))
      return;
  }
  if (tab->Tree && !target.isEmpty()) {
    // The move may have shifted the rows, so the drop target's old path is no longer reliable. The
    // node to expand is taken from the moved element's new path; for a top-level element it is
    // empty and nothing is expanded.
    const TagsPath targetAfter = tab->Tags->FindElement(parentOf(moved)) ? parentOf(moved) : TagsPath();
    if (!targetAfter.isEmpty())
      tab->Tree->expand(tab->Model->IndexOfPath(targetAfter));
  }
  tab->FocusPath(moved);
  ShowFocusedElement(tab);
}

// ---- Hotkeys

void TMT_Tags::StepTreeFocus(bool next) {
  TMT_TagsTab *tab = CurrentTab();
  if (!tab || !tab->Tree || !tab->Model)
    return;
  QTreeView *tree = tab->Tree;
  const QModelIndex current = tree->currentIndex();
  // indexBelow and indexAbove follow the rows as displayed, so children of collapsed nodes are
  // skipped. Without a current row, both directions start at the first one.
  QModelIndex step = current.isValid() ? (next ? tree->indexBelow(current) : tree->indexAbove(current))
                                       : tab->Model->index(0, 0);
  if (!step.isValid() && m_state.Options.Looping && tab->Model->rowCount() > 0) {
    if (next) {
      step = tab->Model->index(0, 0);
    } else {
      // Wrapping upwards must reach the last displayed row, not just the last top-level one: the
      // loop goes down through last children as long as the node is expanded. If top-level row 2
      // is open and has three collapsed children, the result is {2, 2}.
      step = tab->Model->index(tab->Model->rowCount() - 1, 0);
      while (tree->isExpanded(step) && tab->Model->rowCount(step) > 0)
        step = tab->Model->index(tab->Model->rowCount(step) - 1, 0, step);
    }
  }
  if (step.isValid())
    tab->FocusPath(tab->Model->PathOf(step));
}

bool TMT_Tags::HotKeys(QObject *sender, int &key, Qt::KeyboardModifiers shift) {
  // The qualified name means the global hotkey table; plain HotKeys would name this method.
  if (!quillon::HotKeys || !sender)
    return false;
  // Components of the profiles panel are handled there entirely, including what happens to the
  // key.
  if (m_profiles && m_profiles->OwnsComponent(sender))
    return m_profiles->HotKeys(sender, key, shift);
  TMT_TagsTab *tab = CurrentTab();
  const bool fromTree = tab && sender == tab->Tree.data();
  TLabeledEdit *uid = m_edit->LaE_MT_Edit_TagTargetUID;
  TLabeledEdit *value = m_edit->LaE_MT_Edit_TagSimpleTag_StringBinary;
  QComboBox *nameBox = m_edit->CoB_MT_Edit_TagSimpleTag_Name;
  // The event may come from the labelled control or from the line edit inside it, so both count as
  // the same component.
  const bool fromUID = sender == uid || sender == uid->edit();
  const bool fromValue = sender == value || sender == value->edit();
  const bool fromName = sender == nameBox || sender == nameBox->lineEdit();
  QString component;
  if (fromTree)
    component = QStringLiteral("VST - Tags");
  else if (fromUID)
    component = QStringLiteral("Edit - TagElementUID");
  else if (fromValue)
    component = QStringLiteral("Edit - TagStringBinary");
  else if (fromName)
    component = QStringLiteral("ComboBox - TagName");
  else
    return false;
  const QString command = quillon::HotKeys->FindHotkeyCommand(QStringLiteral("Matroska Tags"), component,
                                                              QtKeyToVirtualKey(key), shift);
  // A key without an assigned command is left untouched for the normal handling of the control.
  if (command.isEmpty())
    return false;
  auto is = [&command](const char *name) { return command == QLatin1String(name); };
  auto focusIfPossible = [](QWidget *widget) {
    if (widget && widget->isEnabled() && widget->isVisible()) {
      widget->setFocus(Qt::ShortcutFocusReason);
      return true;
    }
    return false;
  };
  // Steps a box one item (wrapping with "Looping"); the box's change handler applies it.
  auto stepBox = [this](QComboBox *box, bool down) {
    if (!box || box->count() == 0)
      return false;
    // With nothing selected the index is -1: a step down gives item 0, while a step up gives -2
    // and counts as running off the start.
    int item = box->currentIndex() + (down ? 1 : -1);
    if (item < 0 || item >= box->count()) {
      if (!m_state.Options.Looping)
        return false;
      // In a box with one item the wrap lands on the same item. That emits no change signal, yet
      // the step is still reported as done.
      item = down ? 0 : box->count() - 1;
    }
    box->setCurrentIndex(item);
    return true;
  };
  // Handled means that the command was recognised, not that it had an effect: a step refused at
  // the end of a box still consumes the key. Branches that match nothing set it to false.
  bool handled = true;
  if (fromTree) {
    if (is("Video Play"))
      VideoPlay();
    else if (is("Use Last Profile") || is("Append Last Profile")) {
      if (m_profiles)
        is("Use Last Profile") ? m_profiles->ApplyProfile(true) : m_profiles->AppendProfile(true);
    } else if (is("Save File As"))
      SaveTagsAs(false);
    else if (is("Save File"))
      SaveTags(false);
    else if (is("Paste Sub-Element") || is("Paste Element"))
      PasteTagsElement(is("Paste Sub-Element"));
    else if (is("Open Tags Profiles"))
      OpenProfiles();
    else if (is("Move Element UP") || is("Move Element DOWN"))
      MoveTagsElement(is("Move Element UP"));
    else if (is("Focus - Tag Main Edit")) {
      // The sheet comes forward first because focusIfPossible refuses widgets that are not
      // visible. The SimpleTag's value field is tried before the UID field, each only if its panel
      // is not hidden.
      BringElementSheetForward();
      if (!(!m_edit->Pan_MT_Edit_TagSimpleTag->isHidden() && focusIfPossible(value->edit())))
        if (!m_edit->Pan_MT_Edit_TagTarget->isHidden())
          focusIfPossible(uid->edit());
    } else if (is("Expand Nodes") || is("Collapse Nodes"))
      ExpandTagsNodes(is("Expand Nodes"));
    else if (is("Duplicate Tab"))
      DuplicateTagsTab();
    else if (is("Duplicate Element"))
      DuplicateTagsElement();
    else if (is("Delete Element"))
      DeleteTagsElement();
    else if (is("Cut Element") || is("Copy Element"))
      CopyTagsElement(is("Cut Element"));
    else if (is("Consolidate SimpleTag"))
      ConsolidateSimpleTags();
    else if (is("Append Files"))
      CallHost(HostOf<TFileImportHost>(m_window.data()), &TFileImportHost::OpenFiles, true);
    else if (is("Append Disc Or Folder"))
      CallHost(HostOf<TFileImportHost>(m_window.data()), &TFileImportHost::OpenDiscFolder, true);
    else if (is("Add Tags Last"))
      AddTagsElement(epLast, ekTags);
    else if (is("Add Tag Last"))
      AddTagsElement(epLast, ekTag);
    else if (is("Add SimpleTag Last"))
      AddTagsElement(epLast, ekSimpleTag);
    else if (is("Add Sub-SimpleTag Last"))
      AddTagsElement(epLast, ekSubSimpleTag);
    else
      handled = false;
  } else if (fromName) {
    handled = false;  // the text favourites are not part of this page yet
  } else {
    // May be null without a tab; focusIfPossible accepts that and does nothing.
    QWidget *tree = tab ? static_cast<QWidget *>(tab->Tree.data()) : nullptr;
    if (is("Select Prior Element") || is("Select Next Element")) {
      // The step comes first, as it can change which edit panel is shown. Then the same field is
      // tried, so that the user can go on typing, then the other field, and last the tree.
      StepTreeFocus(is("Select Next Element"));
      QWidget *first = fromUID ? uid->edit() : value->edit();
      QWidget *second = fromUID ? value->edit() : uid->edit();
      if (!focusIfPossible(first) && !focusIfPossible(second))
        focusIfPossible(tree);
    } else if (is("Back To Main Component")) {
      focusIfPossible(tree);
    } else if (fromUID && is("Edit TagElement And UID")) {
      EditTargetUID();
    } else if (fromUID && is("Delete TagElementUID")) {
      DeleteTargetUID();
    } else if (fromUID && is("Add TagElementUID")) {
      // The item count as position puts the new UID at the end of the list.
      AddTargetUID(m_edit->LiV_MT_Edit_TagTargetUIDs->topLevelItemCount());
    } else if (fromUID && (is("Change TargetValue UP") || is("Change TargetValue DOWN"))) {
      stepBox(m_edit->CBE_MT_Edit_TagTargetType, is("Change TargetValue DOWN"));
    } else if (fromUID && (is("Change TargetTypeValue UP") || is("Change TargetTypeValue DOWN"))) {
      stepBox(m_edit->CoB_MT_Edit_TagTargetTypeValue, is("Change TargetTypeValue DOWN"));
    } else if (fromUID && (is("Change TagUID Type UP") || is("Change TagUID Type DOWN"))) {
      stepBox(m_edit->CBE_MT_Edit_TagTargetUIDType, is("Change TagUID Type DOWN"));
    } else if (fromValue && (is("Change TagName UP") || is("Change TagName DOWN"))) {
      stepBox(m_edit->CoB_MT_Edit_TagSimpleTag_Name, is("Change TagName DOWN"));
    } else if (fromValue && (is("Change TagLanguage UP") || is("Change TagLanguage DOWN"))) {
      // Unlike the other boxes, this one has its change method called explicitly, and only when
      // the step succeeded.
      if (stepBox(m_edit->CBE_MT_Edit_TagSimpleTag_LngIETF, is("Change TagLanguage DOWN")))
        SimpleTagLanguageIETFChange();
    } else {
      handled = false;
    }
  }
  // The key is passed by reference; zero tells the caller that it has been used up.
  if (handled)
    key = 0;
  return handled;
}

}  // namespace quillon
