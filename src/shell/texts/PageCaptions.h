// The captions a page declares for its own controls, beside its typed controls struct: each row
// keyed by a member (ControlOf<&TSheet::Member>), so that a caption for a control the page does
// not have cannot compile. The re-captioning writes the declared rows group by group
// (TextProperties.h).
#pragma once

#include "shell/texts/CaptionPattern.h"
#include "shell/texts/PageDeclarations.h"
#include "shell/texts/TextProperties.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <span>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace quillon {

// One text of a control of a page.
template <class Controls>
struct TCaptionRow {
  QWidget *(*control)(const Controls &);
  TTextProperty property;
  int index;  // item or column number; -1 where the property has none
  CaptionPattern text;
  bool onlyWhenFilled = false;  // written only when the combo box already holds items
};

// The caption of a menu item or action of a page's typed menus struct (ActionOf<&TMenus::Member>,
// MenuCommands.h).
template <class Menus>
struct TActionCaptionRow {
  QAction *(*item)(const Menus &);
  CaptionPattern text;
};

// A declared text of a control or menu item of a built page.
struct TDeclaredCaption {
  std::type_index page;
  QPointer<QObject> control;
  TTextProperty property;
  int index;
  CaptionPattern text;
  bool onlyWhenFilled;
};
inline const QObject *DeclaredObject(const TDeclaredCaption &row) {
  return row.control;
}

// Keeps the captions of one built page in the group `section`, beside those of the same page
// in other windows (DeclaredRows.h).
void DeclareCaptions(std::type_index page, TTextSection section, std::vector<TDeclaredCaption> captions);

template <class Controls>
void DeclareCaptions(const Controls &controls, TTextSection section,
                     std::type_identity_t<std::span<const TCaptionRow<Controls>>> rows) {
  const std::type_index page(typeid(Controls));
  std::vector<TDeclaredCaption> captions;
  captions.reserve(rows.size());
  for (const TCaptionRow<Controls> &row : rows)
    captions.push_back({page, row.control(controls), row.property, row.index, row.text, row.onlyWhenFilled});
  DeclareCaptions(page, section, std::move(captions));
}

template <class Menus>
void DeclareCaptions(const Menus &menus, TTextSection section,
                     std::type_identity_t<std::span<const TActionCaptionRow<Menus>>> rows) {
  const std::type_index page(typeid(Menus));
  std::vector<TDeclaredCaption> captions;
  captions.reserve(rows.size());
  for (const TActionCaptionRow<Menus> &row : rows)
    captions.push_back({page, row.item(menus), TTextProperty::Caption, -1, row.text, false});
  DeclareCaptions(page, section, std::move(captions));
}

// Calls `visit` with each declared caption of the group `section` whose control still exists,
// page by page.
void ForEachDeclaredCaption(
    TTextSection section,
    const std::function<void(QObject *control, const TDeclaredCaption &caption)> &visit);

}  // namespace quillon
