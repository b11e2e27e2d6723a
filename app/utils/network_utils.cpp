#include "network_utils.h"

QString NetworkUtils::getNetworkErrorMessage(const QString &text)
{
    if (text.contains(QStringLiteral("SocketException"))) {
        if (text.contains(QStringLiteral("Connection failed")))
            return QStringLiteral("网络或者服务器连接失败，请检查网络设置或稍后重试");
        if (text.contains(QStringLiteral("Operation not permitted")))
            return QStringLiteral("网络权限不足，请检查应用权限设置");
        return QStringLiteral("网络连接异常，请稍后重试");
    }
    if (text.contains(QStringLiteral("TimeoutException")))
        return QStringLiteral("请求超时，请检查网络速度");
    if (text.contains(QStringLiteral("HandshakeException")))
        return QStringLiteral("SSL连接失败，请检查网络安全设置");
    if (text.contains(QStringLiteral("HttpException")))
        return QStringLiteral("HTTP请求失败，请稍后重试");
    return QStringLiteral("网络错误，请检查网络连接");
}

QString NetworkUtils::getNetworkErrorMessage(const std::exception &error)
{
    return getNetworkErrorMessage(QString::fromUtf8(error.what()));
}
