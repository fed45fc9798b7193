#include "services/disc/profiles/DiscTitleProfiles.h"

#include "headless/texts/TextCatalogue.h"
#include "model/base/FileUpdateLock.h"
#include "model/base/TextFiles.h"
#include "model/language/LanguageCodes.h"

#include <QFileInfo>

#include <limits>
#include <stdexcept>
#include <vector>

namespace quillon {

using json = nlohmann::ordered_json;

// ---- JSON with repeated keys --------------------------------------------------------------------

void AppendJsonMember(json &object, const std::string &key, json value) {
  // The object's member list is an ordered list of pairs; adding to the list itself (rather
  // than through the map's insert, which keeps the first of equal keys) keeps every member.
  auto &members = static_cast<json::object_t::Container &>(object.get_ref<json::object_t &>());
  members.emplace_back(key, std::move(value));
}

namespace {

// Builds the document from the parser's events; object members are appended as they come.
class RepeatedKeysSax final : public nlohmann::json_sax<json> {
public:
  json Root;
  std::string Error;

  bool null() override { return add(nullptr); }
  bool boolean(bool value) override { return add(value); }
  bool number_integer(number_integer_t value) override { return add(value); }
  bool number_unsigned(number_unsigned_t value) override { return add(value); }
  bool number_float(number_float_t value, const string_t &) override { return add(value); }
  bool string(string_t &value) override { return add(value); }
  bool binary(binary_t &value) override { return add(json::binary(value)); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t &value) override {
    m_key = value;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override {
    Error = error.what();
    return false;
  }

private:
  json *place(json value) {
    if (m_open.empty()) {
      Root = std::move(value);
      return &Root;
    }
    json &parent = *m_open.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    AppendJsonMember(parent, m_key, std::move(value));
    return &static_cast<json::object_t::Container &>(parent.get_ref<json::object_t &>()).back().second;
  }
  bool add(json value) {
    place(std::move(value));
    return true;
  }
  // The container being filled is always the last one opened; its parent does not grow while it
  // is open, so the pointer stays valid.
  bool open(json container) {
    m_open.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    m_open.pop_back();
    return true;
  }

  std::vector<json *> m_open;
  std::string m_key;
};

const char *sectionName(int kind) {
  return kind == dkBluray ? "Bluray" : "DVD";
}

QString textOf(const json &object, const char *key) {
  const auto found = object.find(key);
  if (found == object.end())
    return {};
  if (found->is_string())
    return QString::fromStdString(found->get<std::string>());
  if (found->is_number())
    return QString::fromStdString(found->dump());
  return {};
}

int64_t integerOf(const json &object, const char *key) {
  const auto found = object.find(key);
  if (found == object.end())
    return 0;
  if (found->is_number_integer() || found->is_number_unsigned())
    return found->get<int64_t>();
  if (found->is_boolean())
    return found->get<bool>() ? 1 : 0;
  return 0;
}

bool booleanOf(const json &object, const char *key) {
  const auto found = object.find(key);
  if (found == object.end())
    return false;
  if (found->is_boolean())
    return found->get<bool>();
  return found->is_number() && found->get<double>() != 0;
}

// The file's version: a whole number; anything else (a fraction, a number no integer holds, a
// text) is no version this program knows, and the file is refused with that reason.
int versionOf(const json &version) {
  if (version.is_number_unsigned()) {
    if (version.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max()))
      return int(version.get<uint64_t>());
  } else if (version.is_number_integer()) {
    const int64_t value = version.get<int64_t>();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
      return int(value);
  }
  throw std::runtime_error(GetDlgText(Dlg::DiscTitleProfilesVersionUnknown)
                               .arg(QString::fromStdString(version.dump()))
                               .toStdString());
}

uint8_t byteOf(int64_t value) {
  return static_cast<uint8_t>(value & 0xFF);
}

bool writeDocument(const QString &fileName, const json &document, QString &errorText) {
  // Texts come from QString or from a parse, so "replace" only guards against a stray byte
  // turning into an exception.
  const std::string text = document.dump(2, ' ', false, json::error_handler_t::replace);
  return WriteTextFile(fileName, QByteArray::fromStdString(text), errorText);
}

json trackObject(const TTitleTrack &track) {
  json object = json::object();
  object["Type"] = track.TrackType;
  object["Name"] = track.Name.toStdString();
  object["Language"] = track.Language.toStdString();
  if (track.TrackType == TTitleTrack::ttAudio) {
    object["Delay"] = track.Delay.toStdString();
  } else if (track.TrackType == TTitleTrack::ttSubtitle) {
    object["Default"] = track.DefaultFlag;
    object["Compression"] = track.Compression;
    object["Forced"] = track.Forced;
  }
  return object;
}

// The file's document, with its marker and a version number; throws with the reason otherwise.
json readProfilesFile(const QString &fileName) {
  QString readError;
  const QString text = ReadTextFile(fileName, readError);
  if (!readError.isEmpty())
    throw std::runtime_error(readError.toStdString());
  json document = ParseJsonKeepingRepeatedKeys(text.toStdString());
  if (!document.is_object())
    throw std::runtime_error(GetDlgText(Dlg::FileHoldsNoDiscTitleProfiles).toStdString());
  versionOf(document.at(kDiscTitleProfilesMarker.toStdString()).at("version"));
  return document;
}

TDiscTitleProfiles::TProfileMember profileMember(const TTitleProfile &profile) {
  json tracks = json::object();
  for (int i = 0; i < profile.Tracks.Count(); ++i)
    tracks[std::to_string(i)] = trackObject(*profile.Tracks[i]);
  json value = json::object();
  value["Tracks"] = std::move(tracks);
  return {profile.Name.toStdString(), std::move(value)};
}

// The profile a member of a section holds; what it does not know is left out.
std::unique_ptr<TTitleProfile> profileFrom(const std::string &name, const json &value) {
  auto profile = std::make_unique<TTitleProfile>();
  profile->Name = QString::fromStdString(name);
  if (!value.is_object())
    return profile;
  const auto tracks = value.find("Tracks");
  if (tracks == value.end() || !tracks->is_object())
    return profile;
  for (const json &object : *tracks) {
    if (!object.is_object())
      continue;
    TTitleTrack *track = profile->AddTrack(byteOf(integerOf(object, "Type")), textOf(object, "Name"),
                                           textOf(object, "Language"));
    if (track->TrackType == TTitleTrack::ttAudio) {
      track->Delay = textOf(object, "Delay");
    } else if (track->TrackType == TTitleTrack::ttSubtitle) {
      track->DefaultFlag = byteOf(integerOf(object, "Default"));
      track->Compression = byteOf(integerOf(object, "Compression"));
      track->Forced = booleanOf(object, "Forced");
    }
  }
  return profile;
}

// The members of a section in order, repeated names included, each in the form this program
// writes, so that the store's changes find them whoever wrote the file.
QList<TDiscTitleProfiles::TProfileMember> sectionMembers(const json &section) {
  QList<TDiscTitleProfiles::TProfileMember> members;
  if (section.is_object())
    for (auto member = section.begin(); member != section.end(); ++member)
      members.append(profileMember(*profileFrom(member.key(), member.value())));
  return members;
}

json sectionOf(const QList<TDiscTitleProfiles::TProfileMember> &members) {
  json section = json::object();
  for (const auto &[name, value] : members) AppendJsonMember(section, name, value);
  return section;
}

}  // namespace

json ParseJsonKeepingRepeatedKeys(const std::string &text) {
  RepeatedKeysSax sax;
  if (!json::sax_parse(text, &sax))
    throw std::runtime_error(sax.Error.empty() ? GetDlgText(Dlg::TextIsNoJson).toStdString() : sax.Error);
  return std::move(sax.Root);
}

// ---- Profiles -----------------------------------------------------------------------------------

TTitleTrack *TTitleProfile::AddTrack(uint8_t trackType, const QString &name, const QString &language) {
  auto track = std::make_unique<TTitleTrack>();
  track->TrackType = trackType;
  track->Name = name;
  track->Language = language;
  return Tracks.Add(std::move(track));
}

bool TTitleProfile::Rate(const TTitleProfile *other) {
  if (!other) {
    Mismatch = NotRated;
    return true;
  }
  const int shortCount = std::min(Tracks.Count(), other->Tracks.Count());
  const int longCount = std::max(Tracks.Count(), other->Tracks.Count());
  if (longCount == 0) {
    Mismatch = 100;
    return true;
  }
  int matches = 0;
  for (int i = 0; i < shortCount; ++i)
    if (Tracks[i]->TrackType == other->Tracks[i]->TrackType)
      ++matches;
  Mismatch = static_cast<uint8_t>(100 - matches * 100 / longCount);
  return true;
}

// ---- Store --------------------------------------------------------------------------------------

TDiscTitleProfiles::TDiscTitleProfiles(const QString &folder) {
  QString base = folder;
  if (!base.isEmpty() && !base.endsWith(u'/'))
    base += u'/';
  FileName = base + kDiscTitleProfilesFileName;
  // An older file is rewritten by LoadFile, and another copy starting at the same moment may
  // write a new file: no other copy may save in between.
  const TFileUpdateLock lock(FileName);
  if (QFileInfo::exists(FileName))
    LoadFile();
  else
    CreateDefaultFile();
}

bool TDiscTitleProfiles::CreateDefaultFile() {
  ErrorText.clear();
  try {
    json root = json::object();
    json marker = json::object();
    marker["version"] = kDiscTitleProfilesVersion;
    root[kDiscTitleProfilesMarker.toStdString()] = marker;
    root["Bluray"] = json::object();
    root["DVD"] = json::object();
    if (!writeDocument(FileName, root, ErrorText))
      return false;
    Document = std::make_unique<json>(std::move(root));
    return true;
  } catch (const std::exception &error) {
    ErrorText = QString::fromUtf8(error.what());
    return false;
  }
}

bool TDiscTitleProfiles::LoadFile() {
  ErrorText.clear();
  try {
    Document = std::make_unique<json>(readProfilesFile(FileName));
    json &root = *Document;
    json &marker = root.at(kDiscTitleProfilesMarker.toStdString());
    const int version = versionOf(marker.at("version"));
    if (version != kDiscTitleProfilesVersion) {
      if (version == 0) {
        // Version 0 kept ISO 639-2 codes; tracks now carry BCP 47 tags.
        for (const char *section : {"Bluray", "DVD"}) {
          const auto found = root.find(section);
          if (found == root.end() || !found->is_object())
            continue;
          for (auto &profile : *found) {
            if (!profile.is_object() || profile.empty())
              continue;
            json &tracks = profile.begin().value();
            if (!tracks.is_object())
              continue;
            for (auto &track : tracks) {
              if (!track.is_object())
                continue;
              const auto language = track.find("Language");
              if (language != track.end() && language->is_string())
                *language =
                    ISO639ToBCP47Code(QString::fromStdString(language->get<std::string>())).toStdString();
            }
          }
        }
        marker["version"] = kDiscTitleProfilesVersion;
      }
      writeDocument(FileName, root, ErrorText);
    }
    return true;
  } catch (const std::exception &error) {
    ErrorText = QString::fromUtf8(error.what());
    Document.reset();
    return false;
  }
}

TTitleProfiles *TDiscTitleProfiles::currentList() const {
  return DiscKind == dkBluray ? BlurayProfiles.get() : DVDProfiles.get();
}

bool TDiscTitleProfiles::LoadProfiles(int kind) {
  DiscKind = kind;
  if (!Document) {
    if (ErrorText.isEmpty())
      ErrorText = GetDlgText(Dlg::DiscTitleProfilesNotRead);
    return false;
  }
  std::unique_ptr<TTitleProfiles> &list = kind == dkBluray ? BlurayProfiles : DVDProfiles;
  if (!list)
    list = std::make_unique<TTitleProfiles>();
  else
    list->Clear();
  // Changes not saved before are dropped with the list that showed them.
  currentChanges().Clear();
  const auto section = Document->find(sectionName(kind));
  if (section == Document->end() || !section->is_object())
    return true;  // a file without this kind's section simply has no profiles of it
  for (auto member = section->begin(); member != section->end(); ++member)
    list->Add(profileFrom(member.key(), member.value()));
  return true;
}

int TDiscTitleProfiles::Count() const {
  const TTitleProfiles *list = currentList();
  return list ? list->Count() : 0;
}

TTitleProfile *TDiscTitleProfiles::GetProfile(int index) const {
  const TTitleProfiles *list = currentList();
  return list && list->IsValidIndex(index) ? (*list)[index] : nullptr;
}

void TDiscTitleProfiles::AddProfile(std::unique_ptr<TTitleProfile> profile, bool atTop) {
  std::unique_ptr<TTitleProfiles> &list = DiscKind == dkBluray ? BlurayProfiles : DVDProfiles;
  if (!list)
    list = std::make_unique<TTitleProfiles>();
  currentChanges().Record(InsertEntry(profileMember(*profile), atTop ? 0 : -1));
  if (atTop)
    list->Insert(0, std::move(profile));
  else
    list->Add(std::move(profile));
  Modified = true;
}

void TDiscTitleProfiles::DeleteProfile(int index) {
  TTitleProfiles *list = currentList();
  if (!list || !list->IsValidIndex(index))
    return;
  currentChanges().Record(RemoveEntry(profileMember(*(*list)[index])));
  list->Delete(index);
  Modified = true;
}

void TDiscTitleProfiles::MoveProfile(int fromIndex, int toIndex) {
  TTitleProfiles *list = currentList();
  if (!list || !list->IsValidIndex(fromIndex) || !list->IsValidIndex(toIndex))
    return;
  currentChanges().Record(MoveEntry(profileMember(*(*list)[fromIndex]), qsizetype(toIndex)));
  list->Move(fromIndex, toIndex);
  Modified = true;
}

void TDiscTitleProfiles::RenameProfile(int index, const QString &name) {
  if (TTitleProfile *profile = GetProfile(index)) {
    TProfileMember before = profileMember(*profile);
    profile->Name = name;
    currentChanges().Record(ReplaceEntry(std::move(before), profileMember(*profile)));
    Modified = true;
  }
}

void TDiscTitleProfiles::RateProfiles(const TTitleProfile *reference) {
  if (const TTitleProfiles *list = currentList())
    for (TTitleProfile *profile : *list) profile->Rate(reference);
}

bool TDiscTitleProfiles::SaveProfiles() {
  ErrorText.clear();
  if (!Modified)
    return true;
  if (!Document) {
    ErrorText = GetDlgText(Dlg::DiscTitleProfilesNotReadNotSaved);
    return false;
  }
  try {
    // Another copy of the program may have saved profiles since this one read the file: this
    // copy's changes are made again on the section as the file holds it now. A file that is gone
    // is written anew from this copy's document; one that cannot be used is left as it is.
    const TFileUpdateLock lock(FileName);
    json document = QFileInfo::exists(FileName) ? readProfilesFile(FileName) : *Document;
    const auto section = document.find(sectionName(DiscKind));
    const QList<TProfileMember> stored =
        section != document.end() ? sectionMembers(*section) : QList<TProfileMember>();
    document[sectionName(DiscKind)] = sectionOf(currentChanges().AppliedTo(stored));
    if (!writeDocument(FileName, document, ErrorText))
      return false;
    *Document = std::move(document);
    currentChanges().Clear();
    Modified = false;
    return true;
  } catch (const std::exception &error) {
    ErrorText = QString::fromUtf8(error.what());
    return false;
  }
}

}  // namespace quillon
