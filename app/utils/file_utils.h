#pragma once

#include <QString>

class FileUtils
{
public:
    // The application's support folder; the application's temporary folder when the support
    // folder cannot be had. Throws std::runtime_error when neither can be made.
    static QString getAppDirectory();
};
