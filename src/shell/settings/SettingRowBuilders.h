// Small builders for the rows of the settings page's option table (SettingsBindings.h), shared by
// the kit's own rows and the rows each feature hands over: a row bound to a variable of its owner
// and the touches a row may get (range, items, help, key, enabling boxes).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

#include "services/settings/SettingsValues.h"
#include "shell/settings/SettingsBindings.h"

namespace quillon::settingrows {

using B = TBindKind;

// ---- Accessors that bind a row to a variable of its owner

template <class T>
std::function<QVariant()> read(T &value) {
  return [&value] { return QVariant::fromValue(value); };
}
template <class T>
std::function<QVariant()> readAtomic(std::atomic<T> &value) {
  return [&value] { return QVariant::fromValue(value.load()); };
}
inline TSettingStore store(bool &value) {
  return [&value](const QVariant &v, TFrm_uvo &) { value = v.toBool(); };
}
inline TSettingStore store(QString &value) {
  return [&value](const QVariant &v, TFrm_uvo &) { value = v.toString(); };
}
inline TSettingStore store(int &value) {
  return [&value](const QVariant &v, TFrm_uvo &) { value = v.toInt(); };
}
inline TSettingStore store(int64_t &value) {
  return [&value](const QVariant &v, TFrm_uvo &) { value = v.toLongLong(); };
}

// A row for a plain variable of the owner.
template <class T>
TSettingBinding row(TSettingsSheet sheet, const char *control, TBindKind kind, std::optional<Cmp> caption,
                    T &value) {
  TSettingBinding b{sheet, control, kind, caption};
  b.get = read(value);
  b.set = store(value);
  return b;
}

// A check box of an atomic flag.
inline TSettingBinding atomicBool(TSettingsSheet sheet, const char *control, Cmp caption,
                                  std::atomic<bool> &value) {
  TSettingBinding b{sheet, control, B::Check, caption};
  b.get = readAtomic(value);
  b.set = [&value](const QVariant &v, TFrm_uvo &) { value = v.toBool(); };
  return b;
}

// A three-state option: 0 unchecked, 1 checked, 2 grayed.
inline TSettingBinding triState(TSettingsSheet sheet, const char *control, Cmp caption, int &value) {
  TSettingBinding b{sheet, control, B::TriState, caption};
  b.get = read(value);
  b.set = [&value](const QVariant &v, TFrm_uvo &) { value = std::clamp(v.toInt(), 0, 2); };
  return b;
}

// A colour row: stored through the owner's setter so the change is painted at once.
inline TSettingBinding colorRow(TSettingsSheet sheet, const char *control, Cmp caption,
                                std::function<TColor()> get, std::function<void(TColor)> set) {
  TSettingBinding b{sheet, control, B::Color, caption};
  b.get = [get] { return QVariant::fromValue(uint(get())); };
  b.set = [set](const QVariant &v, TFrm_uvo &) { set(TColor(v.toUInt())); };
  return b;
}

// ---- Touches of a row

// The key other rows name this row by.
inline TSettingBinding keyed(TSettingBinding b, const TSettingKey &key) {
  b.key = &key;
  return b;
}
inline TSettingBinding enabledBy(TSettingBinding b, std::initializer_list<const TSettingKey *> boxes) {
  b.enabledBy.assign(boxes);
  return b;
}
inline TSettingBinding withRange(TSettingBinding b, int min, int max) {
  b.min = min;
  b.max = max;
  return b;
}
inline TSettingBinding choice(TSettingBinding b, std::vector<Cmp> captions, std::vector<int> codes) {
  b.itemCaptions = std::move(captions);
  b.itemCodes = std::move(codes);
  return b;
}
inline TSettingBinding fixed(TSettingBinding b, const char *caption) {
  b.fixedCaption = caption;
  return b;
}
// A caption with fixed text beside the caption names, in place of a plain caption.
inline TSettingBinding composed(TSettingBinding b, CaptionPattern caption) {
  b.caption.reset();
  b.composedCaption = caption;
  return b;
}
inline TSettingBinding hinted(TSettingBinding b, Cmp hint) {
  b.textHint = hint;
  return b;
}
inline TSettingBinding withHelp(TSettingBinding b, Hlp help) {
  b.help = [help] { return help; };
  return b;
}
// A help text that depends on the value: shown again after each change.
inline TSettingBinding withHelpBy(TSettingBinding b, std::function<Hlp()> help) {
  b.help = std::move(help);
  b.helpAfterChange = true;
  return b;
}
inline TSettingBinding named(TSettingBinding b, TNameText name) {
  b.name = name;
  return b;
}
inline TSettingBinding items(TSettingBinding b, std::vector<QString> texts) {
  b.itemTexts = std::move(texts);
  return b;
}
inline TSettingBinding browse(TSettingBinding b, const char *button, TOpenPurpose purpose) {
  b.browse = button;
  b.browsePurpose = purpose;
  return b;
}

inline std::vector<QString> numberTexts(std::initializer_list<int> numbers) {
  std::vector<QString> texts;
  for (int n : numbers) texts.push_back(QString::number(n));
  return texts;
}

}  // namespace quillon::settingrows
