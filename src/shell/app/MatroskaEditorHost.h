// The Matroska chapter editor as the settings page reaches it: an option the page changes that
// the editor must show at once. The page sees this interface only, never the editor's classes.
#pragma once

namespace quillon {

class TMatroskaEditorHost {
public:
  // Shows or hides the comment fields and columns as the option "useComments" now says.
  virtual void ApplyUseComments() = 0;

protected:
  ~TMatroskaEditorHost() = default;
};

// Stores "useComments" and, once the window's editor exists (it serves this interface to its
// window's kit while it lives), shows or hides its comment fields and columns.
void SetMatroskaUseComments(bool on);

}  // namespace quillon
