#pragma once

#include "favorite_category_chooser.h"
#include "modules/dictionary/models/dictionary_data.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class FavoriteWordService;

// The favourite state of the shown entry. Entries are favoured through the favourites service
// under the word type "dictionary_cache" and their backend id; the mark changes at once and goes
// back when the service refuses. The mark also shows a favourite the word has from elsewhere (a
// word book's "russian_word" record of the same word), and taking the mark away removes every
// favourite record of the word. It follows the service's changes of those records, and checks the
// shown entry again when someone else (or nobody) is signed in.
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
    // The view of the entry went out of sight (another home tab chosen, say): a category picker
    // that was still waiting for the categories then does not open.
    void viewHidden() { ++m_viewHides; }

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
    // The key of the entry's own record ("dictionary_cache" and its id); empty without an id.
    static QString entryKeyOf(const DictionaryData &entry);
    // Whether the entry of that key is the one the mark is for now (that of the latest check).
    bool isShown(const QString &entryKey) const;
    FavoriteCategoryChooser &chooser();

    // Follows the service's changes of the shown entry's records (connected once).
    void follow(FavoriteWordService &service);
    // Who the marks are for: the signed-in user's id, empty while nobody is signed in.
    static QString sessionUser();
    // The user record changed: the shown entry is checked again when it is another user's.
    void followSession();
    void setFavorited(bool value);
    void setChecking(bool value);
    void setToggling(bool value);

    // The keys of the shown entry's records: its own, and those of the same word found elsewhere.
    QString m_entryKey;
    QStringList m_otherKeys;
    QString m_entryWord;
    // The entry of the latest check and the user it was checked for.
    std::optional<DictionaryData> m_entry;
    QString m_checkedUser;
    // Counts the checks begun; the latest is that of the entry on display.
    quint64 m_checkRound = 0;
    // Counts the times the entry's view went out of sight.
    quint64 m_viewHides = 0;
    bool m_following = false;
    bool m_isFavorited = false;
    bool m_isCheckingFavorite = false;
    bool m_isToggling = false;
};
