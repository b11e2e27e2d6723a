#pragma once

#include <QString>

#include <exception>
#include <optional>

// Texts the dictionary's services put into their log lines.
namespace dictionary_log {

inline QString statusText(const std::optional<int> &status)
{
    return status ? QString::number(*status) : QStringLiteral("null");
}

inline QString errorOf(const std::exception &error) { return QString::fromUtf8(error.what()); }

} // namespace dictionary_log
