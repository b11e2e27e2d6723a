#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

// One word card of the daily preview: the meaning hidden until tapped (revealing it speaks the
// word), the favourite heart of the word (word type "russian_word") and the look-up. The card
// asks the favourite service once when it starts; an answer that arrives after the card is gone
// changes nothing.
class DailyWordItemState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString wordId READ wordId WRITE setWordId NOTIFY wordChanged)
    Q_PROPERTY(QString word READ word WRITE setWord NOTIFY wordChanged)
    Q_PROPERTY(bool showMeaning READ showMeaning NOTIFY showMeaningChanged)
    Q_PROPERTY(bool isFavorited READ isFavorited NOTIFY isFavoritedChanged)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY isProcessingChanged)

public:
    static inline const QString tag = QStringLiteral("DailyWordItem");
    static inline const QString wordType = QStringLiteral("russian_word");

    explicit DailyWordItemState(QObject *parent = nullptr);
    ~DailyWordItemState() override;

    QString wordId() const { return m_wordId; }
    void setWordId(const QString &wordId);
    QString word() const { return m_word; }
    void setWord(const QString &word);
    bool showMeaning() const { return _showMeaning; }
    bool isFavorited() const { return _isFavorited; }
    bool isProcessing() const { return _isProcessing; }

    // The set-up once the card is built: the favourite status check.
    Q_INVOKABLE void start();
    // A tap on the meaning area: reveals (and speaks) or hides it.
    Q_INVOKABLE void toggleMeaning();
    Q_INVOKABLE void toggleFavorite() { _toggleFavorite(); }
    Q_INVOKABLE void openDictionary();

    QCoro::Task<void> _checkFavoriteStatus();
    QCoro::Task<void> _toggleFavorite();
    QCoro::Task<void> _playPronunciation();

    // Replaces the speech of a revealed word (tests); an empty function restores HybridTtsService's.
    using Speaker = std::function<QCoro::Task<bool>(QString text, QString language)>;
    static void setSpeakerForTesting(Speaker speaker);

signals:
    void wordChanged();
    void showMeaningChanged();
    void isFavoritedChanged();
    void isProcessingChanged();

private:
    void setFavorited(bool favorited);
    void setProcessing(bool processing);

    QString m_wordId;
    QString m_word;
    bool _showMeaning = false;
    bool _isFavorited = false;
    bool _isProcessing = false;
    bool m_started = false;
};
