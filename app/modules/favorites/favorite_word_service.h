#pragma once

#include "favorite_word_records.h"

#include "container.h"
#include "reactive.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class FavoriteWordApi;

// The favourite state of words for the whole application: whether a word is a favourite (with a
// 30-minute status cache), adding a word to a category, removing it by word or by favourite id,
// paging through the favourites and the user's category list. A word is named by a word type and
// a word id, passed to the backend unchanged. No operation lets a failure escape: each is logged
// and answered with a neutral result (false, none, the current category list).
//
// The caches belong to the signed-in user: they are emptied whenever the current user changes.
class FavoriteWordService : public QObject, public zf::Lifecycle
{
    Q_OBJECT

public:
    static constexpr auto statusLifetime = std::chrono::minutes(30);
    static constexpr int lookupPageSize = 100;

    explicit FavoriteWordService(FavoriteWordApi &api, QObject *parent = nullptr);
    ~FavoriteWordService() override;

    static FavoriteWordService &to() { return *zf::Container::instance().find<FavoriteWordService>(); }
    // The application's instance, made on first use with the registered (or a new) client.
    static FavoriteWordService &registerOnce();

    QCoro::Task<bool> isWordFavorited(QString wordType, QString wordId);
    std::optional<bool> getCachedFavoriteStatus(const QString &wordType, const QString &wordId) const;
    void clearFavoriteStatusCache();
    QCoro::Task<bool> favoriteWord(qint64 categoryId, QString wordId, QString wordType,
                                   std::optional<QString> notes = std::nullopt);
    QCoro::Task<bool> unfavoriteWordByWordId(QString wordType, QString wordId);
    QCoro::Task<bool> unfavoriteWord(qint64 favoriteId);
    QCoro::Task<std::optional<FavoriteWordPageResponse>> getFavoriteWordsPage(std::optional<qint64> categoryId, int page,
                                                                              int pageSize,
                                                                              std::optional<QString> keyword = std::nullopt,
                                                                              std::optional<QString> wordType = std::nullopt);
    QCoro::Task<QList<FavoriteWordResponse>> getFavoriteWords(QString wordType);
    QCoro::Task<QList<FavoriteCategoryResponse>> getFavoriteCategories(bool forceRefresh = false,
                                                                       bool updateWordCounts = false);
    QCoro::Task<std::optional<FavoriteCategoryResponse>> createFavoriteCategory(QString name,
                                                                               std::optional<QString> description);
    QCoro::Task<bool> deleteFavoriteCategory(qint64 categoryId);

    // Every favourite record of the word written `wordText`, whatever its word type and id: a word
    // favourited in a word book ("russian_word") and in the dictionary ("dictionary_cache") is one
    // word to the learner. Found through the list's keyword search and compared as words (case,
    // stress marks and ё aside); empty when there is none or the list cannot be read. Each record
    // found is noted as a favourite under its own key.
    QCoro::Task<QList<FavoriteWordResponse>> findFavoritesOfWord(QString wordText);
    // Whether two spellings are one word: equal once lower-cased, without stress marks and with ё
    // read as е.
    static bool sameWordText(const QString &a, const QString &b);

    // A favourite removed by its id (on the favourites page): its word reads as no favourite from
    // now on, its ids are dropped and its category counts one word less.
    void noteFavoriteRemoved(const FavoriteWordResponse &record);
    // A deleted category took its favourites along: the ids of its words are dropped and every
    // cached state is forgotten, so the next check asks the backend.
    void forgetCategory(qint64 categoryId);
    // Empties every cache and the category list (a change of the signed-in user).
    void clearAll();

    const QList<FavoriteCategoryResponse> &favoriteCategories() const { return m_favoriteCategories; }

    static QString wordKey(const QString &wordType, const QString &wordId) { return wordType + u'_' + wordId; }
    // Whether a reply body reads as success: an object whose "success" is true or whose "code"
    // is 2000 or 0.
    static bool passesSuccessTest(const Json &body);

    QHash<QString, bool> _favoriteStatusCache;
    QHash<QString, QDateTime> _statusTimestamps;
    // How often each word's status was written: a check whose word was written meanwhile keeps that.
    QHash<QString, int> _statusWrites;
    QHash<QString, qint64> _favoriteIdCache;
    QHash<QString, qint64> _categoryIdCache;

signals:
    void favoriteCategoriesChanged();
    // A word's cached favourite state changed (stars elsewhere may follow it).
    void favoriteStatusChanged(const QString &wordKey, bool favorited);

private:
    void setStatus(const QString &key, bool favorited);
    void _updateCategoryWordCount(qint64 categoryId, int delta);
    QCoro::Task<void> _updateCategoryWordCounts();
    QCoro::Task<std::optional<FavoriteWordResponse>> _getFavoriteRecord(QString wordType, QString wordId);
    void setCategories(QList<FavoriteCategoryResponse> categories);

    FavoriteWordApi &m_api;
    QList<FavoriteCategoryResponse> m_favoriteCategories;
    std::optional<QString> m_userId;
    zf::Worker m_userWorker;
};
