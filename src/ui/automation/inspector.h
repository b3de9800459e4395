#pragma once

#include <QList>
#include <QStringList>

namespace velora::ui {

class View;

/// The view itself or its nearest ancestor that answers a tap; null when none does.
View* tappableAround(View* view);

/// The views of which something can be seen: not hidden, faded out, scrolled away or behind an opaque view. They come
/// in reading order, a view before its subviews.
QList<View*> visibleViews(View& root);

/// The views that are shown, though perhaps scrolled away or covered, from the front to the back.
QList<View*> shownViewsFromFront(View& root);

QStringList visibleTexts(View& root);

/// Whether a visible text contains `text`. A line break counts as a space.
bool showsText(View& root, const QString& text);

/// The visible texts and controls, one a line. Those that can be tapped are in brackets.
QStringList describeScreen(View& root);

}  // namespace velora::ui
