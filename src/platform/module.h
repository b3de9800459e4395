#pragma once

namespace velora::platform {

/// Loads the module whose file's base name is `name` from beside the program, and returns its entry point `entry`.
/// The tests are built one folder below the programs, so it is looked for there too. A module that is missing or
/// broken ends the program: it is part of the installation, and what it does cannot be done without it.
void* loadModuleEntry(const char* name, const char* entry);

/// The same, cast to the entry point's type.
template <typename Entry>
Entry* loadModule(const char* name, const char* entry) {
  return reinterpret_cast<Entry*>(loadModuleEntry(name, entry));
}

}  // namespace velora::platform
