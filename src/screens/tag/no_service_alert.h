#pragma once

namespace velora::screens {

/// With no service set for the games, says so and how to set one, and answers true: a request could not succeed, and
/// an alert that blamed the connection or offered to try again would send the user the wrong way.
bool sayIfNoGameService();

}  // namespace velora::screens
