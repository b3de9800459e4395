/*
 * Turns signal numbers and their codes into the names of their macros by searching small constant
 * tables. `signalName` has one table, while `signalCodeName` first picks the table for the signal,
 * because codes overlap between signals. The names are string literals, so callers may keep the
 * pointers and nothing is allocated.
 */
#include "diagnostics/signal_safe/signal_names.h"

#include <csignal>

namespace velora::signal_safe {
namespace {

struct Named {
  int number;
  const char* name;
};

// By the macros, since the numbers differ from one system to the next.
#define NAMED(macro) (Named{macro, #macro})

// The argument is turned into text before it is expanded, so `NAMED(SIGSEGV)` pairs the number 11
// with the text "SIGSEGV".
constexpr std::array kSignals = {NAMED(SIGHUP),  NAMED(SIGINT),   NAMED(SIGQUIT), NAMED(SIGILL),  NAMED(SIGTRAP),
                                 NAMED(SIGABRT), NAMED(SIGFPE),   NAMED(SIGKILL), NAMED(SIGBUS),  NAMED(SIGSEGV),
                                 NAMED(SIGSYS),  NAMED(SIGPIPE),  NAMED(SIGALRM), NAMED(SIGTERM), NAMED(SIGURG),
                                 NAMED(SIGSTOP), NAMED(SIGTSTP),  NAMED(SIGCONT), NAMED(SIGCHLD), NAMED(SIGTTIN),
                                 NAMED(SIGTTOU), NAMED(SIGIO),    NAMED(SIGXCPU), NAMED(SIGXFSZ), NAMED(SIGVTALRM),
                                 NAMED(SIGPROF), NAMED(SIGWINCH), NAMED(SIGUSR1), NAMED(SIGUSR2)};
// Code 0 is also `SI_USER` on Linux, so a SIGILL sent by `kill` gets this first name.
constexpr std::array kIllCodes = {Named{0, "ILL_NOOP"}, NAMED(ILL_ILLOPC), NAMED(ILL_ILLTRP),
                                  NAMED(ILL_PRVOPC),    NAMED(ILL_ILLOPN), NAMED(ILL_ILLADR),
                                  NAMED(ILL_PRVREG),    NAMED(ILL_COPROC), NAMED(ILL_BADSTK)};
constexpr std::array kFpeCodes = {Named{0, "FPE_NOOP"}, NAMED(FPE_FLTDIV), NAMED(FPE_FLTOVF),
                                  NAMED(FPE_FLTUND),    NAMED(FPE_FLTRES), NAMED(FPE_FLTINV),
                                  NAMED(FPE_FLTSUB),    NAMED(FPE_INTDIV), NAMED(FPE_INTOVF)};
constexpr std::array kSegvCodes = {Named{0, "SEGV_NOOP"}, NAMED(SEGV_MAPERR), NAMED(SEGV_ACCERR)};
constexpr std::array kBusCodes = {Named{0, "BUS_NOOP"}, NAMED(BUS_ADRALN), NAMED(BUS_ADRERR), NAMED(BUS_OBJERR)};
// No entry for 0 here: a SIGTRAP with that code has no code name.
constexpr std::array kTrapCodes = {NAMED(TRAP_BRKPT), NAMED(TRAP_TRACE)};

#undef NAMED

const char* nameIn(std::span<const Named> table, int number) {
  const auto found = std::ranges::find(table, number, &Named::number);
  return found == table.end() ? nullptr : found->name;
}

}  // namespace

const char* signalName(int signal) {
  return nameIn(kSignals, signal);
}

const char* signalCodeName(int signal, int code) {
  // Code 1 is `ILL_ILLOPC`, `FPE_INTDIV`, `SEGV_MAPERR` or `BUS_ADRALN`, depending on the signal.
  switch (signal) {
    case SIGILL:
      return nameIn(kIllCodes, code);
    case SIGFPE:
      return nameIn(kFpeCodes, code);
    case SIGSEGV:
      return nameIn(kSegvCodes, code);
    case SIGBUS:
      return nameIn(kBusCodes, code);
    case SIGTRAP:
      return nameIn(kTrapCodes, code);
    default:
      return nullptr;
  }
}

}  // namespace velora::signal_safe
