#pragma once

#include <QString>

namespace velora::model {

/// Escapes markup and HTML's "special characters", such as dashes and curly quotes; letters with accents stay.
QString stringByEscapingForHTML(const QString& text);
/// Leaves nothing but ASCII.
QString stringByEscapingForAsciiHTML(const QString& text);

/// Replaces named and numeric references, once. What is not understood stays.
QString stringByUnescapingFromHTML(const QString& text);

/// Replaces only the references to markup and to the apostrophe that the Velora service writes.
QString getRidOfHTMLEntities(const QString& text);

}  // namespace velora::model
