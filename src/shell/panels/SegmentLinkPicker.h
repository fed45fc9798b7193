// The segment-linking panel of the auxiliary window as the Matroska chapter editor reaches it:
// the editor asks for a chapter of another Matroska file to link a chapter to. The editor sees
// this interface only, and the panel knows nothing of the editor. The panel's window serves it to
// the main window it belongs to (TFrm_uvo::Hosts) while it lives.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace quillon {

// What the panel hands back: the picked chapter's times (empty start: nothing picked), a
// message, the file's segment UID and its duration text.
struct TSegmentLinkPick {
  QString StartText;
  QString EndText;
  QString Message;
  QString SegmentUID;
  QString DurationText;
};

// One question to the panel.
struct TSegmentLinkRequest {
  QString FileName{};     // the file whose chapters are listed
  bool ShowOnly = false;  // show the list the panel holds instead of reading a file
  int64_t Duration = 0;   // the file's duration, nanoseconds
  QString SegmentUID{};   // the segment UID the asker entered for the file before asking
  // The asker's button that opens the list again: enabled while a file's chapters were listed
  // (none: no button).
  QWidget *Reopen = nullptr;
};

class TSegmentLinkPicker {
public:
  // Lists the chapters of the request's file (or shows the list held) and returns the user's
  // pick.
  virtual TSegmentLinkPick PickSegmentLink(const TSegmentLinkRequest &request) = 0;
  // The segment UID and duration of the file whose list the panel holds; nothing while it holds
  // none.
  virtual std::optional<TSegmentLinkPick> HeldSegmentLink() const = 0;

protected:
  ~TSegmentLinkPicker() = default;
};

}  // namespace quillon
