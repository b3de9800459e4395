#pragma once

#include "ui/core/image.h"

namespace velora::beta_testing {

/// Writes those of the built-in images that the library's folder lacks.
void setupLookAndFeel();

/// Downloads the manifest at `url` into the library's folder, where nothing reads it yet.
void getLatestLookAndFeel(const QString& url);

/// On a display of scale 2, that of the sharper variant. Without an extension, the name is taken as it is.
QString imagePath(const QString& name, const QString& extension = {});
ui::Image builtInImage(const QString& name, const QString& extension);

}  // namespace velora::beta_testing
