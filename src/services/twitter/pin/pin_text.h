#pragma once

#include <QString>

namespace velora::twitter {

/// Seven ASCII digits and nothing else.
bool isPin(const QString& text);

/// The first run of exactly seven digits that something other than a digit follows; empty when there is none.
QString locateAuthPin(const QString& pageText);

}  // namespace velora::twitter
