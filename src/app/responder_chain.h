#pragma once

class QObject;

namespace velora::app {

/// For use from a debugger: writes to standard error the view, and each one that its unanswered events pass on to.
void logResponderChain(const QObject& responder);

}  // namespace velora::app
