#pragma once

namespace velora::platform {

/// A module beside the program: its file's base name, and its one entry point, which returns the module's object.
struct Module {
  const char* file;
  const char* entry;
};

/// Loads the module from beside the program and returns its entry point. The tests are built one folder below the
/// programs, so it is looked for there too. A module that is missing or broken ends the program: it is part of the
/// installation, and what it does cannot be done without it.
void* loadModuleEntry(const Module& module);

/// Loads the module and returns the object that its entry point gives.
template <typename Object>
Object* loadModule(const Module& module) {
  return reinterpret_cast<Object* (*)()>(loadModuleEntry(module))();
}

}  // namespace velora::platform
