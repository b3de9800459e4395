#include "platform/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "platform/log.h"
#include "platform/text.h"

namespace velora::platform {

void* loadModuleEntry(const Module& module) {
  const QDir programs(QCoreApplication::applicationDirPath());
  const QString file = QString::fromLatin1(module.file);
  QStringList errors;
  for (const QString& candidate :
       {programs.filePath(file), programs.filePath(u"../"_s + file), programs.filePath(u"../lib/velora/"_s + file)}) {
    // A module may leave our own symbols to the program, so a missing one should fail here rather than at a first call.
    QLibrary library(candidate);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
      errors << library.errorString();
      continue;
    }
    if (QFunctionPointer found = library.resolve(module.entry)) {
      return reinterpret_cast<void*>(found);
    }
    errors << library.errorString();
  }
  failAssertion(__FILE__, __LINE__, u"the module "_s + file + u" cannot be loaded: "_s + errors.join(u"; "_s));
}

}  // namespace velora::platform
