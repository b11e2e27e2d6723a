#pragma once

#include <QUrl>

#include <functional>

// Hands addresses to the system browser. Only http and https addresses are ever launched, and
// "mailto" only where the caller allows it (the help page): links come from backend content and
// settings, and no other scheme (file, custom handlers) may start anything on the machine.
class UrlLauncher
{
public:
    // Asks the desktop to open a URL; answers whether it accepted.
    using Opener = std::function<bool(const QUrl &)>;

    static UrlLauncher &instance();

    bool canLaunch(const QUrl &url, bool allowMailto = false) const;
    // False without asking the desktop when canLaunch is false.
    bool launch(const QUrl &url, bool allowMailto = false) const;

    // Replaces the desktop opener (tests); an empty one restores it.
    void setOpener(Opener opener);

    UrlLauncher();

private:
    Opener m_opener;
};
