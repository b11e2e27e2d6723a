#include "url_launcher.h"

#include "container.h"

#include <QDesktopServices>

namespace {
bool desktopOpen(const QUrl &url) { return QDesktopServices::openUrl(url); }
} // namespace

UrlLauncher &UrlLauncher::instance() { return zf::Container::instance().service<UrlLauncher>(); }

UrlLauncher::UrlLauncher() : m_opener(desktopOpen) {}

bool UrlLauncher::canLaunch(const QUrl &url, bool allowMailto) const
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return allowMailto && scheme == QLatin1String("mailto") && !url.path().isEmpty();
}

bool UrlLauncher::launch(const QUrl &url, bool allowMailto) const
{
    return canLaunch(url, allowMailto) && m_opener(url);
}

void UrlLauncher::setOpener(Opener opener) { m_opener = opener ? std::move(opener) : Opener(desktopOpen); }
