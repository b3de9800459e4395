#pragma once

#include <QString>

namespace velora::platform {

/// What becomes of a file that is at the destination already.
enum class CopyMode { KeepExisting = 0, ReplaceExisting = 1 };

/// Merges the folder `source` into `destination`, which is made if need be. It goes on past what cannot be copied, and
/// answers whether everything was. A file that fails to be replaced keeps its old bytes.
bool recursivelyCopyContents(const QString& source, const QString& destination, CopyMode mode);

}  // namespace velora::platform
