#pragma once

namespace velora::platform {

/// A module of the program: its file's base name, and its one entry point, which returns the module's object.
struct Module {
  const char* file;
  const char* entry;
};

/// Loads the module and returns its entry point. In the build it lies beside the programs, and the tests are built one
/// folder below them; installed, it lies in lib/velora beside the program's bin/. A module that is missing or broken
/// ends the program: it is part of the installation, and what it does cannot be done without it.
void* loadModuleEntry(const Module& module);

/// Loads the module and returns the object that its entry point gives.
template <typename Object>
Object* loadModule(const Module& module) {
  return reinterpret_cast<Object* (*)()>(loadModuleEntry(module))();
}

}  // namespace velora::platform
