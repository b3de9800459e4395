#pragma once

namespace velora::ui {

/// Has screen readers on the desktop's accessibility bus told that a switch can be checked, and not only whether it
/// is. Qt 6.4 passes a control's checked state on but leaves out that it is checkable, so a reader that goes by the
/// state takes a switch for something that cannot be turned. Call it once the application exists; it waits for the
/// bus itself, and does nothing where there is none.
void reportCheckableStates();

}  // namespace velora::ui
