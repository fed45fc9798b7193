/*
 * Walks the editions in order and gives each its own Tag at the same position in a new group,
 * filled either from the options or from fixed defaults. If the group cannot be inserted nothing
 * is added; an edition whose Tag fails is passed over.
 */
#include "editors/matroska/TagsFromEditions.h"

#include "headless/texts/TextCatalogue.h"

namespace quillon {

void AddTagsFromEditions(const TMkChapters &chapters, const TTagsFromChaptersOptions &options,
                         TMkTags &tags) {
  TTagsClass *group = tags.InsertTags(0);
  if (!group)
    return;
  for (int i = 0; i < chapters.Count(); ++i) {
    const TEditionEntry *edition = chapters.GetEdition(i);
    TTagClass *tag = group->InsertTag(i);
    if (!tag)
      continue;
    TTargetsClass *targets = tag->GetTargets();
    // The two option switches are independent: target values may come from the options while the
    // SimpleTag below uses its defaults.
    if (options.autoTargetsValues) {
      targets->TargetTypeValue = options.autoTarTargetTypeValue;
      targets->TargetType = options.autoTarTargetType;
    } else {
      targets->TargetTypeValue = QStringLiteral("50");
      targets->TargetType.clear();
    }
    targets->InsertTarget(0, tkEditionUID, edition->EditionUID);

    TSimpleTagClass *simple = tag->InsertSimpleTag(1);
    if (!simple)
      continue;
    if (options.autoSimpleTagValues) {
      simple->Name = options.autoSimTagName;
      simple->LanguageIETF = options.autoSimTagLangIETF;
      simple->DefaultLanguage = options.autoSimTagDefLanguage;
      simple->IsString = options.autoSimTagStrOrBin;
    } else {
      simple->Name.clear();
      simple->LanguageIETF = QStringLiteral("und");
      simple->DefaultLanguage = true;
      simple->IsString = true;
    }
    // The numbering in the text handed to GetName starts at 1, so edition index 0 gets number 1.
    const QString name =
        edition->GetName(QStringLiteral("%1 %2").arg(GetCmpText(Cmp::EditionEntry)).arg(i + 1));
    // A binary value holds hex digits: the name's bytes.
    simple->Value = simple->IsString ? name : QString::fromLatin1(name.toUtf8().toHex());
  }
}

}  // namespace quillon
