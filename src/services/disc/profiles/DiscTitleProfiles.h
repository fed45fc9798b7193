// Disc title profiles: the track layout of a disc title (for each track its kind, name and
// language, the audio delay, the subtitle default, compression and forced flags) stored once and
// applied to further titles of the same series. The store keeps them in "DiscTitleProfiles.dtp"
// (JSON) in the writable home, separately for Blu-ray and DVD, and rates every stored profile
// against the current title.
//
// Profile names are member keys of the file and need not be unique: two profiles of one name
// are written as two members with the same key and read back as two profiles, in order.
#pragma once

#include "model/base/ListChanges.h"
#include "model/base/OwnedList.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace quillon {

inline const QString kDiscTitleProfilesFileName = QStringLiteral("DiscTitleProfiles.dtp");
inline const QString kDiscTitleProfilesMarker = QStringLiteral("Quillon Disc Title Profiles");
inline constexpr int kDiscTitleProfilesVersion = 1;

// Disc kinds: the list and the file section the store works on.
enum TDiscKind : int { dkBluray = 1, dkDVD = 2 };

class TTitleTrack {
public:
  // Track types.
  enum { ttVideo = 0, ttAudio = 1, ttSubtitle = 2 };

  uint8_t TrackType = ttVideo;
  QString Name;
  QString Language;         // BCP 47 tag
  QString Delay;            // audio delay in milliseconds
  uint8_t DefaultFlag = 0;  // subtitles: 0 no, 1 yes, 255 undetermined
  uint8_t Compression = 0;  // subtitles: 0 no, 1 yes, 255 undetermined
  bool Forced = false;      // subtitles
};

class TTitleProfile {
public:
  // Mismatch of a profile that was not rated.
  static constexpr uint8_t NotRated = 111;

  TOwnedList<TTitleTrack> Tracks;
  QString Name;
  // 100 minus the share (in percent) of track positions whose type matches the reference.
  uint8_t Mismatch = NotRated;

  // Appends a track; the caller fills the other fields.
  TTitleTrack *AddTrack(uint8_t trackType, const QString &name, const QString &language);
  TTitleTrack *GetTrack(int index) const { return Tracks.IsValidIndex(index) ? Tracks[index] : nullptr; }
  // Rates this profile against `other` (NotRated without one). Two profiles without tracks
  // have nothing in common: 100.
  bool Rate(const TTitleProfile *other);
};

using TTitleProfiles = TOwnedList<TTitleProfile>;

class TDiscTitleProfiles {
public:
  // Loads folder + "DiscTitleProfiles.dtp", or writes a new empty file when there is none. The
  // caller reads ErrorText afterwards.
  explicit TDiscTitleProfiles(const QString &folder);

  QString ErrorText;  // message of the last failed file operation
  QString FileName;
  int DiscKind = 0;  // TDiscKind of the current list
  bool Modified = false;
  // The parsed file while the store lives; null when it could not be read. Its objects may
  // hold repeated keys (profile names).
  std::unique_ptr<nlohmann::ordered_json> Document;
  std::unique_ptr<TTitleProfiles> BlurayProfiles;
  std::unique_ptr<TTitleProfiles> DVDProfiles;

  bool CreateDefaultFile();
  // Reads the file and brings an older version up to date (rewriting the file).
  bool LoadFile();
  // Makes the list of a kind from the document and makes it the current one. False without a
  // document.
  bool LoadProfiles(int kind);
  // The current list.
  int Count() const;
  TTitleProfile *GetProfile(int index) const;
  void AddProfile(std::unique_ptr<TTitleProfile> profile, bool atTop);
  void DeleteProfile(int index);
  void MoveProfile(int fromIndex, int toIndex);
  void RenameProfile(int index, const QString &name);
  void RateProfiles(const TTitleProfile *reference);
  // Writes the changes of the current list into its section of the file as it is now (another
  // copy of the program may have saved profiles since this one read the file), only when the
  // list was changed. True when nothing had to be written.
  bool SaveProfiles();

  // A profile as its section holds it: the member name and its object.
  using TProfileMember = std::pair<std::string, nlohmann::ordered_json>;

private:
  TTitleProfiles *currentList() const;
  // What the user did to the list of the current kind since it was last saved or loaded.
  TListChanges<TProfileMember> &currentChanges() { return m_changes[DiscKind == dkBluray ? 0 : 1]; }

  TListChanges<TProfileMember> m_changes[2];
};

// Reads JSON text keeping every member of an object, repeated keys included, in file order.
// Throws on a syntax error (the parser's message).
nlohmann::ordered_json ParseJsonKeepingRepeatedKeys(const std::string &text);
// Appends a member to an object even when the key is there already.
void AppendJsonMember(nlohmann::ordered_json &object, const std::string &key, nlohmann::ordered_json value);

}  // namespace quillon
