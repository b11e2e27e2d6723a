#include "json_input.h"

namespace JsonInput {

int nestingDepth(std::string_view text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit)
                    return deepest;
            }
            break;
        case ']':
        case '}':
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

std::optional<Json> parse(std::string_view text)
{
    // The scan sees every bracket the parser would open, so a text it passes cannot nest deeper.
    if (nestingDepth(text) > maxDepth)
        return std::nullopt;
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

QJsonDocument parseDocument(const QByteArray &text, QJsonParseError *error)
{
    if (nestingDepth(std::string_view(text.constData(), text.size())) > maxDepth) {
        if (error) {
            error->error = QJsonParseError::DeepNesting;
            error->offset = 0;
        }
        return QJsonDocument();
    }
    return QJsonDocument::fromJson(text, error);
}

QVariant toVariant(const Json &json)
{
    // Through the text, so numbers, nulls and key order come out as Qt's own reader makes them.
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).toVariant();
}

} // namespace JsonInput
