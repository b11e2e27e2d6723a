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
