#pragma once

#include "modules/study_plan/study_plan_api.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>

// The games, in the order the enumeration declares them.
enum class GameType { matchPairs, puzzle, wordChain, wordSpot, crossword, adventure };

// "GameType.adventure" ...
QString gameTypeText(GameType type);

// One word as the games use it; made from a study-plan word and never changed afterwards.
struct GameWord
{
    QString id;
    // As the server sent it: may hold stress marks, spaces or hyphens.
    QString word;
    QString translation;
    QString pronunciation; // "" when none
    std::optional<QString> exampleSentence; // none when the example is empty
    std::optional<QString> partOfSpeech;
    std::optional<QStringList> distractors;

    static GameWord fromTodayWordDto(const TodayWordDto &dto);

    // The senses of the translation: its parts between "；" (or ";"), each without the notes in
    // full-width or plain brackets and the white space around it; "给；让（某人）" gives 给 and 让.
    QStringList senses() const;
    // Whether the two words mean the same in at least one sense (aspect partners, synonyms).
    bool sharesSenseWith(const GameWord &other) const;
};

// One game of the hub's list.
struct GameCatalogueEntry
{
    GameType type;
    QString title;
    QString description;
    QString icon;
    QString color;
    // The words asked for when the hub starts the game.
    int wordCount;
};

// The six games in the hub's order.
const QList<GameCatalogueEntry> &gameCatalogue();
// {type (the enumeration's number), title, description, icon, color, wordCount} per game.
QVariantList gameCatalogueView();

// Fetches the words of a game from the study plan; holds nothing between calls.
class GameDataService
{
public:
    // The day's words (or those due for review) of the book, at most `count`, in the server's
    // order; empty when the book has none. A failed load throws.
    QCoro::Task<QList<GameWord>> getGameWords(QString wordbookId, QString mode, bool isReview, int count);

private:
    StudyPlanApi m_studyPlanApi;
};
