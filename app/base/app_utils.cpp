#include "app_utils.h"

#include "base/api/api.h"

#include <QCryptographicHash>

QString AppUtils::buildSignatureHash(const QString &text)
{
    if (Api::settings().package.buildSignature.isEmpty() || text.isEmpty())
        return {};
    const QByteArray digest = QCryptographicHash::hash((Api::settings().package.buildSignature + text).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex());
}

QString AppUtils::appendHost(const QString &path)
{
    return path.startsWith(QStringLiteral("http")) ? path : Api::settings().baseUrl + path;
}

QString AppUtils::bareTranscription(const QString &transcription)
{
    const QString text = transcription.trimmed();
    if (text.size() >= 2
        && ((text.front() == u'[' && text.back() == u']') || (text.front() == u'/' && text.back() == u'/')))
        return text.mid(1, text.size() - 2).trimmed();
    return text;
}
