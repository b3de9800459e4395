/*
 * Uses `shouldChange` itself: a replacement that is just a newline ends the editing and is
 * refused, and others go to `shouldChangeText`, or pass if it is unset.
 */
#include "screens/common/widgets/placeholder_text_view.h"

namespace velora::screens {

PlaceholderTextView::PlaceholderTextView(const QString& placeholderText) {
  setPlaceholder(placeholderText);
  shouldChange = [this](const ui::TextChange& change) {
    if (change.replacement == u"\n") {
      endEditing();
      return false;
    }
    return !shouldChangeText || shouldChangeText(change);
  };
}

}  // namespace velora::screens
