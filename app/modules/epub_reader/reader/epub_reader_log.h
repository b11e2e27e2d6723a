#pragma once

#include "utils/log_utils.h"

#include "error_text.h"

#include <QString>

#include <exception>

// The reader's log lines, all under the reader controller's tag.
namespace epub_reader_log {

inline const QString tag = QStringLiteral("EpubReaderViewController");

inline void line(const QString &message) { LogUtils::printLog(tag, message); }
// The text of the exception being handled.
inline QString failureText() { return zf::errorText(std::current_exception()); }
// `what` with the exception being handled, as an error with its stack.
inline void stack(const QString &what) { LogUtils::printErrorStack(what + failureText(), QString(), tag); }

} // namespace epub_reader_log
