#include "shell/panels/SegmentLinkPicker.h"

namespace quillon {

namespace {
TSegmentLinkPicker *&registered() {
  static TSegmentLinkPicker *picker = nullptr;
  return picker;
}
}  // namespace

TSegmentLinkPicker *SegmentLinkPicker() {
  return registered();
}

void SetSegmentLinkPicker(TSegmentLinkPicker *picker) {
  registered() = picker;
}

}  // namespace quillon
