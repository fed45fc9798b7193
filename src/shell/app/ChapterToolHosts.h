// The chapter tools whose sheets open beside the chapter editors (Matroska, OGG, AVCHD and the
// converter) as the kit reaches them: the shell shows the sheet; the tool fills it, applies it
// and closes it. Each tool serves the pages of the window it is made for (TFrm_uvo::Hosts) while
// it lives; the commands that open a tool are not connected while none serves.
#pragma once

#include "shell/app/CallHost.h"

#include <QtCore/qnamespace.h>
#include <QString>

class QObject;

namespace quillon {

// What every tool sheet does.
class TChapterToolSheet {
public:
  // Learns the editor the sheet opens for and fills the sheet for it.
  virtual void ShowToolSheet(int editor) = 0;
  virtual void CloseToolSheet() = 0;

protected:
  ~TChapterToolSheet() = default;
};

// The multiple-chapter generator (sheet 1).
class TMultiChaptersTool : public TChapterToolSheet {
public:
  virtual void MakeChapters(bool exit) = 0;
  // A file dropped on the sheet: its duration becomes the movie duration.
  virtual void TakeMovieDurationFrom(const QString &fileName) = 0;

protected:
  ~TMultiChaptersTool() = default;
};

// Chapter naming (sheet 2): showing the sheet also empties the working name list.
class TChapterNamingTool : public TChapterToolSheet {
public:
  virtual void ApplyNames(bool save, bool leave, bool tabManagement, bool silent) = 0;
  // A key pressed in one of the sheet's controls; true when the sheet handled it (it sets `key`
  // to 0 when the control must not process it any further).
  virtual bool NamingKeyDown(QObject *sender, int &key, Qt::KeyboardModifiers shift) = 0;
  // A file dropped on the sheet becomes the name list.
  virtual void LoadNameList(const QString &fileName) = 0;

protected:
  ~TChapterNamingTool() = default;
};

// Time edit (sheet 3).
class TTimeEditTool : public TChapterToolSheet {
public:
  virtual void ApplyMoveCut() = 0;

protected:
  ~TTimeEditTool() = default;
};

// Chapter splitting (sheet 4): showing the sheet makes the panel object on first use.
class TSplitChaptersTool : public TChapterToolSheet {
public:
  virtual void SplitChapters(bool closeAfter) = 0;

protected:
  ~TSplitChaptersTool() = default;
};

}  // namespace quillon
