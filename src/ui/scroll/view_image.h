#pragma once

#include <QImage>

namespace velora::ui {

class ScrollView;
class View;

/// A picture of the view and its subviews, as large as the view. What they leave unpainted is transparent.
QImage createImageWithView(View& view);

/// A picture of the whole content, in sight or not. A table has cells only for its rows in sight.
QImage createImageWithScrollView(ScrollView& view);

}  // namespace velora::ui
