#pragma once

#include "base/model/variant_list_model.h"
#include "game_word.h"

#include "modules/study_plan/study_plan_api.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include "base/controller/base_controller.h"

#include "router.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

// The hub of the word games: the chosen word book (with its learning mode and word source), the
// game last tapped and the words of the current game, which every game page reads. Lives with the
// hub's route; the game pages pushed over it find it in the container.
class WordGamesController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by WordGamesBinding")
    Q_PROPERTY(bool hasWordbook READ hasWordbook NOTIFY selectionChanged)
    Q_PROPERTY(QString wordbookName READ wordbookName NOTIFY selectionChanged)
    Q_PROPERTY(QString learningModeLabel READ learningModeLabel NOTIFY selectionChanged)
    // "复习词" for review, "新学词" otherwise.
    Q_PROPERTY(QString dataSourceLabel READ dataSourceLabel NOTIFY selectionChanged)
    Q_PROPERTY(bool isReviewSource READ isReviewSource NOTIFY selectionChanged)
    // {type, title, description, icon, color, wordCount} per game, in the hub's order.
    // Rows: type, title, description, icon, color, wordCount.
    Q_PROPERTY(QAbstractItemModel *games READ gamesModel CONSTANT)
    Q_PROPERTY(int gameWordCount READ gameWordCount NOTIFY gameWordsChanged)

public:
    WordGamesController();

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> openWordbookSelector();
    // The selector, and below the study settings; neither while a game's words load, whose page
    // comes next.
    Q_INVOKABLE void chooseWordbook();
    // Takes the selector's result: a known book with its mode and source; anything else changes
    // nothing.
    void applySelection(const QVariant &result);
    void selectGameType(GameType type);
    // Fetches the words of the selected book for the selected game into `gameWords`; true when
    // there are words.
    QCoro::Task<bool> startGame(int count);
    // A game card was tapped: starts it and pushes its page. Taps while a game's words load are
    // ignored, so one tap opens one page.
    Q_INVOKABLE void openGame(int catalogueIndex);
    Q_INVOKABLE void openStudySettings();

    const QList<WordbookBrief> &userWordbooks() const { return m_userWordbooks; }
    const std::optional<WordbookBrief> &selectedWordbook() const { return m_selectedWordbook; }
    LearningMode learningMode() const { return m_learningMode; }
    DataSourceType dataSource() const { return m_dataSource; }
    std::optional<GameType> selectedGameType() const { return m_selectedGameType; }
    const QList<GameWord> &gameWords() const { return m_gameWords; }
    bool isStarting() const { return m_starting; }

    bool hasWordbook() const { return m_selectedWordbook.has_value(); }
    QString wordbookName() const { return m_selectedWordbook ? m_selectedWordbook->bookName : QString(); }
    QString learningModeLabel() const { return ::learningModeLabel(m_learningMode); }
    QString dataSourceLabel() const;
    bool isReviewSource() const { return m_dataSource == DataSourceType::review; }
    QVariantList games() const { return gameCatalogueView(); }
    QAbstractItemModel *gamesModel();
    int gameWordCount() const { return int(m_gameWords.size()); }

    // The toast when a book has no words for the source.
    static QString noWordsMessage(bool isReview);
    // The page of a game.
    static QUrl gamePage(GameType type);

    GameDataService gameDataService;
    StudyPlanApi studyPlanApi;

signals:
    void selectionChanged();
    void gameWordsChanged();

private:
    VariantListModel m_gamesModel{{"type", "title", "description", "icon", "color", "wordCount"}};
    QCoro::Task<void> _loadUserWordbooks();
    QCoro::Task<void> _openGame(GameCatalogueEntry entry);
    void _pushGamePage(GameType type);

    QList<WordbookBrief> m_userWordbooks;
    std::optional<WordbookBrief> m_selectedWordbook;
    LearningMode m_learningMode = LearningMode::traditional;
    DataSourceType m_dataSource = DataSourceType::newWords;
    std::optional<GameType> m_selectedGameType;
    QList<GameWord> m_gameWords;
    bool m_starting = false;
    bool m_closed = false;
};

// Registers the hub's controller lazily for the route.
class WordGamesBinding : public zf::Binding
{
public:
    void dependencies() override;
};

// The hub's controller, for the game controllers and pages above its route; null when the hub
// is not open.
WordGamesController *wordGamesController();

// Leaves the page `page` when it is the one on top (a game closing itself).
void closeGamePage(const QUrl &page);

// The words for a game of `wordCount` from the hub: nothing when the hub is not open, the load
// failed or the hub closed meanwhile. (The caller checks that it still lives after the wait.)
QCoro::Task<std::optional<QList<GameWord>>> loadGameWords(int wordCount);
