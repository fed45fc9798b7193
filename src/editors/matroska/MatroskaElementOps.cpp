// The element operations of the Matroska editor: add, generate, move, duplicate, copy, cut,
// paste, delete, tags from editions. Each changes the tab tree and the tab's chapter set in the
// same way: the tree model's structural call runs the set's own path operation in between its
// notifications, so that the path of every node stays the chapter path of its element.
#include "editors/matroska/MatroskaEditor.h"

#include "editors/matroska/MatroskaOptions.h"
#include "editors/matroska/TagsFromEditions.h"
#include "headless/texts/TextCatalogue.h"
#include "model/tags/MatroskaTags.h"
#include "shell/app/StatusDialogs.h"
#include "shell/app/TagSetHost.h"
#include "shell/views/NodeTreeView.h"
#include "shell/window/MainWindow.h"

#include <algorithm>

namespace quillon {

namespace {

// The parent of an edition, such as {2}, is the empty path, which stands for the root of the tree.
// An empty path is returned as it is, since stepping back from the end of an empty range would be
// undefined.
ChapterPath parentOf(const ChapterPath &path) {
  return path.empty() ? path : ChapterPath(path.begin(), path.end() - 1);
}

ChapterPath childOf(const ChapterPath &parent, int row) {
  ChapterPath path = parent;
  path.push_back(row);
  return path;
}

// Strictly inside: {0,2,1} lies inside {0,2}, but {0,2} does not lie inside itself, so callers
// that also mean the element itself compare for equality as well.
bool liesInside(const ChapterPath &inner, const ChapterPath &outer) {
  return inner.size() > outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

// Sets options for the length of a call and puts them back afterwards.
class OptionScope {
public:
  OptionScope() : m_saved(MatroskaOptions()) {}
  // Only the two automatic-first flags are restored, though the whole record was copied. A change
  // to another option made during the scope would stay.
  ~OptionScope() {
    TMatroskaOptions &options = MatroskaOptions();
    options.autoFirstEdition = m_saved.autoFirstEdition;
    options.autoFirstChap = m_saved.autoFirstChap;
  }

private:
  TMatroskaOptions m_saved;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adding

ChapterPath TMatroska::AddElement(int position, int kind, bool noFocus) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab) {
    {
      OptionScope scope;
      // A chapter needs an edition to go into, so the new tab may bring one; an edition is added
      // by this call itself, and an automatic one would be a second. The inner block ends the
      // scope straight after NewTab, so that the rest of the call sees the user's own settings
      // again.
      MatroskaOptions().autoFirstEdition = kind != 0;
      MatroskaOptions().autoFirstChap = false;
      NewTab();
    }
    position = 0;
    tab = CurrentTab();
    if (!tab)
      return {};
  }
  TChapterTreeModel *model = tab->Model;
  TMkChapters *set = tab->Chapters.get();
  const TMatroskaOptions &options = MatroskaOptions();
  ChapterPath focused = tab->FocusedPath();
  // Without a focus there is nothing to be before, after or inside of, so every position becomes
  // "last".
  if (focused.empty())
    position = 1;

  ChapterPath added;
  if (kind == 0) {
    int row = 0;
    // Only the edition part of the focused path counts: with chapter {1,3} focused, "before" gives
    // row 1 and "after" row 2. The sub-chapter positions 4 and 5 make no sense for an edition and
    // return before anything is changed.
    switch (position) {
      case 0:
        row = 0;
        break;
      case 1:
        row = set->Count();
        break;
      case 2:
        row = focused[0];
        break;
      case 3:
        row = focused[0] + 1;
        break;
      default:
        return {};
    }
    model->InsertNodes({}, row, 1, [&] { set->AddEdition(row, false, false, false, 0); });
    added = {row};
    if (options.autoFirstChap) {
      // The nested call places its chapter relative to the focus, so the new edition must have the
      // focus first. It runs with `noFocus`, which leaves the focus on the edition and not on its
      // first chapter.
      tab->FocusPath(added, false);
      AddElement(0, 1, true);
      tab->ExpandPath(added);
    }
  } else {
    // A chapter with nothing focused gets a new edition at the end of the set. The automatic first
    // chapter is switched off meanwhile, otherwise the edition would hold that one besides the
    // chapter added below.
    if (focused.empty()) {
      {
        OptionScope scope;
        MatroskaOptions().autoFirstChap = false;
        focused = AddElement(1, 0, false);
      }
      if (focused.empty())
        return {};
    }
    ChapterPath parent;
    int row = 0;
    // With a chapter focused, positions 0 to 3 place the new one among its siblings and 4 and 5
    // among its children. For {0,2}, position 3 gives {0,3} and position 4 gives {0,2,0}.
    if (focused.size() > 1) {
      const ChapterPath siblings = parentOf(focused);
      switch (position) {
        case 0:
          parent = siblings;
          row = 0;
          break;
        case 1:
          parent = siblings;
          row = model->rowCount(model->IndexOfPath(siblings));
          break;
        case 2:
          parent = siblings;
          row = focused.back();
          break;
        case 3:
          parent = siblings;
          row = focused.back() + 1;
          break;
        case 4:
          parent = focused;
          row = 0;
          break;
        default:
          parent = focused;
          row = model->rowCount(model->IndexOfPath(focused));
          break;
      }
    } else {
      parent = focused;
      // With an edition focused the new chapter can only be its child, so the six positions shrink
      // to two: the even ones (first, before, first sub-chapter) mean the first row, the odd ones
      // the end.
      row = position % 2 == 0 ? 0 : model->rowCount(model->IndexOfPath(focused));
    }
    added = childOf(parent, row);
    // The name is added inside the same callback as the chapter, so the element is complete before
    // the model announces the row as inserted.
    model->InsertNodes(parent, row, 1, [&] {
      TChapterAtom *atom = set->AddChapter(added, 0, 0, 0, true, false);
      if (atom && options.autoChapNamed)
        atom->InsertDisplay(0, FollowLanguage(Cmp::Chapter, options.autoChapName), options.autoChapLangIETF,
                            options.autoChapNumbering, options.autoChapNameFirst, options.autoChapNumLenght);
    });
    tab->ExpandPath(parent);
  }
  model->RefreshCells();
  if (!noFocus)
    tab->FocusPath(added);
  return added;
}

// ---------------------------------------------------------------------------------------------
// Generating

namespace {

// Where a generated run goes in a tab: into a new edition (as the tab's last one), or into
// `parent` at `row`, placed by the set's insert code relative to `reference`.
struct TRunTarget {
  bool newEdition = false;
  ChapterPath parent;
  int row = 0;
  // As RunTargetIn fills it: 1 first, 2 before the reference, 3 after it, 4 last. These are not
  // the `insertType` numbers, which start at 0.
  int code = 0;
  // For codes 2 and 3 this is the focused chapter itself. For a run into an element's children it
  // is that element, and for a new edition the path the edition is going to have.
  ChapterPath reference;
};

// Works out the place without changing the tab. RunFitsIn and GenerateInto both use it, so the
// times are tested for the very place where the run is then inserted.
TRunTarget RunTargetIn(const TMatroskaTab &tab, bool nested, bool newEdition, bool deleteExisting,
                       int insertType) {
  const TChapterTreeModel *model = tab.Model;
  const ChapterPath focused = tab.FocusedPath();
  TRunTarget target;
  // Deleting the existing chapters leaves no edition to insert into, so it forces a new one, at
  // row 0. Otherwise the new edition goes behind the others: with three editions it gets row 3.
  if (newEdition || deleteExisting || focused.empty()) {
    target.newEdition = true;
    target.row = deleteExisting ? 0 : tab.Chapters->Count();
    target.code = 4;
    target.reference = {target.row};
    return target;
  }
  if (focused.size() == 1 || nested) {
    target.parent = focused;
    // Inside a parent there is no sibling to refer to, so "before" counts as first and "after" as
    // last.
    const bool first = insertType == 0 || insertType == 2;
    target.code = first ? 1 : 4;
    target.row = first ? 0 : model->rowCount(model->IndexOfPath(focused));
    target.reference = focused;
    return target;
  }
  target.parent = parentOf(focused);
  // At least 1, because the focused chapter is one of them; `siblings - 1` below is therefore a
  // valid row.
  const int siblings = model->rowCount(model->IndexOfPath(target.parent));
  switch (insertType) {
    case 0:
      target.code = 1;
      target.row = 0;
      target.reference = childOf(target.parent, 0);
      break;
    case 1:
      target.code = 4;
      target.row = siblings;
      target.reference = childOf(target.parent, siblings - 1);
      break;
    case 2:
      target.code = 2;
      target.row = focused.back();
      target.reference = focused;
      break;
    default:
      target.code = 3;
      target.row = focused.back() + 1;
      target.reference = focused;
      break;
  }
  return target;
}

// Whether the run's times, and those of the chapters it moves, fit into the tab (into an empty
// set for a new tab, or when the tab's chapters go first).
bool RunFitsIn(const TMatroskaTab *tab, int count, int64_t interval, bool nested, bool newEdition,
               bool moveTimes, bool deleteExisting, int insertType) {
  // A run meant for a new tab is tested against an empty set with the values RunTargetIn would
  // give for one: new edition, code 4, reference {0}.
  if (!tab || !tab->Model)
    return TMkChapters().ChapterRunFits(count, true, 4, moveTimes, nested, interval, {0});
  const TRunTarget target = RunTargetIn(*tab, nested, newEdition, deleteExisting, insertType);
  const TMkChapters empty;
  // Chapters that are about to be deleted must not count against the run, so an empty set takes
  // their place in the test.
  const TMkChapters &set = deleteExisting ? empty : *tab->Chapters;
  return set.ChapterRunFits(count, target.newEdition, target.code, moveTimes, nested, interval,
                            target.reference);
}

}  // namespace

// Works in two passes: first the target tabs are collected and all of them tested, then the run is
// inserted into each. Testing and inserting tab by tab could leave some tabs changed and others
// refused.
bool TMatroska::GenerateChapters(int count, bool append, int64_t interval, int64_t movieDuration, bool nested,
                                 bool newEdition, bool moveTimes, bool allTabs, bool deleteExisting,
                                 int insertType) {
  if (count <= 0)
    return false;
  // Every tab the run goes into is asked first: a run whose times do not fit one of them goes
  // into none (and no new tab is made for it).
  const bool everyTab = append && CurrentTab() && allTabs;
  std::vector<TMatroskaTab *> targets;
  if (append && CurrentTab()) {
    for (const auto &tab : MatroskaTabs)
      if (allTabs || tab.get() == CurrentTab())
        targets.push_back(tab.get());
  }
  auto fits = [&](const TMatroskaTab *tab) {
    return RunFitsIn(tab, count, interval, nested, newEdition, moveTimes, deleteExisting, insertType);
  };
  // No targets means the run goes into a new tab, which does not exist yet, hence the test with a
  // null tab.
  if (targets.empty() ? !fits(nullptr) : !std::all_of(targets.begin(), targets.end(), fits)) {
    ShowTimeBeyondLargest(m_window);
    return false;
  }
  if (targets.empty()) {
    if (!NewEmptyTab())
      return false;
    targets.push_back(CurrentTab());
  }
  for (TMatroskaTab *tab : targets)
    GenerateInto(*tab, count, interval, movieDuration, nested, newEdition, moveTimes, deleteExisting,
                 insertType);
  // The loop may have refreshed the panels for other tabs, so the current tab is refreshed last.
  if (everyTab)
    RefreshPanels(CurrentTab());
  return true;
}

void TMatroska::GenerateInto(TMatroskaTab &tab, int count, int64_t interval, int64_t movieDuration,
                             bool nested, bool newEdition, bool moveTimes, bool deleteExisting,
                             int insertType) {
  TChapterTreeModel *model = tab.Model;
  TMkChapters *set = tab.Chapters.get();
  if (!model)
    return;
  const TMatroskaOptions &o = MatroskaOptions();
  const TRunTarget target = RunTargetIn(tab, nested, newEdition, deleteExisting, insertType);
  // One call inserts the whole run into the set. It is passed to the model as the step between its
  // notifications, so the number of rows announced there must match what this call adds at that
  // level.
  auto insert = [&] {
    set->InsertChapters(count, target.newEdition, target.code, o.autoChapNamed,
                        FollowLanguage(Cmp::Chapter, o.autoChapName), o.autoChapLangIETF, o.autoChapNumbering,
                        o.autoChapNameFirst, o.autoChapNumLenght, moveTimes, nested, movieDuration, interval,
                        target.reference);
  };
  if (target.newEdition) {
    // Clearing has to come before the row is read: Count() is then 0, which agrees with the row
    // and reference that RunTargetIn worked out beforehand.
    if (deleteExisting)
      ClearTreeAndSet(tab);
    const int row = set->Count();
    // One row only, whatever `count` is: the model is told of the new edition, and the chapters
    // arrive as its children.
    model->InsertNodes({}, row, 1, insert);
    tab.ExpandPath({row}, true);
    tab.FocusPath({row});
    model->RefreshCells();
    return;
  }
  model->InsertNodes(target.parent, target.row, count, insert);
  tab.ExpandPath(target.parent);
  model->RefreshCells();
  RefreshPanels(&tab);
}

// ---------------------------------------------------------------------------------------------
// Moving and duplicating

void TMatroska::MoveElement(bool up) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return;
  const ChapterPath focused = tab->FocusedPath();
  if (focused.empty())
    return;
  TChapterTreeModel *model = tab->Model;
  const ChapterPath parent = parentOf(focused);
  const int count = model->rowCount(model->IndexOfPath(parent));
  // A lone node has nowhere to go; with Looping on, it would otherwise be sent to the place it
  // already has.
  if (count < 2)
    return;
  const int row = focused.back();
  // The row is a gap counted while the node is still in its old place, so one step down is `row +
  // 2`: from row 1 of 4 the gap is 3, and the node ends at row 2. With Looping, the first node
  // moving up goes to gap `count`, the end, and the last one moving down to gap 0. -1 means no
  // move.
  int destRow = -1;
  if (up)
    destRow = row > 0 ? row - 1 : (m_state.Options.Looping ? count : -1);
  else
    destRow = row < count - 1 ? row + 2 : (m_state.Options.Looping ? 0 : -1);
  if (destRow < 0)
    return;
  TMkChapters *set = tab->Chapters.get();
  // The set receives the direction and Looping instead of the gap, so its MoveItem and the
  // calculation above must agree on where the element ends up. PathAfterMove turns the gap into
  // the node's final path.
  if (!model->MoveNode(focused, parent, destRow,
                       [&] { set->MoveItem(up, m_state.Options.Looping, focused); }))
    return;
  model->RefreshCells();
  // The node keeps the focus; the panels show it again with its new number.
  const ChapterPath moved = PathAfterMove(focused, {parent, destRow});
  tab->FocusPath(moved);
  RefreshPanels(tab);
}

ChapterPath TMatroska::DuplicateElement() {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return {};
  const ChapterPath focused = tab->FocusedPath();
  if (focused.empty())
    return {};
  TChapterTreeModel *model = tab->Model;
  const ChapterPath parent = parentOf(focused);
  const int count = model->rowCount(model->IndexOfPath(parent));
  const TMatroskaOptions &o = MatroskaOptions();
  // Chapters and editions have their own setting for where a copy goes: 0 first, 1 last, 2 before
  // the original, anything else directly after it.
  const int type = focused.size() > 1 ? o.DuplicateInsertTypeChapter : o.DuplicateInsertTypeEdition;
  int row = focused.back() + 1;
  switch (type) {
    case 0:
      row = 0;
      break;
    case 1:
      row = count;
      break;
    case 2:
      row = focused.back();
      break;
    default:
      break;
  }
  // The copy opens as the original is open.
  std::vector<ChapterPath> expanded;
  // Collected before the insertion, because a copy placed first or before the original shifts the
  // original's path. The paths are kept relative to the original: with {0,1} focused, an open
  // {0,1,2} is stored as {2}, and the original's own open state as an empty path.
  for (const ChapterPath &path : tab->ExpandedPaths()) {
    if (path == focused || liesInside(path, focused))
      expanded.push_back(ChapterPath(path.begin() + ptrdiff_t(focused.size()), path.end()));
  }
  TMkChapters *set = tab->Chapters.get();
  // `focused` is still the original's path when the set makes the copy, as the set has not been
  // changed at that moment.
  model->InsertNodes(parent, row, 1, [&] { set->DuplicateItem(row, focused); });
  const ChapterPath copy = childOf(parent, row);
  // Each relative path is put behind the path of the copy: {2} with the copy at {0,2} opens
  // {0,2,2}.
  for (const ChapterPath &relative : expanded) {
    ChapterPath path = copy;
    path.insert(path.end(), relative.begin(), relative.end());
    tab->ExpandPath(path);
  }
  model->RefreshCells();
  tab->FocusPath(copy);
  return copy;
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void TMatroska::CopyElement(bool cut) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return;
  const QModelIndex node = tab->FocusedIndex();
  if (!node.isValid())
    return;
  if (!ChapterClipboard().Take(tab->Chapters.get(), tab->Model->PathOf(node), cut)) {
    // When the chapter clipboard does not take the element, the editor's half is emptied too, so
    // that it cannot go on naming an earlier one.
    ElementClipboard = {};
    return;
  }
  ElementClipboard.Tab = tab;
  ElementClipboard.Node = node;
  ElementClipboard.Cut = cut;
  ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::Copied), false);
}

// Starts from the chapter clipboard and looks its set up among the open tabs by address. The
// element's path is searched afresh on each call, so it is right even if the element was moved
// since it was copied.
bool TMatroska::ClipboardSource(TMatroskaTab *&tab, ChapterPath &path) {
  tab = nullptr;
  path.clear();
  TChapterClipboard &clipboard = ChapterClipboard();
  if (!clipboard.IsEmpty()) {
    for (const auto &candidate : MatroskaTabs) {
      if (candidate->Chapters.get() == clipboard.Source.load()) {
        tab = candidate.get();
        break;
      }
    }
    if (tab)
      path = clipboard.Edition ? tab->Chapters->PathOfEdition(clipboard.Edition)
                               : tab->Chapters->PathOfAtom(clipboard.Atom);
  }
  // Both halves of the clipboard name the same element, or the clipboard is empty: an element
  // that left its set, or a set no tab holds, is never pasted.
  if (!tab || path.empty() || (ElementClipboard.Tab && ElementClipboard.Tab != tab)) {
    clipboard.Clear();
    ElementClipboard = {};
    tab = nullptr;
    path.clear();
    return false;
  }
  // ElementClipboard is filled again from what was found, which also covers the case where only
  // the chapter clipboard had been filled.
  ElementClipboard.Tab = tab;
  ElementClipboard.Node = QPersistentModelIndex(tab->Model->IndexOfPath(path));
  ElementClipboard.Cut = clipboard.Cut;
  return true;
}

void TMatroska::PasteElement(bool asSubElement) {
  TMatroskaTab *target = CurrentTab();
  if (!target || ChapterClipboard().IsEmpty())
    return;
  TMatroskaTab *source = nullptr;
  ChapterPath clip;
  if (!ClipboardSource(source, clip))
    return;
  const bool cut = ChapterClipboard().Cut;
  const bool sameTree = source == target;
  TChapterTreeModel *model = target->Model;
  TMkChapters *set = target->Chapters.get();
  const ChapterPath focused = target->FocusedPath();
  auto countOf = [&](const ChapterPath &path) { return model->rowCount(model->IndexOfPath(path)); };

  // The places the element can go to; `place` is counted in the target tree as it is now.
  std::optional<TTreePlace> place;
  // The row in a place is a gap in the tree before anything is taken out. An empty `place` means
  // the paste is refused.
  if (clip.size() > 1) {
    if (focused.empty()) {
      // A chapter cannot stand at the root, so an edition is added for it. It goes at the end,
      // which leaves all existing paths, `clip` included, as they are.
      const int row = set->Count();
      model->InsertNodes({}, row, 1, [&] { set->AddEdition(row, false, false, false, 0); });
      place = TTreePlace{{row}, 0};
    } else if (focused.size() == 1) {
      place = TTreePlace{focused, countOf(focused)};
    } else if (asSubElement) {
      // `asSubElement` makes a difference to the place only here, with a chapter focused: the
      // element becomes its last child instead of its next sibling.
      place = TTreePlace{focused, countOf(focused)};
    } else {
      place = TTreePlace{parentOf(focused), focused.back() + 1};
    }
    // A chapter in row 2 stays where it is for gap 2 as well as gap 3, so both count as no move. A
    // copy has no such limits and may even go into its own original.
    if (cut && sameTree) {
      // Not onto itself, not into its own subtree, not where it already is.
      if (clip == focused || liesInside(focused, clip) ||
          (parentOf(clip) == place->parent && (clip.back() == place->row || clip.back() + 1 == place->row)))
        place.reset();
    }
  } else {
    const int editions = set->Count();
    if (editions > 0 && !focused.empty()) {
      // A focused chapter stands for its edition, and the pasted edition goes right behind that
      // one. With edition 1 focused the gap is 2, where a cut edition 1 or 2 already stands, so
      // neither is moved.
      const int edition = focused[0];
      place = TTreePlace{{}, edition + 1};
      if (cut && sameTree && (clip[0] == edition || clip[0] == edition + 1))
        place.reset();
    } else if (editions > 0) {
      // Without a focus, a cut within the tab moves the edition to the end, unless it is last
      // already. A copy from another tab goes first; a copy within the tab and a cut from another
      // tab go last.
      if (cut && sameTree)
        place = clip[0] == editions - 1 ? std::nullopt : std::optional<TTreePlace>(TTreePlace{{}, editions});
      else if (!cut && !sameTree)
        place = TTreePlace{{}, 0};
      else
        place = TTreePlace{{}, editions};
    } else {
      place = TTreePlace{{}, 0};
    }
  }

  ChapterPath result;
  if (place) {
    // Must be read before the insertion, which gives the parent its first child.
    const bool parentWasEmpty = !place->parent.empty() && countOf(place->parent) == 0;
    if (cut && sameTree) {
      // The tree counts the target as a gap with the element still in place, while the set's Paste
      // is given the path SetTargetOfMove derives from it. A refused move leaves `result` empty
      // and ends in the warning below.
      const ChapterPath setTarget = SetTargetOfMove(clip, *place);
      if (model->MoveNode(clip, place->parent, place->row, [&] { set->Paste(asSubElement, setTarget); }))
        result = PathAfterMove(clip, *place);
    } else {
      const ChapterPath inserted = childOf(place->parent, place->row);
      auto insert = [&] {
        model->InsertNodes(place->parent, place->row, 1, [&] { set->Paste(asSubElement, inserted); });
      };
      // The insertion into the target runs as the removal step of the source model. The set's
      // single Paste call changes both trees, so the notifications of both models have to surround
      // it.
      if (cut)
        source->Model->RemoveNode(clip, insert);  // the cut element leaves its tab
      else
        insert();
      result = inserted;
    }
    if (!result.empty() && parentWasEmpty)
      target->ExpandPath(place->parent);
  }

  // The clipboard is left filled here, so the user can focus another element and paste again.
  if (result.empty()) {
    ShowStatus(m_window, m_state.Options.ColorWarning, GetDlgText(Dlg::InsertionElementPointNotPossible),
               true);
    return;
  }
  model->RefreshCells();
  // A cut element can be pasted once, so both clipboards are emptied afterwards. After a copy they
  // stay filled for further pastes.
  if (cut) {
    source->Model->RefreshCells();
    ElementClipboard = {};
    ChapterClipboard().Clear();
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::CutPasteSuccessful), true);
  } else {
    ShowStatus(m_window, m_state.Options.ColorOK, GetDlgText(Dlg::CopyingCompletedSuccessfully), true);
  }
  target->FocusPath(result);
}

// ---------------------------------------------------------------------------------------------
// Deleting

ChapterPath TMatroska::DeleteElement() {
  TMatroskaTab *tab = CurrentTab();
  if (!tab)
    return {};
  const ChapterPath focused = tab->FocusedPath();
  if (focused.empty())
    return {};
  TChapterTreeModel *model = tab->Model;
  TMkChapters *set = tab->Chapters.get();
  TMatroskaTab *clipTab = nullptr;
  ChapterPath clip;
  // Deleting an element also deletes everything below it, so a clipboard element inside it has to
  // be forgotten as well. This happens before the removal, while the element can still be found in
  // its set.
  if (ClipboardSource(clipTab, clip) && clipTab == tab && (clip == focused || liesInside(clip, focused))) {
    ElementClipboard = {};
    ChapterClipboard().Clear();
  }
  const ChapterPath parent = parentOf(focused);
  const int count = model->rowCount(model->IndexOfPath(parent));
  // The element that gets the focus, worked out with the old rows. Of four chapters, deleting
  // {0,2} keeps the path {0,2}, now the former {0,3}; deleting {0,3} gives {0,2}. An only chapter
  // {0,0} hands the focus to its edition {0}.
  ChapterPath next;
  if (focused.back() + 1 < count)
    next = focused;  // the next sibling moves up into the place
  else if (focused.back() > 0)
    next = childOf(parent, focused.back() - 1);
  else if (focused.size() > 1)
    next = parent;
  // Only a chapter's removal takes AutoTimeAdjustment into account; an edition goes as a whole, by
  // its number.
  if (focused.size() > 1)
    model->RemoveNode(focused, [&] { set->DeleteChapter(m_state.Options.AutoTimeAdjustment, focused); });
  else
    model->RemoveNode(focused, [&] { set->DeleteEdition(focused[0]); });
  model->RefreshCells();
  tab->FocusPath(next);
  // `next` is empty only when the sole edition was deleted. The focus handler is then called
  // directly with an invalid index, as no node is left to focus.
  if (next.empty())
    TreeFocusChanged(tab, QModelIndex());
  return next;
}

void TMatroska::DeleteAllElements() {
  TMatroskaTab *tab = CurrentTab();
  if (!tab || !tab->Model || tab->Model->rowCount() == 0)
    return;
  ClearTreeAndSet(*tab);
}

void TMatroska::ExpandCollapseAll(bool expand) {
  TMatroskaTab *tab = CurrentTab();
  if (!tab || !tab->Tree)
    return;
  if (expand) {
    tab->Tree->expandAll();
    // Expanding shows deeper nodes, which may need a wider index column; collapsing shows none
    // that were hidden, so nothing is widened there.
    WidenIndexColumn(tab->Tree);
  } else
    tab->Tree->collapseAll();
}

// ---------------------------------------------------------------------------------------------
// Tags from editions

void TMatroska::CreateTagsFromChapters() {
  TMatroskaTab *tab = CurrentTab();
  // The tag sets belong to another page and are reached through the window's hosts. Without a
  // window or such a host nothing is done, and no tags are built.
  TTagSetHost *tagSets = m_window ? m_window->Hosts().Find<TTagSetHost>() : nullptr;
  if (!tab || tab->Chapters->Count() == 0 || !tagSets)
    return;
  auto tags = std::make_unique<TMkTags>();
  // Reads the whole chapter set, whatever is focused, and fills a new tag set; the chapters' tab
  // keeps its own set. Ownership of the tags then passes to the host.
  AddTagsFromEditions(*tab->Chapters, TagsFromChaptersOptions(), *tags);
  tagSets->ShowNewTagSet(std::move(tags));
}

}  // namespace quillon
