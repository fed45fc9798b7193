#include "mkvtools/multimkv/MultiMkvSettingsSection.h"

#include "services/mkvtools/multimkv/MultiMkvSettings.h"
#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

// Keys in reading and writing order.
void ReadMultiMkv(TSettingsReader &r) {
  TMultiMkvSettings &s = MultiMkvSettings();
  const TMultiMkvSettings d;
  s.LngIETF = r.text(QStringLiteral("LngIETF"), d.LngIETF);
  s.MTXChapNameTemplate = r.text(QStringLiteral("MTXChapNameTemplate"), d.MTXChapNameTemplate);
  s.PathMkFile = r.text(QStringLiteral("PathMkFile"), d.PathMkFile);
  s.LoadChapTagsToEditor = r.boolean(QStringLiteral("LoadChapTagsToEditor"), d.LoadChapTagsToEditor);
  s.ManuallySplitMux = r.boolean(QStringLiteral("ManuallySplitMux"), d.ManuallySplitMux);
}

void WriteMultiMkv(TSettingsWriter &w) {
  const TMultiMkvSettings &s = MultiMkvSettings();
  w.text(QStringLiteral("LngIETF"), s.LngIETF);
  w.text(QStringLiteral("MTXChapNameTemplate"), s.MTXChapNameTemplate);
  w.text(QStringLiteral("PathMkFile"), s.PathMkFile);
  w.boolean(QStringLiteral("LoadChapTagsToEditor"), s.LoadChapTagsToEditor);
  w.boolean(QStringLiteral("ManuallySplitMux"), s.ManuallySplitMux);
}

}  // namespace

void RegisterMultiMkvSettings() {
  RegisterSettingsKeys(QStringLiteral("Matroska_MultiMKV"), QStringLiteral("multi-file tool"), ReadMultiMkv,
                       WriteMultiMkv);
}

}  // namespace quillon
