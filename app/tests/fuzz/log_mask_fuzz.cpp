// Log masking of whatever a reply or an address holds. Besides crashes, a finding is a masked
// JSON text that is no longer JSON, or a secret member that kept its value.
#include "base/api/json_input.h"
#include "base/log_mask.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Every member named like a secret reads "***", at any depth.
bool secretsMasked(const Json &json, int depth = 0)
{
    if (depth > JsonInput::maxDepth)
        return true;
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (LogMask::isSensitiveName(QString::fromStdString(it.key())) && it.value() != "***")
                return false;
            if (!secretsMasked(it.value(), depth + 1))
                return false;
        }
    } else if (json.is_array()) {
        for (const Json &element : json)
            if (!secretsMasked(element, depth + 1))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString masked = LogMask::maskedText(text);
    if (JsonInput::parse(text.toStdString())) {
        const std::optional<Json> again = JsonInput::parse(masked.toStdString());
        if (!again || !secretsMasked(*again))
            std::abort();
    }
    (void)LogMask::maskByPattern(text);
    (void)LogMask::maskedUrl(QUrl(text));
    return 0;
}
