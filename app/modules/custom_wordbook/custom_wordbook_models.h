#pragma once

#include "base/model/base_model.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// One Russian word of a custom book or of a search result. It has no value equality on purpose:
// two words are the same only when they are the same object, which is what the selection lists
// compare. Words are shared through RussianWordPtr; the last owner releases the object on the
// event loop, so a QML delegate still bound to it is never left with a dangling pointer.
class RussianWord : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Words come from the custom word-book controllers")
    Q_PROPERTY(QString id READ wordId CONSTANT)
    Q_PROPERTY(QString word READ wordText CONSTANT)
    Q_PROPERTY(QString translation READ translationText CONSTANT)
    Q_PROPERTY(QString pronunciation READ pronunciationText CONSTANT)
    Q_PROPERTY(QString explanation READ explanationText CONSTANT)

public:
    QString id;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> explanation;
    std::optional<QString> exampleSentence;
    std::optional<QString> exampleTranslation;
    std::optional<QString> category;
    std::optional<QString> difficulty;

    // A fresh word; released with deleteLater by its last owner.
    static std::shared_ptr<RussianWord> make();
    // Strict on types: a member of another type than text throws DecodeError. "wordId" wins over
    // "id".
    static std::shared_ptr<RussianWord> fromJson(const Json &json);
    // "id", "word", "translation", then the optional texts in their order, each only when present.
    Json toJson() const;

    QString wordId() const { return id; }
    QString wordText() const { return word; }
    QString translationText() const { return translation; }
    QString pronunciationText() const { return pronunciation.value_or(QString()); }
    QString explanationText() const { return explanation.value_or(QString()); }

private:
    RussianWord() = default;
};

using RussianWordPtr = std::shared_ptr<RussianWord>;
using RussianWordList = QList<RussianWordPtr>;


// Whether `list` holds this very object.
bool containsWord(const RussianWordList &list, const RussianWord *word);
// The objects of `words` for QML (the list keeps them alive).
QList<QObject *> wordObjects(const RussianWordList &words);
// The same as a list QML reads.
QVariantList wordVariants(const RussianWordList &words);
// The rows of a list model over `words`: {item (the word object), wordId} each.
QVariantList wordRows(const RussianWordList &words);

// One word book the user made.
struct CustomWordbook
{
    QString id;
    QString title;
    std::optional<QString> description;
    QString difficulty = QStringLiteral("初级");
    QString category = QStringLiteral("其它");
    int isPublic = 0;
    std::optional<QString> coverImageUrl;
    QString userId;
    QDateTime createdAt;
    QDateTime updatedAt;
    int wordCount = 0;
    std::optional<RussianWordList> words;

    // Strict on types: a present value of another type makes the whole book undecodable
    // (DecodeError). "wordbookId" wins over "id"; a missing date is the moment of decoding.
    static CustomWordbook fromJson(const Json &json);
    // Writes "id" (never "wordbookId"), optional members only when present.
    Json toJson() const;

    bool isPublicBook() const { return isPublic == 1; }
    // The colour of the category, matched on the exact text.
    QColor categoryColor() const;
    static QColor categoryColorOf(const QString &category);
    // The names of the category colours in the module's palette (palette.json).
    static const QStringList &categoryColorNames();

    // {id, title, description, difficulty, category, isPublic, coverImageUrl, userId, wordCount,
    // categoryColor}: the book as pages read it.
    QVariantMap toVariant() const;
    // The book back from a map made by toVariant (a route argument, a page's input).
    static CustomWordbook fromVariant(const QVariantMap &map);
};

struct CreateCustomWordbookRequest
{
    QString title;
    std::optional<QString> description;
    QString difficulty;
    QString category;
    int isPublic = 0;
    Json toJson() const;
};

struct UpdateWordbookRequest
{
    QString wordbookId;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> difficulty;
    std::optional<QString> category;
    int isPublic = 0;
    Json toJson() const;
};

// The custom-book request of the learning plan; the store's add request of the same single key is
// another class (::AddWordbookRequest).
namespace custom_wordbook {
struct AddWordbookRequest
{
    QString wordbookId;
    Json toJson() const;
};
} // namespace custom_wordbook

struct AddWordsToWordbookRequest
{
    QString wordbookId;
    QStringList wordIds;
    Json toJson() const;
};

struct RemoveWordsFromWordbookRequest
{
    QString wordbookId;
    QStringList wordIds;
    Json toJson() const;
};

struct RussianWordSearchRequest
{
    QString keyword;
    bool chinese = false;
    Json toJson() const;
};
