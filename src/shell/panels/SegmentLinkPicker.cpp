/*
 * Holds the segment link panel as a bare pointer: one function stores it, the other returns it.
 */
#include "shell/panels/SegmentLinkPicker.h"

#include "shell/app/RegisteredHost.h"

namespace quillon {

TSegmentLinkPicker *SegmentLinkPicker() {
  return RegisteredHost<TSegmentLinkPicker>();
}

void SetSegmentLinkPicker(TSegmentLinkPicker *picker) {
  RegisteredHost<TSegmentLinkPicker>() = picker;
}

}  // namespace quillon
