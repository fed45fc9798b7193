// The re-captioning after a language switch: every language-dependent text of the main window,
// the auxiliary panels window and the shortcut capture window is set again from the catalogues,
// from the captions the pages declare (PageCaptions.h) and by the page objects for the texts
// that follow their state (Recaptioned.h). Pages and panels whose captions also carry counts or
// states (the disc lists, the disc pages) set those again themselves whenever they are shown,
// which is always after a switch: the language is chosen on the settings page.
#pragma once

#include "headless/texts/TextNames.h"
#include "shell/texts/TextProperties.h"
#include "shell/window/WindowSheet.h"

#include <QString>

#include <initializer_list>

class QComboBox;
class QObject;

namespace quillon {

class TFrm_uvo;

// Sets every text of every window again in the current language, each window's caption and
// menus for its own active editor. Does nothing before the main window exists.
void RecaptionMainWindow();

// Sets the texts of the settings page again (once it is built on its first showing, in the
// language chosen meanwhile). Nothing while the page is not built.
void RecaptionSettingsPage();
// The same for a page of `window` built on its first showing, `page`: the rows of the groups
// `shared` that name its controls beside other pages' ones (taken for its controls only), the
// rows of its own group `section` with the captions its page objects set after them, and the
// names of its image buttons. Nothing while the page is not built.
void RecaptionBuiltPage(const TFrm_uvo *window, TWindowSheet page, std::initializer_list<TTextSection> shared,
                        TTextSection section);
// The same for a part of a page built on its own showing (ProgramComposition's DeferredParts):
// the rows of the groups `sections` taken for the part's controls only, so that captions the
// page's other tools set after the page's recaption stay, and the names of its image buttons.
void RecaptionBuiltPart(const TFrm_uvo *window, TWindowSheet part,
                        std::initializer_list<TTextSection> sections);
// Makes RecaptionMainWindow the routine a language switch calls.
void InstallRecaptionHandler();

// The named component of any window of the program (main window first), nullptr for none.
QObject *FindInterfaceComponent(const QString &name);

// Writes one text into a component; false when the component cannot hold that property or the
// item or column does not exist. A row written only into filled lists counts as written when
// the list is empty.
bool SetInterfaceText(QObject *component, TTextProperty property, int index, const QString &text,
                      bool onlyWhenFilled = false);
// The text the component shows for that property (empty when it has none).
QString InterfaceTextOf(QObject *component, TTextProperty property, int index);

// Sets a text composed from the catalogues on a control made at run time, or on one no page
// declares a caption for, and keeps its pattern there, so that every language switch composes it
// again. The pattern is written as declared captions are ("{FilePath}:" is the caption FilePath and a colon;
// anything outside braces stays as it is). A text the control gets later must come through here too.
void SetCatalogueText(QObject *component, TTextProperty property, const QString &pattern);

// Ends what SetCatalogueText began: the control keeps the text it is given from now on.
void ForgetCatalogueText(QObject *component, TTextProperty property);

// Writes the captions the built pages declared in one group.
void ApplyInterfaceTexts(TTextSection section);

// Sets the items of a combo box that its page fills, in the order given: only those it already
// holds (none while it is empty).
void SetFilledItems(QComboBox *combo, std::initializer_list<Cmp> captions);

}  // namespace quillon
