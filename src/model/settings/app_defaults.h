#pragma once

namespace velora::model {

/// Writes the default settings over whatever the user has chosen. The server environment, the voice language and a few
/// records of what has happened stay as they are.
void setAppDefaults();

}  // namespace velora::model
