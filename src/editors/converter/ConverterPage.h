// The chapter converter page: one loaded chapter list converted at another frame rate into one
// of eleven chapter text formats, previewed in a grid whose names (and CUE track performers) can
// be edited, and saved under the default name or a chosen one. With direct save every list
// that arrives is converted and saved at once. The page object lives for the program's life and
// holds one current source at a time (the editions of a Matroska source as loaded lists).
#pragma once

#include "editors/converter/ConverterSheets.h"
#include "services/editors/converter/ConverterCore.h"
#include "shell/app/AppCore.h"
#include "shell/app/EditorRoles.h"
#include "shell/tabs/TabChanges.h"
#include "shell/texts/Recaptioned.h"
#include "shell/window/ChapterEditorsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

#include <memory>
#include <optional>

namespace quillon {

class TConverterGridModel;
class TFrm_uvo;
class TLabeledEdit;
class TPanel;
class TSpeedButton;

class TConverter : public QObject,
                   public TConverterCore,
                   public TRecaptioned,
                   public TSavingEditor,
                   public TChapterListTarget,
                   public TChapterListConverter,
                   public TEditorPage {
  Q_OBJECT
public:
  // Finds its components in the main window and connects its routines; reads the window's
  // `options`.
  TConverter(TFrm_uvo *window, const TWindowOptions &options);
  ~TConverter() override;

  // The captions that follow its state, set again on a language switch.
  TTextSection RecaptionedSection() const override { return TTextSection::Converter; }
  void RecaptionStates() override;

  bool Filling = false;          // the page writes its own controls; change handlers do nothing
  bool SettingsApplied = false;  // the stored settings are on the page

  // Puts the stored settings (section ChapEdit_Converter) on the page, the first time only.
  void ApplySettings();
  // A list from the import (or a panel). The page holds it from now on, together with the
  // caller. Returns the direct-save error text (also put into the list's error text).
  QString AddSimpleChaps(std::shared_ptr<TSimpleChaps> list, bool firstOfSeveral, bool selectFirst);
  // Rewrites the grid: anew, or with `keepRows` only the time column.
  void FillGrid(bool keepRows);

  // ---- Change handlers of the controls
  void DirectSaveChange();
  void OutFormatChange();
  void InFPSChange();
  void OutFPSChange();
  void IgnoreFirstChapChange();
  void XMLEditionsChange();
  void XMLStartChange();
  void OutFolderChange();
  void SelectOutFolder();
  void OutFolderUseAlwaysChange();
  void CueAudioChange();
  void SelectCueAudio();
  void CueAlbumTitleChange();
  void CuePerformerChange();
  void CueGenreChange();
  void CueDateChange();
  void SetPerformerForAll();
  void TextFavoritesOpen(QObject *button);
  void CuePregapChange();
  void CuePregapTimeChange();
  void GridResize();

  // ---- Chapter naming (the naming page's editor side); range 1 all, 3 from the selected
  // row, 5 `count` from the selected row.
  void NameChapters(const QString &firstName, bool numbering, QStringList &names, int count, bool keepName,
                    bool stopWhenListEmpty, int range, bool nameFirst, int minDigits);

  // ---- Saving and reloading
  void Save();
  void SaveAs();
  // Whether the last Save or Save As wrote the file: false after a failure, a declined
  // replacement, a cancelled dialog or nothing to write.
  bool LastSaveWrote() const { return m_lastSaveWrote; }
  void ReloadFile() override;

  // ---- Keys and help
  bool HandleHotKey(QObject *sender, int &key, Qt::KeyboardModifiers shift);

  // The preview grid (for the window's layout and tests).
  QTableView *Grid() const;
  TConverterGridModel *GridModel() const { return m_model.get(); }

private:
  void SetGlyphs(TFrm_uvo *window);
  void WireControls();
  // ---- The saving role the kit calls; the converter has no quiet variant.
  void SaveFile(bool flag) override;
  void SaveFileAs(bool flag) override;
  QString LastFolder() override;
  // ---- The list-target and converter roles the import and the naming page call.
  bool LoadChapterList(std::shared_ptr<TSimpleChaps> list, bool append) override;
  bool ApplyChapterNaming(const TChapNamingValues &values, QStringList &names) override;
  bool ConvertedListHasNames() override;
  void AddEditionList(std::shared_ptr<TSimpleChaps> list, bool firstOfSeveral, bool selectLast) override;
  bool SavesDirectly() override;
  int OutputFormatCode() override;
  // ---- The page: the grid fits itself when the page is shown again.
  void ActivatePage() override { GridResize(); }
  bool HandlePageKey(QObject *sender, int &key, Qt::KeyboardModifiers shift) override {
    return HandleHotKey(sender, key, shift);
  }
  bool PageButtonEnabled(const TSpeedButton *) override { return true; }

  void RegisterRoles(bool fill);
  void FillFormatCombo();
  // Reads a rate box: false for a text that is no usable rate or gives a time past the largest
  // one, which gives the conversion back the rate from before the edit, colours the box and says
  // why (and nothing is saved while the box shows it).
  bool TakeRate(QComboBox *box, FrameRate &rate, QString &rateText);
  // A box showing a refused text shows the rate in use again (Enter, or the box left).
  void ShowRateInUse(int which);
  // The box's edit ends: a refused text gives way to the rate in use.
  void LeaveRate(int which);
  bool eventFilter(QObject *watched, QEvent *event) override;
  void ConvertAndRefresh(bool rebuild);
  void ShowFilePath(const QString &fileName);
  void ShowEditionPanel(bool editions, bool startEnd);
  void SaveTo(const QString &fileName);
  // A save that wrote its file (no `errorText`) was the page's own: the tabs that had read the
  // file follow it, and ask before they save over it.
  void noteWritten(const QString &errorText) const;
  // Copies the page's options into the settings section's values.
  void StoreSettings();

  TFrm_uvo *m_window;
  const TWindowOptions &m_options;
  // The window's editors, where it registers its roles and page.
  const std::shared_ptr<TEditorTable> m_editors;
  std::unique_ptr<TConverterGridModel> m_model;
  const TChapterEditorsPage m_page;
  const TConverterPreviewSheet m_preview;
  const TConverterOptionsSheet m_ui;
  // The grid, until the window frees it (the grid shows the page's model).
  QPointer<QTableView> m_gridAlive;
  // The rates of the source (0) and target (1) boxes before the edit going on in them began, and
  // why the text each shows is refused (empty while it is taken).
  struct TRateBeforeEdit {
    FrameRate rate = 0;
    QString text;
  };
  std::optional<TRateBeforeEdit> m_rateBeforeEdit[2];
  QString m_rateRefusal[2];
  // The file a save is about to write and its state just before.
  std::pair<QString, TFileStamp> m_replacing;
  bool m_lastSaveWrote = false;  // see LastSaveWrote
};

}  // namespace quillon
