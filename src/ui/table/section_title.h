#pragma once

#include <memory>

#include "ui/core/view.h"

namespace velora::ui {

enum class SectionEdge { Header, Footer };

/// The standard header or footer of a table's section, at the height that its text needs.
std::unique_ptr<View> makeSectionTitle(const QString& title, SectionEdge edge, bool grouped, int width);

}  // namespace velora::ui
