#pragma once

#include <QColor>
#include <QFont>

/// Every colour, font and measure that screens have in common. Lengths are in points.
namespace velora::ui::theme {

// Grounds, from the back to the front.
inline constexpr QColor kBackground{14, 14, 16};
inline constexpr QColor kSurface{30, 30, 34};
/// The upper edge of a surface, where the light falls on it.
inline constexpr QColor kLitSurface{37, 37, 42};
inline constexpr QColor kRaisedSurface{46, 46, 52};
inline constexpr QColor kPressedSurface{66, 66, 74};
inline constexpr QColor kSeparator{54, 54, 60};
/// Laid over whatever an alert or a sheet covers.
inline constexpr QColor kScrim{0, 0, 0, 160};
inline constexpr QColor kClear{0, 0, 0, 0};

inline constexpr QColor kText{255, 255, 255};
inline constexpr QColor kSecondaryText{166, 166, 174};
inline constexpr QColor kDisabledText{106, 106, 114};

/// The navigation bar and other large red areas.
inline constexpr QColor kRed{196, 32, 21};
/// Red text and small marks, for which `kRed` is too dark against the ground.
inline constexpr QColor kAccent{255, 82, 66};
/// The part of a goal that has been run.
inline constexpr QColor kProgress{255, 18, 0};
/// Go, on, and nothing else.
inline constexpr QColor kGreen{122, 224, 46};
inline constexpr QColor kTextOnGreen{12, 26, 2};
/// Where the keys have taken the focus: a white ring with a dark edge, which stands out on every ground of the screens,
/// the red bar and the green button among them.
inline constexpr QColor kFocusRing = kText;
inline constexpr QColor kFocusRingEdge = kBackground;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 480;
inline constexpr int kStatusBarHeight = 20;
inline constexpr int kNavigationBarHeight = 44;
inline constexpr int kTabBarHeight = 49;
/// What an upright screen has left between the navigation bar and the tab bar.
inline constexpr int kContentHeight = kScreenHeight - kStatusBarHeight - kNavigationBarHeight - kTabBarHeight;

inline constexpr int kMargin = 12;
inline constexpr int kCornerRadius = 10;
/// The smallest side that a finger hits reliably.
inline constexpr int kTouchSize = 44;

inline constexpr int kTitleFontSize = 19;
inline constexpr int kBodyFontSize = 17;
inline constexpr int kDetailFontSize = 14;
inline constexpr int kCaptionFontSize = 12;

/// How long a screen, a bar or a sheet takes to slide.
inline constexpr double kTransitionSec = 0.3;

QFont font(double size = kBodyFontSize);
QFont mediumFont(double size = kBodyFontSize);
QFont boldFont(double size = kBodyFontSize);
/// Narrow and heavy, for distances, times and paces read at arm's length.
QFont figureFont(double size);

}  // namespace velora::ui::theme
