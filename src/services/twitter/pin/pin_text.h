#pragma once

#include <QString>

namespace velora::twitter {

/// Seven ASCII digits and nothing else.
bool isPin(const QString& text);

/// The first run of exactly seven digits; empty when there is none. The run may end the text, as it does when the PIN
/// is the last thing on a page.
QString locateAuthPin(const QString& pageText);

}  // namespace velora::twitter
