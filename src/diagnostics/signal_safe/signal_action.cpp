/*
 * Tells real handlers from `SIG_DFL` and `SIG_IGN`, and calls them in the form their flags ask
 * for: three arguments with `SA_SIGINFO`, one without.
 */
#include "diagnostics/signal_safe/signal_action.h"

namespace velora::signal_safe {

bool namesAFunction(const struct sigaction& action) {
  return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

void callSignalAction(const struct sigaction& action, int signal, siginfo_t* info, void* context) {
  if (!namesAFunction(action)) {
    return;
  }
  if (action.sa_flags & SA_SIGINFO) {
    action.sa_sigaction(signal, info, context);
  } else {
    action.sa_handler(signal);
  }
}

}  // namespace velora::signal_safe
