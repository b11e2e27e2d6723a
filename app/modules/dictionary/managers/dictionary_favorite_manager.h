#pragma once

#include "favorite_category_chooser.h"
#include "modules/dictionary/models/dictionary_data.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class FavoriteWordService;

// The favourite state of the shown entry. Entries are favoured through the favourites service
// under the word type "dictionary_cache" and their backend id; the mark changes at once and goes
// back when the service refuses.
class DictionaryFavoriteManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isFavorited READ isFavorited NOTIFY stateChanged)
    Q_PROPERTY(bool isCheckingFavorite READ isCheckingFavorite NOTIFY stateChanged)
    Q_PROPERTY(bool isToggling READ isToggling NOTIFY stateChanged)

public:
    static inline const QString wordType = QStringLiteral("dictionary_cache");
    static inline const QString favoriteNote = QStringLiteral("词典查询收藏");

    explicit DictionaryFavoriteManager(QObject *parent = nullptr);

    bool isFavorited() const { return m_isFavorited; }
    bool isCheckingFavorite() const { return m_isCheckingFavorite; }
    bool isToggling() const { return m_isToggling; }

    QCoro::Task<void> checkFavoriteStatus(std::optional<DictionaryData> entry);
    QCoro::Task<void> toggleFavorite(std::optional<DictionaryData> entry);

    // The entry's id in decimal; none when it has no id above 0.
    static std::optional<QString> _generateWordId(const DictionaryData &entry);

    // Who picks the category: the chooser registered in the container, else this one.
    std::shared_ptr<FavoriteCategoryChooser> fallbackChooser = std::make_shared<DefaultFavoriteCategoryChooser>();

signals:
    void stateChanged();

private:
    QCoro::Task<bool> _removeFromFavorite(DictionaryData entry);
    QCoro::Task<void> _addToFavorite(DictionaryData entry);
    static FavoriteWordService *_favoriteWordService();
    static bool isLoggedIn();
    FavoriteCategoryChooser &chooser();

    void setFavorited(bool value);
    void setChecking(bool value);
    void setToggling(bool value);

    bool m_isFavorited = false;
    bool m_isCheckingFavorite = false;
    bool m_isToggling = false;
};
