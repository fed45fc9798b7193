// Another user of this machine for tests of files that user's programs change: a user of its own,
// and a scope in which this program sees other users' processes as a user without privileges
// does (their arguments, not their descriptors or files).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

namespace quillon::test {

// The user "quillon-recorder", made once; nothing, and in `why` the reason, where users cannot be
// made.
std::optional<std::pair<uid_t, gid_t>> otherUser(std::string &why);

struct OtherUsersUnseen {
  OtherUsersUnseen();
  ~OtherUsersUnseen();
};

}  // namespace quillon::test
