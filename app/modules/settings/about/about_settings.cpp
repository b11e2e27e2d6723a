/*
 * Looks up the about page's settings and checks entries against the developer access code. The
 * gate comes from the container, so its callers share one failure count, pause and accepted flag,
 * which only check changes.
 */
#include "about_settings.h"

#include "clock.h"
#include "container.h"

#include <QCryptographicHash>

AboutSettings &AboutSettings::settings() { return zf::Container::instance().service<AboutSettings>(); }

DeveloperAccessGate &DeveloperAccessGate::instance() { return zf::Container::instance().service<DeveloperAccessGate>(); }

bool DeveloperAccessGate::constantTimeEquals(const QString &a, const QString &b)
{
    // Digests of equal length, so neither the length nor the first differing character shows.
    const QByteArray x = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray y = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    unsigned char diff = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

bool DeveloperAccessGate::isPaused() const { return zf::Clock::instance().nowMs() < m_pausedUntilMs; }

DeveloperAccessGate::Result DeveloperAccessGate::check(const QString &entered)
{
    // Comes before the comparison, so an entry made during a pause, even the right one, neither
    // counts as a failure nor lengthens the pause.
    if (isPaused())
        return Result::paused;
    if (!accessCode.isEmpty() && constantTimeEquals(entered, accessCode)) {
        m_failures = 0;
        m_accepted = true;
        return Result::accepted;
    }
    ++m_failures;
    // The count grows until an entry is accepted; a pause running out does not reset it. The first
    // two wrong entries pause for 1000 ms each, the third and later ones for 30000 ms.
    const auto pause = m_failures >= failuresBeforeLongPause ? longPause : shortPause;
    m_pausedUntilMs = zf::Clock::instance().nowMs() + pause.count();
    return Result::refused;
}

QString DeveloperAccessGate::configuredAccessCode() { return QStringLiteral(ZORKAMO_DEVELOPER_ACCESS_CODE); }
