#pragma once

#include <QString>

namespace velora::platform {

/// Where a bundled file or folder such as "images/pause.svg" lies, in the build tree or once installed.
QString resourcePath(const QString& name);

/// The version of the running application.
QString bundleVersion();

}  // namespace velora::platform
