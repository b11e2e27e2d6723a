#include "log_mask.h"

#include "base/api/json_input.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kMask = QStringLiteral("***");

unsigned unit(char c) { return static_cast<unsigned char>(c); }
unsigned unit(QChar c) { return c.unicode(); }

// Member names are compared without regard to case; the words are ASCII letters. A user's
// contact details (the feedback form's "contactInfo", every e-mail address) and the codes that
// admit to an account (invitation, registration and verification codes) are personal data and stay
// out of the log. One pass over the text: only a position whose letter starts one of the words is
// compared further (every header name and every logged body goes through here).
template<typename View>
bool sensitive(View name)
{
    static constexpr std::string_view token = "token", secret = "secret", password = "password",
                                      contact = "contactinfo", email = "email", invite = "invitecode",
                                      invitation = "invitationcode", registration = "registrationcode",
                                      verification = "verificationcode", verify = "verifycode";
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
        case 'e':
            if (matchesAt(at, email))
                return true;
            break;
        case 'i':
            if (matchesAt(at, invite) || matchesAt(at, invitation))
                return true;
            break;
        case 'r':
            if (matchesAt(at, registration))
                return true;
            break;
        case 'v':
            if (matchesAt(at, verification) || matchesAt(at, verify))
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// In what a request sends, a member or parameter named just "code" is the code mailed to the user
// (registration, a new address, a new password). In a reply it is the envelope's status.
bool requestSecret(QStringView name)
{
    return sensitive(name) || name.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0;
}

bool requestSecret(std::string_view name)
{
    return sensitive(name) || (name.size() == 4 && (unit(name[0]) | 0x20u) == 'c' && (unit(name[1]) | 0x20u) == 'o'
                               && (unit(name[2]) | 0x20u) == 'd' && (unit(name[3]) | 0x20u) == 'e');
}

bool maskAt(Json &json, int depth, bool request)
{
    if (depth > JsonInput::maxDepth)
        return false;
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string_view key(it.key());
            if (request ? requestSecret(key) : sensitive(key))
                it.value() = kMask.toStdString();
            else if (!maskAt(it.value(), depth + 1, request))
                return false;
        }
    } else if (json.is_array()) {
        for (auto &element : json)
            if (!maskAt(element, depth + 1, request))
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

bool LogMask::isRequestSecretName(const QString &name) { return requestSecret(QStringView(name)); }

bool LogMask::maskJson(Json &json) { return maskAt(json, 0, false); }

QString LogMask::maskedRequestText(const Json &json)
{
    Json copy = json;
    if (!maskAt(copy, 0, true))
        return wholeBodyMasked(0);
    return QString::fromStdString(copy.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString LogMask::maskedFreeText(const QString &text)
{
    // Cheap tests first: nearly every record holds neither an "@" nor a code's label. The
    // expressions are the thread's own: the log writer's thread masks what it renders, and one
    // outlives the other at exit.
    thread_local const QRegularExpression address(QStringLiteral(R"([A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(?:\.[A-Za-z0-9\-]+)*\.[A-Za-z]{2,})"));
    thread_local const QRegularExpression labelled(
        QStringLiteral(R"(((?:(?:邀请码|注册码|验证码)(?:\p{Han}{1,6}\s*[:：=]|\s*[:：=]?)|(?:invite_?code|invitation_?code|registration_?code|verification_?code|verify_?code)\s*[:：=]?)\s*)(?!\*\*\*)[A-Za-z0-9_\-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const bool hasAddress = text.contains(u'@');
    const bool hasLabel = text.contains(u'码') || text.contains(QLatin1String("code"), Qt::CaseInsensitive);
    if (!hasAddress && !hasLabel)
        return text;
    QString out = text;
    if (hasAddress)
        out.replace(address, kMask);
    if (hasLabel)
        out.replace(labelled, QStringLiteral("\\1") + kMask);
    return out;
}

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
        if (requestSecret(QStringView(QUrl::fromPercentEncoding(name.toUtf8())))) {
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
