/*
 * Builds a view with one label inside it, whose height follows from the text at the given width.
 * The edge and the table's style choose the padding, the font and the ground. The caller owns the
 * view, and the view owns the label.
 */
#include "ui/table/section_title.h"

#include "ui/controls/label.h"
#include "ui/table/table_cell.h"

namespace velora::ui {
namespace {

constexpr QMargins kPlainPadding{theme::kMargin, 4, theme::kMargin, 4};
constexpr int kGroupedSide = TableCell::kGroupMargin + theme::kMargin;
constexpr QMargins kGroupedHeaderPadding{kGroupedSide, 12, kGroupedSide, 6};
constexpr QMargins kGroupedFooterPadding{kGroupedSide, 6, kGroupedSide, 8};

}  // namespace

std::unique_ptr<View> makeSectionTitle(const QString& title, SectionEdge edge, bool grouped, int width) {
  const bool header = edge == SectionEdge::Header;
  const QMargins padding = !grouped ? kPlainPadding : header ? kGroupedHeaderPadding : kGroupedFooterPadding;
  auto* label = new Label(title, header ? theme::boldFont(theme::kDetailFontSize) : theme::font(theme::kDetailFontSize),
                          theme::kSecondaryText);
  label->setNumberOfLines(grouped ? 0 : 1);
  const int textWidth = width - padding.left() - padding.right();
  // The height is measured for the width left between the paddings, so the padding has to be
  // chosen first.
  const QRect text(padding.left(), padding.top(), textWidth, label->heightForWidth(textWidth));

  auto view = std::make_unique<View>();
  // Gives back the full `width`, and a height of the text plus the padding: 18 more for a grouped
  // header, 14 for a grouped footer, 8 for a plain title.
  view->setSize(text.marginsAdded(padding).size());
  view->setBackgroundColor(grouped ? theme::kClear : theme::kSurface);
  view->addSubview(label);
  label->setFrame(text);
  // Set last, so that only later changes of the view's size stretch the label, not the setting up.
  label->setAutoresizing(Flexible::Size);
  return view;
}

}  // namespace velora::ui
