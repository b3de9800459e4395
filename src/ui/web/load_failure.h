#pragma once

#include "ui/web/web_view.h"

namespace velora::ui {

// The engine's codes for a load that failed, where this program gives them a meaning of its own.
inline constexpr int kFailedLoad = -2;
inline constexpr int kAbortedLoad = -3;
inline constexpr int kInvalidUrl = -300;
inline constexpr int kEmptyErrorPage = -379;

/// The failure with this code of the engine's, with its reason. It lies beside the view rather than in the engine's
/// module, which nothing but the program can load, so that its reasons can be tried without starting the engine.
WebError loadFailure(int code, const QString& description);

}  // namespace velora::ui
