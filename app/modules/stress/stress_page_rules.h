#pragma once

#include "stress_controller.h"
#include "stress_palette.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the stress page's views ask of C++ besides the controller: the colours the theme does not
// give (the error red, the tags' tones) and the rules of the history chips and speak buttons.
class StressPageRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor multiStressTag READ multiStressTag CONSTANT)
    Q_PROPERTY(QColor confidenceTag READ confidenceTag CONSTANT)
    Q_PROPERTY(QColor neutralTag READ neutralTag CONSTANT)

public:
    using QObject::QObject;

    static QColor error() { return stress_palette::color(QStringLiteral("error")); }
    static QColor multiStressTag() { return stress_palette::color(QStringLiteral("multiStressTag")); }
    static QColor confidenceTag() { return stress_palette::color(QStringLiteral("confidenceTag")); }
    static QColor neutralTag() { return stress_palette::color(QStringLiteral("neutralTag")); }

    Q_INVOKABLE static QString historyChipText(const QString &entry) { return StressController::historyChipText(entry); }
    Q_INVOKABLE static bool playsWord(bool playing, const QString &playingText, const QString &stressedWord)
    {
        return StressController::playsWord(playing, playingText, stressedWord);
    }
};
