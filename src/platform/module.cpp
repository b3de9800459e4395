#include "platform/module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "platform/log.h"
#include "platform/text.h"

namespace velora::platform {

void* loadModuleEntry(const char* name, const char* entry) {
  const QDir programs(QCoreApplication::applicationDirPath());
  const QString file = QString::fromLatin1(name);
  QStringList errors;
  for (const QString& candidate : {programs.filePath(file), programs.filePath(u"../"_s + file)}) {
    // A module may leave our own symbols to the program, so a missing one should fail here rather than at a first call.
    QLibrary module(candidate);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.load()) {
      errors << module.errorString();
      continue;
    }
    if (QFunctionPointer found = module.resolve(entry)) {
      return reinterpret_cast<void*>(found);
    }
    errors << module.errorString();
  }
  failAssertion(__FILE__, __LINE__, u"the module "_s + file + u" cannot be loaded: "_s + errors.join(u"; "_s));
}

}  // namespace velora::platform
