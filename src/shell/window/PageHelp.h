// The status-bar help a page declares for its controls, each row keyed by a member of the page's
// typed controls struct (ControlOf<&TSheet::Member>), as its captions are: a help row for a
// control the page does not have cannot compile. The kit binds the control of every declared row
// and shows the row's text when the pointer enters the control or it takes the focus; no page
// looks at the control it is handed.
#pragma once

#include "headless/texts/TextCatalogue.h"
#include "shell/texts/PageDeclarations.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <span>
#include <type_traits>
#include <variant>

namespace quillon {

// The help of one control: a catalogue text, or a text the page composes from its state when it
// is shown (an empty one shows nothing).
template <class Page>
using THelpText = std::variant<TNameText, QString (*)(const Page &)>;

// One control of a page with its help; a `forced` text shows even with help in the status bar
// switched off.
template <class Controls, class Page>
struct THelpRow {
  QWidget *(*control)(const Controls &);
  THelpText<Page> text;
  bool forced = false;
};

// How the status bar is cleared when the pointer or the focus leaves a control.
enum class THelpLeave {
  KeepResult,      // a kept result stays once (ClearStatusOnLeave)
  Clear,           // cleared every time
  DropKeptResult,  // as KeepResult, but entering drops a result kept before: only one kept while
                   // on the control stays
  Stay,            // the help stays on the status bar
};

// Binds `control` so that `text` is called and what it gives shown, with `forced`, on entering
// it; a labelled edit's label is bound with it.
void BindDeclaredHelp(QWidget *control, std::function<QString()> text, bool forced, THelpLeave leave);

// The help rows of a page whose controls `controls` holds; `page` composes the texts that follow
// its state, and nothing shows once it is gone.
template <class Controls, class Page>
void DeclareStatusHelp(const Controls &controls, const Page &page,
                       std::type_identity_t<std::span<const THelpRow<Controls, Page>>> rows,
                       THelpLeave leave = THelpLeave::KeepResult) {
  static_assert(std::is_base_of_v<QObject, Page>, "the page composing help texts is a QObject");
  for (const THelpRow<Controls, Page> &row : rows) {
    std::function<QString()> text;
    if (const auto *catalogue = std::get_if<TNameText>(&row.text))
      text = [catalogue = *catalogue] { return CurrentText(catalogue); };
    else
      text = [guard = QPointer<const QObject>(&page), &page, compose = std::get<1>(row.text)] {
        return guard ? compose(page) : QString();
      };
    BindDeclaredHelp(row.control(controls), std::move(text), row.forced, leave);
  }
}

}  // namespace quillon
