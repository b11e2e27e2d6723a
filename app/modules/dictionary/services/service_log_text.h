#pragma once

#include "error_text.h"

#include <QString>

#include <exception>
#include <optional>

// Texts the dictionary's services put into their log lines.
namespace dictionary_log {

inline QString statusText(const std::optional<int> &status)
{
    return status ? QString::number(*status) : QStringLiteral("null");
}

// The text of the failure being handled, of any kind (inside a catch block only).
inline QString caughtError() { return zf::errorText(std::current_exception()); }

} // namespace dictionary_log
