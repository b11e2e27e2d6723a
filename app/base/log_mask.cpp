#include "log_mask.h"

#include "base/api/json_input.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kMask = QStringLiteral("***");

unsigned unit(char c) { return static_cast<unsigned char>(c); }
unsigned unit(QChar c) { return c.unicode(); }

// Member names are compared without regard to case; the words are ASCII letters. A user's
// contact details (the feedback form's "contactInfo") are personal data and stay out of the log.
// One pass over the text: only a position whose letter starts one of the words is compared further
// (every header name and every logged body goes through here).
template<typename View>
bool sensitive(View name)
{
    static constexpr std::string_view token = "token", secret = "secret", password = "password",
                                      contact = "contactinfo";
    const auto size = static_cast<qsizetype>(name.size());
    const auto matchesAt = [&name, size](qsizetype at, std::string_view word) {
        const auto length = static_cast<qsizetype>(word.size());
        if (at + length > size)
            return false;
        for (qsizetype k = 1; k < length; ++k)
            if ((unit(name[at + k]) | 0x20u) != static_cast<unsigned>(word[k]))
                return false;
        return true;
    };
    for (qsizetype at = 0; at < size; ++at) {
        switch (unit(name[at]) | 0x20u) {
        case 't':
            if (matchesAt(at, token))
                return true;
            break;
        case 's':
            if (matchesAt(at, secret))
                return true;
            break;
        case 'p':
            if (matchesAt(at, password))
                return true;
            break;
        case 'c':
            if (matchesAt(at, contact))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

bool maskAt(Json &json, int depth)
{
    if (depth > JsonInput::maxDepth)
        return false;
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (sensitive(std::string_view(it.key())))
                it.value() = kMask.toStdString();
            else if (!maskAt(it.value(), depth + 1))
                return false;
        }
    } else if (json.is_array()) {
        for (auto &element : json)
            if (!maskAt(element, depth + 1))
                return false;
    }
    return true;
}

// Scanning raw text that may not be JSON. Every helper answers an index in `text`, at most its size.
qsizetype stringEnd(QStringView text, qsizetype quote)
{
    for (qsizetype i = quote + 1; i < text.size(); ++i) {
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == u'"')
            return i + 1;
    }
    return text.size();
}

qsizetype skipSpace(QStringView text, qsizetype at)
{
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\n' || text[at] == u'\r'))
        ++at;
    return at;
}

qsizetype valueEnd(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return text.size();
    const QChar first = text[at];
    if (first == u'"')
        return stringEnd(text, at);
    if (first == u'{' || first == u'[') {
        int depth = 0;
        for (qsizetype i = at; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'"')
                i = stringEnd(text, i) - 1;
            else if (c == u'{' || c == u'[')
                ++depth;
            else if ((c == u'}' || c == u']') && --depth == 0)
                return i + 1;
        }
        return text.size();
    }
    qsizetype i = at;
    while (i < text.size() && text[i] != u',' && text[i] != u'}' && text[i] != u']' && !text[i].isSpace())
        ++i;
    return i;
}

// A member name between its quotes, with \uXXXX and one-character escapes resolved so that an
// escaped letter cannot hide a secret's name.
QString decodedName(QStringView raw)
{
    QString name;
    name.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\' || i + 1 >= raw.size()) {
            name += raw[i];
            continue;
        }
        ++i;
        bool ok = false;
        if (raw[i] == u'u' && i + 4 < raw.size()) {
            const ushort unit = raw.sliced(i + 1, 4).toUShort(&ok, 16);
            if (ok) {
                name += QChar(unit);
                i += 4;
            }
        }
        if (!ok)
            name += raw[i];
    }
    return name;
}

} // namespace

bool LogMask::isSensitiveName(const QString &name) { return sensitive(QStringView(name)); }

bool LogMask::mayHoldSecret(QStringView text) { return sensitive(text) || text.contains(QLatin1String("\\u")); }

bool LogMask::maskJson(Json &json) { return maskAt(json, 0); }

QString LogMask::wholeBodyMasked(qsizetype length)
{
    return QStringLiteral("*** (%1 characters, too deeply nested to mask)").arg(length);
}

QString LogMask::capped(const QString &text, qsizetype maxChars)
{
    if (maxChars < 0 || text.size() <= maxChars)
        return text;
    qsizetype cut = maxChars;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("…[cut: %1 characters in all]").arg(text.size());
}

QString LogMask::maskedText(const QString &jsonText)
{
    const std::string text = jsonText.toStdString();
    if (JsonInput::nestingDepth(text) > JsonInput::maxDepth)
        return wholeBodyMasked(jsonText.size());
    if (!mayHoldSecret(jsonText))
        return jsonText;
    std::optional<Json> json = JsonInput::parse(text);
    if (!json)
        return maskByPattern(jsonText);
    return maskedText(*json);
}

QString LogMask::maskedText(const Json &json, const QString &text)
{
    if (!text.isEmpty() && !mayHoldSecret(text))
        return text;
    Json copy = json;
    if (!maskJson(copy))
        return wholeBodyMasked(text.size());
    return QString::fromStdString(copy.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString LogMask::maskByPattern(const QString &text)
{
    const QStringView view(text);
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < view.size()) {
        if (view[i] != u'"') {
            ++i;
            continue;
        }
        const qsizetype end = stringEnd(view, i);
        const qsizetype colon = skipSpace(view, end);
        if (colon < view.size() && view[colon] == u':' && sensitive(QStringView(decodedName(view.sliced(i + 1, end - i - 2))))) {
            const qsizetype value = skipSpace(view, colon + 1);
            out += view.sliced(copied, value - copied);
            out += u'"' + kMask + u'"';
            i = copied = valueEnd(view, value);
        } else {
            i = end;
        }
    }
    out += view.sliced(copied);
    return out;
}

QString LogMask::maskedUrl(const QUrl &url)
{
    if (!url.hasQuery())
        return url.toString();
    QUrlQuery query(url);
    bool masked = false;
    QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    for (auto &[name, value] : items) {
        if (sensitive(QStringView(QUrl::fromPercentEncoding(name.toUtf8())))) {
            value = kMask;
            masked = true;
        }
    }
    if (!masked)
        return url.toString();
    query.setQueryItems(items);
    QUrl copy = url;
    copy.setQuery(query);
    return copy.toString();
}
