#pragma once

#include <QList>

class QAccessibleInterface;

namespace velora::ui {

/// Has screen readers on the desktop's accessibility bus told that a switch can be checked, and not only whether it
/// is. Qt 6.4 passes a control's checked state on but leaves out that it is checkable, so a reader that goes by the
/// state takes a switch for something that cannot be turned. Call it once the application exists; it waits for the
/// bus itself, and does nothing where there is none.
void reportCheckableStates();

/// The states that a screen reader is told of a checkable node: all that the bridge would tell, and that it can be
/// checked.
QList<unsigned> checkableBusStates(QAccessibleInterface& node);

}  // namespace velora::ui
