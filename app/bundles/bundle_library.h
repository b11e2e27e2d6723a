#pragma once

#include <QString>

// Opens one of the application's later-loaded libraries (found through the application library's
// run path, like the framework library) and looks up its entry. The library stays loaded for the
// rest of the process: what it made may outlive any caller.
struct BundleEntry
{
    void *symbol = nullptr;
    QString error; // why there is no symbol
};

BundleEntry openBundleEntry(const char *library, const char *entry, const QString &what);
