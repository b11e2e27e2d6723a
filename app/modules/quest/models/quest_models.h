#pragma once

// The records of quest learning, passed around by the level providers, the catalogue, the
// progress store, the map and the lesson:
//   QuestionType        the kind of a test question (only single-answer multiple choice).
//   ExampleModel        one example line of a knowledge point: a Russian text and its Chinese gloss.
//   KnowledgePointModel one page of a lesson's reading phase, with its examples.
//   QuestionModel       one test question: its text, the options in display order and the right
//                       option's text.
//   QuestLevelModel     one level of the map (a QObject): fixed texts, icon, colour, order, pass
//                       mark, knowledge points and questions, plus four mutable display fields
//                       (isUnlocked, isCompleted, score, completedAt) that the map writes when it
//                       loads. The catalogue owns the level objects for the whole run; the map and
//                       the lesson hold pointers to those same objects.
//   LevelProgressData   the stored progress of one level id, kept by QuestProgressService.
// The value types (everything but QuestLevelModel) are immutable in use: a change replaces the
// record. Russian texts are kept exactly as written (combining stress marks included).

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

// Ordered JSON: every toJson writes its keys in field order.
using QuestJson = nlohmann::ordered_json;

enum class QuestionType { choice };

// "choice": the JSON form of a question type.
QString questionTypeName(QuestionType type);
// "QuestionType.choice": the text form of a question type.
QString questionTypeText(QuestionType type);

// ISO 8601 local date-time with milliseconds and no zone ("2025-03-07T09:05:00.120"), and three
// more digits when `micros` (the microseconds beyond the milliseconds, 0 to 999) is not zero
// ("2025-03-07T09:05:00.120456").
QString questDateTimeToIso(const QDateTime &dateTime, int micros = 0);
// Parses an ISO 8601 date-time (fraction of seconds optional, its first three digits the
// milliseconds); an invalid QDateTime on failure. `micros`, when given, receives the fraction's
// fourth to sixth digits (QDateTime holds milliseconds only).
QDateTime questDateTimeFromIso(const QString &text, int *micros = nullptr);

class ExampleModel
{
    Q_GADGET
    QML_VALUE_TYPE(questExample)
    Q_PROPERTY(QString russian MEMBER russian CONSTANT)
    Q_PROPERTY(QString chinese MEMBER chinese CONSTANT)
    Q_PROPERTY(QString audioUrl MEMBER audioUrl CONSTANT)

public:
    QString russian;
    QString chinese;
    // A null QString stands for "not set".
    QString audioUrl;

    QuestJson toJson() const;
    bool operator==(const ExampleModel &) const = default;
};

class KnowledgePointModel
{
    Q_GADGET
    QML_VALUE_TYPE(knowledgePoint)
    Q_PROPERTY(QString pointId MEMBER pointId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QList<ExampleModel> examples MEMBER examples CONSTANT)
    Q_PROPERTY(QString audioUrl MEMBER audioUrl CONSTANT)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(QString videoUrl MEMBER videoUrl CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)

public:
    QString pointId;
    QString title;
    QString content;
    QList<ExampleModel> examples;
    // Null QStrings stand for "not set"; the built-in content sets none of them.
    QString audioUrl;
    QString imageUrl;
    QString videoUrl;
    QString type = QStringLiteral("text");

    QuestJson toJson() const;
    bool operator==(const KnowledgePointModel &) const = default;
};

class QuestionModel
{
    Q_GADGET
    QML_VALUE_TYPE(questQuestion)
    Q_PROPERTY(QString questionId MEMBER questionId CONSTANT)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(QStringList options MEMBER options CONSTANT)
    Q_PROPERTY(QString correctAnswer MEMBER correctAnswer CONSTANT)
    Q_PROPERTY(QString audioUrl MEMBER audioUrl CONSTANT)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl CONSTANT)
    Q_PROPERTY(QString hint MEMBER hint CONSTANT)

public:
    QString questionId;
    QuestionType type = QuestionType::choice;
    QString question;
    // The choices in display order; `correctAnswer` is the text of exactly one of them.
    QStringList options;
    QString correctAnswer;
    // Null QStrings / nullopt stand for "not set"; the built-in content sets none of them, and the
    // lesson keeps its answers elsewhere.
    QString audioUrl;
    QString imageUrl;
    QString hint;
    QString userAnswer;
    std::optional<bool> isCorrect;

    QuestJson toJson() const;
    bool operator==(const QuestionModel &) const = default;
};

class QuestLevelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Levels come from the quest catalogue")
    Q_PROPERTY(QString levelId READ levelId CONSTANT)
    Q_PROPERTY(QString levelName READ levelName CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(int iconCode READ iconCode CONSTANT)
    // 32-bit ARGB value; `levelColor` is the same colour as a QColor for QML.
    Q_PROPERTY(quint32 color READ color CONSTANT)
    Q_PROPERTY(QColor levelColor READ levelColor CONSTANT)
    Q_PROPERTY(int order READ order CONSTANT)
    Q_PROPERTY(int requiredAccuracy READ requiredAccuracy CONSTANT)
    Q_PROPERTY(bool isUnlocked READ isUnlocked WRITE setIsUnlocked NOTIFY isUnlockedChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted WRITE setIsCompleted NOTIFY isCompletedChanged)
    // null when the level has no score.
    Q_PROPERTY(QVariant score READ scoreValue NOTIFY scoreChanged)
    // invalid when the level was never passed.
    Q_PROPERTY(QDateTime completedAt READ completedAt NOTIFY completedAtChanged)
    Q_PROPERTY(QList<KnowledgePointModel> knowledgePoints READ knowledgePoints CONSTANT)
    Q_PROPERTY(QList<QuestionModel> questions READ questions CONSTANT)
    Q_PROPERTY(int knowledgePointCount READ knowledgePointCount CONSTANT)
    Q_PROPERTY(int questionCount READ questionCount CONSTANT)

public:
    // The fixed fields of a level, plus the initial unlocked state.
    struct Fields
    {
        QString levelId;
        QString levelName;
        QString description;
        int iconCode = 0;
        quint32 color = 0;
        int order = 0;
        int requiredAccuracy = 0;
        bool isUnlocked = false;
        QList<KnowledgePointModel> knowledgePoints;
        QList<QuestionModel> questions;
    };

    explicit QuestLevelModel(Fields fields, QObject *parent = nullptr);
    ~QuestLevelModel() override;

    const QString &levelId() const { return m_fields.levelId; }
    const QString &levelName() const { return m_fields.levelName; }
    const QString &description() const { return m_fields.description; }
    int iconCode() const { return m_fields.iconCode; }
    quint32 color() const { return m_fields.color; }
    QColor levelColor() const { return QColor::fromRgba(m_fields.color); }
    int order() const { return m_fields.order; }
    int requiredAccuracy() const { return m_fields.requiredAccuracy; }
    const QList<KnowledgePointModel> &knowledgePoints() const { return m_fields.knowledgePoints; }
    const QList<QuestionModel> &questions() const { return m_fields.questions; }
    int knowledgePointCount() const { return int(m_fields.knowledgePoints.size()); }
    int questionCount() const { return int(m_fields.questions.size()); }
    // The fixed fields with the current unlocked state (to build a copy of the level).
    Fields fields() const;

    bool isUnlocked() const { return m_isUnlocked; }
    void setIsUnlocked(bool value);
    bool isCompleted() const { return m_isCompleted; }
    void setIsCompleted(bool value);
    std::optional<int> score() const { return m_score; }
    QVariant scoreValue() const { return m_score ? QVariant(*m_score) : QVariant(); }
    void setScore(std::optional<int> value);
    QDateTime completedAt() const { return m_completedAt; }
    int completedAtMicros() const { return m_completedAtMicros; }
    // An invalid QDateTime clears it; `micros` are the microseconds beyond its milliseconds.
    void setCompletedAt(const QDateTime &value, int micros = 0);

    QuestJson toJson() const;

signals:
    void isUnlockedChanged();
    void isCompletedChanged();
    void scoreChanged();
    void completedAtChanged();

private:
    Fields m_fields;
    bool m_isUnlocked = false;
    bool m_isCompleted = false;
    std::optional<int> m_score;
    QDateTime m_completedAt;
    int m_completedAtMicros = 0;
};

// A provider's freshly built levels; the caller owns them.
using QuestLevelList = std::vector<std::unique_ptr<QuestLevelModel>>;

// The stored progress of one level id. Replaced whole, never changed in place.
struct LevelProgressData
{
    QString levelId;
    bool isCompleted = false;
    int score = 0;
    int correctCount = 0;
    int totalCount = 0;
    // Invalid: no pass yet.
    QDateTime completedAt;
    int attempts = 0;
    // The microseconds of completedAt beyond its milliseconds (0 to 999), kept from a stored
    // record so that writing it again keeps all its digits.
    int completedAtMicros = 0;

    QuestJson toJson() const;
    // Reads a stored record. "levelId" must be a string, "isCompleted" a bool, "score",
    // "correctCount" and "totalCount" whole numbers; a missing value or one of another type
    // rejects the whole record (nullopt, with the reason in `error`). "completedAt" null or
    // missing gives no date, a text that is not an ISO 8601 date-time rejects the record.
    // "attempts" missing or null gives 1.
    static std::optional<LevelProgressData> fromJson(const QuestJson &json, QString *error = nullptr);

    bool operator==(const LevelProgressData &) const = default;
};
