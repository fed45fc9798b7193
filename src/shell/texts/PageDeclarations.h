// What a page declares about its own controls, each row keyed by a member of the page's typed
// controls struct (PageControls.h), so that a row for a control the page does not have cannot
// compile: the names on the accessibility bus of its buttons that show no caption. A page
// declares its rows when its sheet is built; the kit's passes iterate the declared pages and know
// no page by name.
#pragma once

#include "headless/texts/TextCatalogue.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <span>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

namespace quillon {

// The catalogue text that names a control: a caption, a help text or a message.
using TNameText = std::variant<Cmp, Hlp, Dlg>;

// The text in the current language.
QString CurrentText(const TNameText &text);

template <class>
struct TMemberOwner;
template <class Owner, class Member>
struct TMemberOwner<Member Owner::*> {
  using type = Owner;
};

// The control a member of a controls struct holds, as a function a row can carry; the struct a
// row reads may be one that has the member's struct as a base (a sheet made of panels).
template <auto Member, class Controls = typename TMemberOwner<decltype(Member)>::type>
QWidget *ControlOf(const Controls &controls) {
  return (controls.*Member).get();
}

// A control of a page, named by its member (ControlOf<&TSheet::Member>), and the text naming it.
template <class Controls>
struct TAccessibleNameRow {
  QWidget *(*control)(const Controls &);
  TNameText name;
};

// A declared control of a built page with its name.
struct TDeclaredName {
  QPointer<QWidget> control;
  TNameText name;
};
inline const QObject *DeclaredObject(const TDeclaredName &row) {
  return row.control;
}

// Keeps the names of one built page, beside those of the same page in other windows
// (DeclaredRows.h).
void DeclareAccessibleNames(std::type_index page, std::vector<TDeclaredName> names);

template <class Controls>
void DeclareAccessibleNames(const Controls &controls,
                            std::type_identity_t<std::span<const TAccessibleNameRow<Controls>>> rows) {
  std::vector<TDeclaredName> names;
  names.reserve(rows.size());
  for (const TAccessibleNameRow<Controls> &row : rows) names.push_back({row.control(controls), row.name});
  DeclareAccessibleNames(std::type_index(typeid(Controls)), std::move(names));
}

// A sheet just built, with what its page declares about it registered: the page's DeclareSheet
// for the sheet's type, beside the sheet's struct.
template <class Sheet>
Sheet Declared(Sheet sheet) {
  DeclareSheet(sheet);
  return sheet;
}

// Calls `visit` with each declared control that still exists and its name, page by page.
void ForEachDeclaredName(const std::function<void(QWidget *control, const TNameText &name)> &visit);

}  // namespace quillon
