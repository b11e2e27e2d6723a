/*
 * Turns a stored exception into text by rethrowing it locally, since an exception_ptr cannot be
 * inspected directly.
 */
#include "error_text.h"

namespace zf {

QString errorText(const std::exception_ptr &error)
{
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
        }
    }
    return QStringLiteral("unknown error");
}

} // namespace zf
