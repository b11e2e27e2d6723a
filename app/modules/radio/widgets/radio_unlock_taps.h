#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The restriction view's hidden unlock: three taps on its icon, each within 2 s of the one
// before. Lives as long as the view, so it starts at 0 each time the view is shown anew.
class RadioUnlockTaps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    static constexpr qint64 maxGapMs = 2000;
    static constexpr int tapsToUnlock = 3;

    // Counts a tap; emits `unlocked` (and answers true) on the third.
    Q_INVOKABLE bool tap();
    int count() const { return m_count; }

signals:
    void unlocked();

private:
    int m_count = 0;
    std::optional<QDateTime> m_lastTap;
};
