#include "mkvtools/multimkv/MultiMKVSettings.h"

#include "shell/settings/SettingsFrame.h"

namespace quillon {

namespace {

void ReadMultiMKV(TSettingsReader &r) {
  TMultiMKVSettings &s = MultiMKVSettings();
  const TMultiMKVSettings defaults;
  s.LngIETF = r.text(QStringLiteral("LngIETF"), defaults.LngIETF);
  s.MTXChapNameTemplate = r.text(QStringLiteral("MTXChapNameTemplate"), defaults.MTXChapNameTemplate);
  s.PathMkFile = r.text(QStringLiteral("PathMkFile"), defaults.PathMkFile);
  s.LoadChapTagsToEditor = r.boolean(QStringLiteral("LoadChapTagsToEditor"), defaults.LoadChapTagsToEditor);
  s.ManuallySplitMux = r.boolean(QStringLiteral("ManuallySplitMux"), defaults.ManuallySplitMux);
  if (MultiMKVSettingsApplied())
    MultiMKVSettingsApplied()();
}

void WriteMultiMKV(TSettingsWriter &w) {
  const TMultiMKVSettings &s = MultiMKVSettings();
  w.text(QStringLiteral("LngIETF"), s.LngIETF);
  w.text(QStringLiteral("MTXChapNameTemplate"), s.MTXChapNameTemplate);
  w.text(QStringLiteral("PathMkFile"), s.PathMkFile);
  w.boolean(QStringLiteral("LoadChapTagsToEditor"), s.LoadChapTagsToEditor);
  w.boolean(QStringLiteral("ManuallySplitMux"), s.ManuallySplitMux);
}

}  // namespace

TMultiMKVSettings &MultiMKVSettings() {
  static TMultiMKVSettings settings;
  return settings;
}

std::function<void()> &MultiMKVSettingsApplied() {
  static std::function<void()> applied;
  return applied;
}

void RegisterMultiMKVSettings() {
  RegisterSettingsKeys(QStringLiteral("Matroska_MultiMKV"), QStringLiteral("multi-file tool"), ReadMultiMKV,
                       WriteMultiMKV);
}

}  // namespace quillon
