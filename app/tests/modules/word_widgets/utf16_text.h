#pragma once

#include <QString>

namespace word_widgets_test {
// A text written as a u"" literal.
inline QString t(const char16_t *s) { return QString::fromUtf16(s); }
} // namespace word_widgets_test
