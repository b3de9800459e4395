#pragma once

namespace velora::signal_safe {

/// Such as "SIGSEGV" and "SEGV_MAPERR"; null for what has no name.
const char* signalName(int signal);
const char* signalCodeName(int signal, int code);

}  // namespace velora::signal_safe
