#include "mkvtools/tags/TagsColumns.h"

#include "mkvtools/tags/TagsTreeModel.h"

#include <algorithm>

namespace quillon {

namespace {
constexpr int kLanguageWidth = 36;
constexpr int kFrameAllowance = 32;
}  // namespace

int TagsMainColumnOf(const TTagsSettings &settings) {
  switch (settings.ColFixMainType) {
    case tmcXMLElement:
      return TTagsTreeModel::colElement;
    case tmcTagName:
      return TTagsTreeModel::colName;
    case tmcTagString:
      return TTagsTreeModel::colValue;
    default:
      if (settings.ColShowXMLIndex)
        return TTagsTreeModel::colXMLIndex;
      if (settings.ColShowElements)
        return TTagsTreeModel::colElement;
      return TTagsTreeModel::colName;
  }
}

int TagStringColumnWidth(int pageWidth, const TTagsSettings &settings) {
  int width = pageWidth - kFrameAllowance - settings.ColWidthName_Target;
  if (settings.ColShowXMLIndex)
    width -= settings.ColWidthXMLIndex;
  if (settings.ColShowElements)
    width -= settings.ColWidthElements;
  if (settings.ColShowLanguage)
    width -= kLanguageWidth;
  return width > settings.ColWidthStringBinaryUserSet ? width : settings.ColWidthStringBinaryUserSet;
}

bool TagsColumnShown(const TTagsSettings &settings, int column) {
  switch (column) {
    case TTagsTreeModel::colXMLIndex:
      return settings.ColShowXMLIndex;
    case TTagsTreeModel::colElement:
      return settings.ColShowElements;
    case TTagsTreeModel::colLanguage:
      return settings.ColShowLanguage;
    default:
      return true;
  }
}

int TagsColumnWidth(const TTagsSettings &settings, int column) {
  switch (column) {
    case TTagsTreeModel::colXMLIndex:
      return settings.ColWidthXMLIndex;
    case TTagsTreeModel::colElement:
      return settings.ColWidthElements;
    case TTagsTreeModel::colName:
      return settings.ColWidthName_Target;
    case TTagsTreeModel::colValue:
      return settings.ColWidthStringBinary;
    default:
      return kLanguageWidth;
  }
}

void StoreTagsColumnWidth(TTagsSettings &settings, int column, int width) {
  switch (column) {
    case TTagsTreeModel::colXMLIndex:
      settings.ColWidthXMLIndex = width;
      break;
    case TTagsTreeModel::colElement:
      settings.ColWidthElements = width;
      break;
    case TTagsTreeModel::colName:
      settings.ColWidthName_Target = width;
      break;
    case TTagsTreeModel::colValue:
      settings.ColWidthStringBinary = width;
      settings.ColWidthStringBinaryUserSet = width;
      break;
    default:
      break;
  }
}

std::array<int, 5> TagsColumnPositions(const TTagsSettings &settings) {
  std::array<int, 5> positions = {settings.ColPosXMLIndex, settings.ColPosElements,
                                  settings.ColPosName_Target, settings.ColPosStringBinary,
                                  settings.ColPosLanguage};
  std::array<int, 5> sorted = positions;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 5; ++i)
    if (sorted[size_t(i)] != i)
      return {0, 1, 2, 3, 4};
  return positions;
}

void StoreTagsColumnPositions(TTagsSettings &settings, const std::array<int, 5> &positions) {
  settings.ColPosXMLIndex = positions[0];
  settings.ColPosElements = positions[1];
  settings.ColPosName_Target = positions[2];
  settings.ColPosStringBinary = positions[3];
  settings.ColPosLanguage = positions[4];
}

bool FixTagsMainColumn(TTagsSettings &settings, int type) {
  if (type < tmcAutomatic || type > tmcTagString || settings.ColFixMainType == type)
    return false;
  if (type == tmcXMLElement && !settings.ColShowElements)
    settings.ColShowElements = true;
  settings.ColFixMainType = type;
  return true;
}

bool ToggleTagsColumn(TTagsSettings &settings, int column) {
  switch (column) {
    case TTagsTreeModel::colXMLIndex:
      settings.ColShowXMLIndex = !settings.ColShowXMLIndex;
      return true;
    case TTagsTreeModel::colElement:
      if (settings.ColShowElements && settings.ColFixMainType == tmcXMLElement)
        settings.ColFixMainType = tmcAutomatic;
      settings.ColShowElements = !settings.ColShowElements;
      return true;
    case TTagsTreeModel::colLanguage:
      settings.ColShowLanguage = !settings.ColShowLanguage;
      return true;
    default:
      return false;
  }
}

void ResetTagsColumns(TTagsSettings &settings) {
  settings.ColShowXMLIndex = true;
  settings.ColShowElements = true;
  settings.ColShowLanguage = true;
  StoreTagsColumnPositions(settings, {0, 1, 2, 3, 4});
  settings.ColWidthXMLIndex = 116;
  settings.ColWidthElements = 110;
  settings.ColWidthName_Target = 150;
  settings.ColWidthStringBinaryUserSet = 150;
}

void NormalizeTagsColumns(TTagsSettings &settings) {
  if (settings.ColFixMainType < tmcAutomatic || settings.ColFixMainType > tmcTagString)
    settings.ColFixMainType = tmcAutomatic;
  if (settings.ColFixMainType == tmcXMLElement)
    settings.ColShowElements = true;
}

}  // namespace quillon
