#pragma once

#include <QString>

namespace velora::model {

QString appName();
/// "Release 1".
QString getRepositoryRevisionString();

}  // namespace velora::model
