#pragma once

#include "base/model/base_model.h"

#include <QString>

class QUrl;

// Hides secrets and personal data in what goes to the log: every member or query parameter whose
// name contains "token", "secret", "password", "contactInfo", "email" or names an invitation,
// registration or verification code (any case, at any depth) reads "***"; in what a request sends,
// so does a member or parameter named "code". Free text has its e-mail addresses and labelled codes
// masked.
class LogMask
{
public:
    static bool isSensitiveName(const QString &name);
    // isSensitiveName, or the bare "code" of a request.
    static bool isRequestSecretName(const QString &name);
    // A request's JSON body with its secrets masked, "code" members included.
    static QString maskedRequestText(const Json &json);
    // Text of a log record: e-mail addresses, and the value after a code's label ("邀请码: …",
    // "inviteCode=…"), read "***".
    static QString maskedFreeText(const QString &text);
    // Masks in place. Answers false when the value nests deeper than a reply may (then part of it
    // is left unmasked and the caller must not log it).
    static bool maskJson(Json &json);
    // The JSON text with its secrets masked. A text that does not parse is masked by pattern; one
    // that nests too deeply to be read is replaced as a whole.
    static QString maskedText(const QString &jsonText);
    // The same for a value already parsed from `text`.
    static QString maskedText(const Json &json, const QString &text = QString());
    // Whether `text` may hold a secret: it names one of the words, or has \u escapes that could
    // spell one. A text that does not has nothing to mask and is logged as it is.
    static bool mayHoldSecret(QStringView text);
    // Text that is not JSON (or not quite): the value after every `"<secret name>":` up to its end
    // (a string, number, literal, object or array) becomes "***".
    static QString maskByPattern(const QString &text);
    // The address as logged, with the values of secret query parameters ("code" included) masked.
    static QString maskedUrl(const QUrl &url);
    // What stands in the log for a body that cannot be masked member by member.
    static QString wholeBodyMasked(qsizetype length);
    // The text as a log record quotes it: at most `maxChars` characters (never half of a
    // surrogate pair), then a marker naming the whole length. A negative bound keeps it whole.
    static QString capped(const QString &text, qsizetype maxChars);
};
