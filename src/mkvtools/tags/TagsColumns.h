// The column layout of the tags trees, kept in the tags editor's options: which column holds
// the tree lines, how wide the TagString column is, and what the header menu changes. Plain
// rules on the options, so that every tab tree is laid out from one place.
#pragma once

#include "services/mkvtools/tags/TagsSettings.h"

#include <array>

namespace quillon {

// Fixed main column types of "ColFixMainType".
enum TTagsMainColumnType : int {
  tmcAutomatic = 0,
  tmcXMLElement = 1,
  tmcTagName = 2,
  tmcTagString = 3,
};

// The column that holds the tree lines: a fixed type names its column; automatic is the
// XML-index column when shown, else the element column when shown, else the TagName column.
int TagsMainColumnOf(const TTagsSettings &settings);

// Width of the TagString column for a page control of that width: what the other shown
// columns leave (less 32 for the frame and scroll bar), but never less than the width the
// user last set.
int TagStringColumnWidth(int pageWidth, const TTagsSettings &settings);

// Whether a column is shown: the XML-index, element and language columns by their options,
// the TagName and TagString columns always.
bool TagsColumnShown(const TTagsSettings &settings, int column);

// The stored width of a column (the language column is always 36 pixels).
int TagsColumnWidth(const TTagsSettings &settings, int column);
// Stores a width the user gave a column (the TagString width also as the user's minimum).
void StoreTagsColumnWidth(TTagsSettings &settings, int column, int width);

// The visual position of each column; the identity when the stored positions are not a
// permutation of 0..4.
std::array<int, 5> TagsColumnPositions(const TTagsSettings &settings);
void StoreTagsColumnPositions(TTagsSettings &settings, const std::array<int, 5> &positions);

// The header menu. Each returns whether anything changed.
// Fixes the main column type; fixing the element column shows that column first.
bool FixTagsMainColumn(TTagsSettings &settings, int type);
// Toggles the shown flag of the XML-index (0), element (1) or language (4) column; hiding the
// element column while it is the fixed main column sets the type back to automatic.
bool ToggleTagsColumn(TTagsSettings &settings, int column);
// All columns shown, positions 0..4, widths 116, 110, 150 and the user's TagString minimum 150.
void ResetTagsColumns(TTagsSettings &settings);

// At start-up a fixed element main column makes the element column visible.
void NormalizeTagsColumns(TTagsSettings &settings);

}  // namespace quillon
