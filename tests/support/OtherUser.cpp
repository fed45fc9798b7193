/*
 * Provides an unprivileged account for tests started as root, and a scope that switches off this
 * program's view of other users' descriptors.
 */
#include "support/OtherUser.h"

#include "model/mkvtoolnix/ProcessTable.h"
#include "support/TestSupport.h"

#include <pwd.h>
#include <unistd.h>

namespace quillon::test {

std::optional<std::pair<uid_t, gid_t>> otherUser(std::string &why) {
  if (::geteuid() != 0) {
    why = "only the administrator can make a user of its own for the recorder";
    return std::nullopt;
  }
  const char name[] = "quillon-recorder";
  if (!::getpwnam(name))
    runProgram(QStringLiteral("useradd"),
               {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--shell"),
                QStringLiteral("/usr/sbin/nologin"), QString::fromLatin1(name)});
  // This second lookup, not useradd's exit code, decides whether there is a user.
  const passwd *user = ::getpwnam(name);
  if (!user) {
    why = "useradd could not make a user";
    return std::nullopt;
  }
  return std::pair(user->pw_uid, user->pw_gid);
}

OtherUsersUnseen::OtherUsersUnseen() {
  SeeOtherUsersDescriptors(false);
}
// Sets the view to true whatever it was before, so an inner scope would end an outer one's effect.
OtherUsersUnseen::~OtherUsersUnseen() {
  SeeOtherUsersDescriptors(true);
}

}  // namespace quillon::test
