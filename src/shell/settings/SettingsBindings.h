// The one table behind the settings page's option controls: each row names a control, the
// sheet that shows it, its kind and caption, and how it reaches the option of the unit that owns
// it (read, store with the conversion and range, apply at once). The same rows build the
// controls, fill them, connect their change handlers and keep dependent controls enabled, so
// no control has a handler of its own. The kit holds its own rows; each feature hands the rows of
// its sheets over through the program's composition (ProgramComposition.h).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "headless/texts/TextNames.h"
#include "shell/app/FileDialogs.h"
#include "shell/texts/CaptionPattern.h"
#include "shell/texts/PageDeclarations.h"

class QWidget;

namespace quillon {

class TFrm_uvo;

// The sheets (and the columns of a sheet) that hold option controls; the page's builder adds each
// one's rows where it builds it.
enum class TSettingsSheet {
  Gui,
  Bars,
  HotkeyComponents,
  ChapterEditors,
  Matroska,
  Ogg,
  Avchd,
  Database,
  DiscCommon,
  DiscFiles,
  DiscMux,
  Bluray,
  Dvd,
  DiscAttachments,
  Tags,
  Menu,
  MultiMkv,
  ExternalTools,
};

enum class TBindKind {
  Check,     // QCheckBox, bool
  TriState,  // three-state QCheckBox, int 0 unchecked, 1 checked, 2 grayed
  Spin,      // QSpinBox, int clamped to min..max
  Text,      // QLineEdit, QString
  TextList,  // editable QComboBox, QString
  Time,      // QLineEdit showing a time, int64 nanoseconds; a text that is no time is not stored
  Choice,    // QComboBox, int code (itemCodes maps item -> code); a text value: the word shown
  Color,     // QPushButton painted in the colour, TColor; a click opens the colour dialog
  Number,    // editable QComboBox of numbers, int; a text that is no whole number >= 0 is not stored
  Font,      // read-only QLineEdit showing a font name in that font; a click opens the font dialog
  Action,    // TSpeedButton; a click runs `set` (no option of its own, `get` is empty)
};

// Names a row that other rows refer to (the boxes that enable them, a box their handler reads):
// one object for each such row, declared beside the rows, so a reference is checked by the
// compiler rather than matched by text.
struct TSettingKey {};

// How a row stores a value (TSettingBinding::set).
using TSettingStore = std::function<void(const QVariant &value, TFrm_uvo &page)>;

struct TSettingBinding {
  TSettingBinding(TSettingsSheet holder, const char *controlName, TBindKind bindKind,
                  std::optional<Cmp> captionText = std::nullopt)
      : sheet(holder), control(controlName), kind(bindKind), caption(captionText) {}

  TSettingsSheet sheet;  // the sheet holding the control
  const char *control;   // objectName of the control
  TBindKind kind;
  std::optional<Cmp> caption;     // translated caption (none: composedCaption, else fixedCaption)
  const char *fixedCaption = "";  // caption that is not translated
  std::optional<Cmp> textHint;    // a text row: what its edit shows while empty
  // A caption with fixed text beside the caption names ("{NameLine} 2").
  std::optional<CaptionPattern> composedCaption;
  std::function<QVariant()> get;
  // Stores (converted, clamped) and applies at once: an option the windows show is program-wide,
  // so it is applied to every main window. `page` is the window whose settings page made the
  // change: a row that reads another control of the page finds it there (BoundControl).
  TSettingStore set;
  int min = 0;
  int max = 0;
  std::vector<Cmp> itemCaptions;               // items of choice / text-list boxes by caption
  std::vector<QString> itemTexts;              // ... or fixed texts
  std::vector<int> itemCodes;                  // choice: code of each item (empty: the item index)
  const TSettingKey *key = nullptr;            // how other rows name this one (none: not named)
  std::vector<const TSettingKey *> enabledBy;  // enabled only while every one of these boxes holds true
  const char *partner = nullptr;               // a radio row: the button that holds false
  const char *partnerCaption = "";
  // Items of a box with fixed text beside the caption names ("{English} (English)"), between
  // itemCaptions and itemTexts; of a box its `follow` fills, its first items.
  std::vector<CaptionPattern> itemPatterns;
  std::function<bool()> enabledIf;  // a further condition for being enabled
  // Runs after the page is filled and after every change: brings the control's own items and
  // the states that follow from the options up to date (called while the filling flag is set).
  std::function<void(QWidget *)> follow;
  std::function<Hlp()> help;     // the help text the control shows (empty: none)
  bool helpAfterChange = false;  // the help depends on the value: shown again after a change
  const char *browse = nullptr;  // a text row: the button beside it that opens a file dialog
  TOpenPurpose browsePurpose{};  // ... with this purpose of the shared open dialog
  // A colour row of a font colour: its sample shows the caption in that colour on this
  // background (a TColor, the colour the text is drawn on). Empty: the sample is the colour.
  std::function<std::uint32_t()> sampleBackground;
  // What screen readers call a control that shows no caption.
  std::optional<TNameText> name;
  // The tip its label shows (empty: none).
  std::function<QString()> labelTip;
};

// Every row, in sheet order: the kit's own and those the features hand over.
const std::vector<TSettingBinding> &SettingBindings();
const TSettingBinding *FindSettingBinding(const QString &control);
const TSettingBinding *FindSettingBinding(const TSettingKey &key);
// The control the settings page of `page` made for the keyed row (the page is built first);
// nullptr when there is none.
QWidget *BoundControl(const TSettingKey &key, TFrm_uvo &page);
// The same on the page that holds `control` (a row's own control, as its `follow` gets it);
// nullptr outside a main window.
QWidget *BoundControl(const TSettingKey &key, const QWidget *control);
// What is wrong with the keys of a table, one text per fault: a row enabled by a key no row
// carries or by a row that is no check box, a key carried by two rows. Empty: all resolve.
QStringList SettingKeyFaults(const std::vector<TSettingBinding> &rows);

// A control the table made for one of its rows (of a radio row: the button that holds true).
struct TBoundControl {
  const TSettingBinding *binding;
  QWidget *control;
};

// The controls the table made, by their rows: the page's builder keeps each sheet's as it adds
// them and hands the whole to the window, where the table's routines reach a row's control.
class TBoundControls {
public:
  void add(const std::vector<TBoundControl> &made);
  // The control made for the row; nullptr when none was made (or no row).
  QWidget *of(const TSettingBinding *row) const;
  // The row a control was made for; nullptr for another control.
  const TSettingBinding *rowOf(const QWidget *control) const;
  const std::vector<TBoundControl> &made() const { return m_made; }

private:
  std::vector<TBoundControl> m_made;
};

// Declares the names its rows give the controls made for them (PageDeclarations.h); called as
// the page hands the controls over.
void DeclareSheet(const TBoundControls &bound);

// Adds the controls of one sheet's rows to the holder's layout (before its stretch), keeps them
// in `kept` and returns them in row order, for the sheet's builder to place or hand over those it
// works itself.
std::vector<TBoundControl> AddBoundControls(QWidget *holder, TSettingsSheet sheet, TBoundControls &kept);
// Connects every bound control of the window's settings page to the shared change handlers.
void WireBoundControls(TFrm_uvo &window);
// Fills every bound control of the window's page from the options (change handlers stay quiet
// meanwhile) and sets the enabled state of dependent controls.
void FillBoundControls(TFrm_uvo &window);
// Sets the captions of the bound controls, their labels and their items again on every window
// whose page is built (after a change of the interface language).
void RecaptionBoundControls();
// Shows the help text of a bound control in the status bar (also with the help option off);
// controls without help show nothing.
void ShowSettingsHelp(QWidget *control);

}  // namespace quillon
