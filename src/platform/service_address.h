#pragma once

#include <QString>

namespace velora::platform {

/// Where the outside service `name` is, without a closing slash. With `--service` that is the one address given
/// there, followed by "/" and `name`; otherwise the user default "serviceAddress." + `name`; otherwise `fallback`;
/// otherwise a name under .invalid, which never resolves.
QString serviceAddress(const QString& name, const QString& fallback = {});

/// Whether the address is one of those under .invalid that stand for a service nobody has set.
bool isUnsetServiceAddress(const QString& address);

/// What to tell a user who asked for a service that nobody has set: the connection is not at fault.
QString unsetServiceAdvice();

}  // namespace velora::platform
