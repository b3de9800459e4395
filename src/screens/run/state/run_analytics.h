#pragma once

#include <map>

#include <QString>

#include "ui/shell/orientation.h"

namespace velora::model {
class Challenge;
}

namespace velora::screens {

/// How the stored settings have set the run up, as the numbered properties of its page view. `game` may be null.
std::map<int, QString> runSetupProperties(ui::Orientation orientation, const model::Challenge* game);

}  // namespace velora::screens
