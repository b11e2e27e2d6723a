#pragma once

#include "clock.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class FavoriteWordService;

// The state of the heart beside a word: whether the word (word type "russian_word") is one of the
// user's favourites, and the toggle. The status comes from the service's cache when it has a
// fresh answer; otherwise it is asked for once the heart has stood for 800 ms, so hearts built
// and dropped while a list scrolls send nothing. A heart reused for another word starts empty
// and drops any answer that still arrives for the previous word. Once started, the heart follows
// every change of its word's state that the favourites service makes. A Russian word favourited
// under another record (a look-up's, of type "dictionary_cache") fills the heart too, and taking
// the heart away removes those records as well.
class FavoriteWordButtonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString wordId READ wordId WRITE setWordId NOTIFY wordIdChanged)
    Q_PROPERTY(QString word MEMBER m_word NOTIFY wordChanged)
    Q_PROPERTY(QString source MEMBER m_source NOTIFY sourceChanged)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY isFavoriteChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

public:
    static inline const QString wordType = QStringLiteral("russian_word");
    static constexpr std::chrono::milliseconds debounce{800};

    explicit FavoriteWordButtonState(QObject *parent = nullptr);
    ~FavoriteWordButtonState() override;

    QString wordId() const { return m_wordId; }
    // Another word once started: the heart empties and the new word's status is checked.
    void setWordId(const QString &wordId);
    bool isFavorite() const { return m_isFavorite; }
    bool isLoading() const { return m_isLoading; }

    // The first status check (the view calls it once it is built).
    Q_INVOKABLE void start();
    // The tap on the heart.
    Q_INVOKABLE void toggleFavorite() { _toggleFavorite(); }

    void _checkFavoriteStatusWithDebounce();
    QCoro::Task<void> _checkFavoriteStatus();
    QCoro::Task<void> _toggleFavorite();
    QCoro::Task<void> _favoriteWord();
    QCoro::Task<bool> _unfavoriteWord();

signals:
    void wordIdChanged();
    void wordChanged();
    void sourceChanged();
    void isFavoriteChanged();
    void isLoadingChanged();

private:
    void setFavorite(bool favorite);
    void setLoading(bool loading);

    FavoriteWordService &m_service;
    QString m_wordId;
    QString m_word;
    QString m_source;
    bool m_started = false;
    bool m_isFavorite = false;
    bool m_isLoading = false;
    bool m_toggling = false;
    zf::TimerHandle m_debounce;
    std::optional<QString> m_queryWordId;
    bool m_queryRunning = false;
    // The word's favourites under other keys ({type, id}), found beside its own.
    QList<QPair<QString, QString>> m_otherRecords;
};

// Whether somebody is signed in (no authentication service: nobody).
bool favoriteButtonUserSignedIn();
