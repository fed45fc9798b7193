/*
 * Builds one flat list by walking the groups of official tag names in order and putting the title
 * with the same index in front of each group's names.
 */
#include "services/mkvtools/tags/TagNameList.h"

#include "model/tags/MatroskaTags.h"

#include <iterator>

namespace quillon {

QStringList TagNameListItems() {
  static const char *const groupTitles[] = {
      "__________Nesting Information__________", "__________Organizational Information____",
      "__________Titles_____________________",   "__________Nested Information__________",
      "__________Entities____________________",  "__________Search / Classification_________",
      "__________Temporal Information_________", "__________Spatial Information___________",
      "__________Personal___________________",   "__________Technical Information_________",
      "__________Identifiers__________________", "__________Commercial_________________",
      "__________Legal______________________"};
  QStringList items;
  const QList<QStringList> &groups = OfficialTagNameGroups();
  for (int g = 0; g < groups.size(); ++g) {
    // Titles and groups pair by position alone, so both must keep the same order; a group past the
    // last title still gets its names, without a separator row.
    if (g < int(std::size(groupTitles)))
      items << QLatin1String(groupTitles[g]);
    items << groups[g];
  }
  return items;
}

}  // namespace quillon
