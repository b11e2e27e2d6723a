#pragma once

#include "error_text.h"

#include <QString>

#include <exception>

// The text of the failure being handled, for a log line or a toast; called inside a catch block
// (outside one it answers "unknown error").
inline QString currentErrorText()
{
    return zf::errorText(std::current_exception());
}
