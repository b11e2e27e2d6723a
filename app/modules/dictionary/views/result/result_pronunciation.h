#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>

// Speaks a text of the entry view or of the case-government views: a light haptic tick, then the
// app's speech service; a failure is logged and shown as the toast "播放时出现错误，请稍后重试".
class ResultPronunciation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The entry view: "ru" for a Russian text, else "zh".
    Q_INVOKABLE static void play(const QString &text) { playEntryText(text); }
    // The case-government views (always Russian); `simple` tells which view logs.
    Q_INVOKABLE static void playCaseRelation(const QString &text, bool simple) { playRussian(text, simple); }

    // Silences what play or playCaseRelation started, if anything: the dictionary page is left.
    Q_INVOKABLE static void stopSpeaking();

    static QCoro::Task<void> playEntryText(QString text);
    static QCoro::Task<void> playRussian(QString text, bool simple);

    // Replaces the speech service in tests: (text, language) -> whether it was spoken.
    static inline std::function<QCoro::Task<bool>(QString, QString)> speakOverride;

private:
    static QCoro::Task<bool> speak(QString text, QString language);
};
