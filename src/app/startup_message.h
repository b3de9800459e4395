#pragma once

#include <QString>

namespace velora::app {

/// Tells the user why the program cannot start: on standard error and, when there is a display, in a window of its own
/// until the user closes it, since a start from the desktop's menu or from a link has nowhere to print. Needs the Qt
/// application, and none of the program's services. Answers the program's exit status, 2.
int refuseStart(const QString& message);

/// The message with the name of each option in it, such as --data-dir, kept whole on its line: the lines of a text may
/// break after any hyphen, and "--data-" above "dir" names no option. It reads the same, and a reader hears the same.
QString withOptionsKeptWhole(const QString& message);

/// Whether windows can be seen: not offscreen, nor on a platform that draws nothing.
bool hasDisplay();

}  // namespace velora::app
