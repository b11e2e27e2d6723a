#pragma once

#include <QString>

#include <exception>

namespace zf {

// The text of a caught failure for log lines: what() of a std::exception, "unknown error" for
// anything else (and for an empty pointer).
QString errorText(const std::exception_ptr &error);

} // namespace zf
