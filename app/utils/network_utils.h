#pragma once

#include <QString>

#include <exception>

class NetworkUtils
{
public:
    static QString getNetworkErrorMessage(const QString &errorText);
    static QString getNetworkErrorMessage(const std::exception &error);
};
