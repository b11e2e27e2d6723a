#pragma once

#include <QString>

#include <ostream>

// Failure messages of the dictionary tests show texts as text.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
