#pragma once

#include "modules/follow_reading/models/follow_reading_band.h"
#include "modules/follow_reading/models/follow_reading_result.h"

#include "clock.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

// The state and steps of the word follow-reading card: engine readiness, one recording at a
// time with its clock, the evaluation and its score, which is saved with the word. The card
// (WordFollowReadingWidget.qml) shows these properties and calls startRecording/stopRecording.
//
// Two rules beyond the plain flow: a card that goes away while it records stops the recording,
// and every event that arrives for it afterwards is dropped; and when no score has arrived
// `scoreTimeout` after the recording was stopped, the evaluation ends with an error result.
class WordFollowReadingState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QString refText READ refText WRITE setRefText NOTIFY inputsChanged)
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY inputsChanged)
    // The embedding view may switch the card off; the study setting is followed on its own
    // (on when no settings are registered).
    Q_PROPERTY(bool followReadingEnabled READ followReadingEnabled WRITE setFollowReadingEnabled NOTIFY inputsChanged)
    // The card is shown: a Russian text with at least one Cyrillic letter and the setting on.
    Q_PROPERTY(bool shown READ shown NOTIFY inputsChanged)

    Q_PROPERTY(bool isRecording READ isRecording NOTIFY stateChanged)
    Q_PROPERTY(bool isEvaluating READ isEvaluating NOTIFY stateChanged)
    Q_PROPERTY(bool isEngineReady READ isEngineReady NOTIFY stateChanged)
    Q_PROPERTY(int recordingSeconds READ recordingSeconds NOTIFY durationChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationChanged)
    // "开始跟读" before any result, "重新跟读" after one (an error result too).
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY resultChanged)

    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY resultChanged)
    // "评测失败: " and the error text ("未知错误" without one).
    Q_PROPERTY(QString errorText READ errorText NOTIFY resultChanged)
    // The overall score without its fraction, "0" without a score.
    Q_PROPERTY(QString overallText READ overallText NOTIFY resultChanged)
    Q_PROPERTY(QString bandLabel READ bandLabel NOTIFY resultChanged)
    Q_PROPERTY(QColor bandColor READ bandColor NOTIFY resultChanged)
    Q_PROPERTY(bool hasPronunciation READ hasPronunciation NOTIFY resultChanged)
    // The pronunciation score over 100, kept within 0 to 1 for the bar.
    Q_PROPERTY(double pronunciationFraction READ pronunciationFraction NOTIFY resultChanged)
    Q_PROPERTY(QString pronunciationText READ pronunciationText NOTIFY resultChanged)

public:
    static constexpr auto tickInterval = std::chrono::seconds(1);
    // How long a stopped recording may wait for its score.
    static constexpr auto scoreTimeout = std::chrono::seconds(15);
    static inline const QString timeoutMessage = QStringLiteral("评测超时，未收到评分结果");

    explicit WordFollowReadingState(QObject *parent = nullptr);
    ~WordFollowReadingState() override;

    void classBegin() override {}
    // The card is complete: the engine check starts (not awaited).
    void componentComplete() override;

    QString refText() const { return m_refText; }
    void setRefText(const QString &text);
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    bool followReadingEnabled() const { return m_followReadingEnabled; }
    void setFollowReadingEnabled(bool enabled);
    bool shown() const;

    bool isRecording() const { return m_isRecording; }
    bool isEvaluating() const { return m_isEvaluating; }
    bool isEngineReady() const { return m_isEngineReady; }
    int recordingSeconds() const { return int(m_recordingDuration.count()); }
    QString durationText() const { return _formatDuration(m_recordingDuration); }
    QString startLabel() const;
    const std::optional<FollowReadingResult> &evaluationResult() const { return m_evaluationResult; }

    bool hasResult() const { return m_evaluationResult.has_value(); }
    bool hasError() const { return m_evaluationResult && m_evaluationResult->hasError; }
    QString errorText() const;
    QString overallText() const;
    QString bandLabel() const { return band().label; }
    QColor bandColor() const { return band().color; }
    bool hasPronunciation() const;
    double pronunciationFraction() const;
    QString pronunciationText() const;

    // The card's buttons; the steps run without being awaited.
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();

    QCoro::Task<void> _initSDK();
    QCoro::Task<void> _startRecording();
    QCoro::Task<void> _stopRecording();
    // The plugin's score text (JSON) of the last recording.
    QCoro::Task<void> _handleRecordResult(QString resultText);

    // True when `text` is not empty and holds a letter of а-я, ё, А-Я or Ё.
    static bool _isValidRussianWord(const QString &text);
    // "MM:SS": whole minutes and the remaining seconds, two digits each at least.
    static QString _formatDuration(std::chrono::seconds duration);
    // "word.eval.ru" for one word, "sent.eval.ru" for two or more (split at runs of white space).
    static QString coreTypeFor(const QString &refText);

signals:
    void inputsChanged();
    void stateChanged();
    void durationChanged();
    void resultChanged();

private:
    FollowReadingBand band() const;
    void setRecording(bool recording);
    void setEvaluating(bool evaluating);
    void setEngineReady(bool ready);
    void setDuration(std::chrono::seconds duration);
    void setResult(std::optional<FollowReadingResult> result);
    void cancelTicker();
    void cancelScoreTimeout();
    void onScoreTimeout(quint64 recording);
    void readStudySetting();
    void resetForNewText();

    QString m_refText;
    QString m_language;
    bool m_followReadingEnabled = true;
    bool m_studySettingOn = true;

    bool m_isRecording = false;
    std::chrono::seconds m_recordingDuration{0};
    std::optional<FollowReadingResult> m_evaluationResult;
    bool m_isEvaluating = false;
    bool m_isEngineReady = false;
    // A start waits for the speech to stop, a stop for the plugin: meanwhile a repeated tap waits.
    bool m_starting = false;
    bool m_stopping = false;
    zf::TimerHandle m_recordingTimer;
    zf::TimerHandle m_scoreTimer;
    int m_ticks = 0;
    // The text of the last recording, which its score is saved with.
    QString m_recordingText;
    // Counts this card's recordings; a score or time-out of an earlier one is not this one's.
    quint64 m_recording = 0;
};
