#include "modules/quest/models/quest_models.h"

#include "base/bean/bean_fields.h"

#include <limits>

namespace {

using namespace bean_json;

// A null text as JSON null, any other (the empty one too) as a text.
struct NullWhenNull
{
    QuestJson write(const QString &text) const { return text.isNull() ? QuestJson(nullptr) : bean_json::write(text); }
};
constexpr NullWhenNull nullWhenNull{};

// The clock time of the value without a zone, as the stored progress has always had it; an
// invalid one as null.
struct QuestDateTime
{
    QuestJson write(const QDateTime &dateTime) const
    {
        return dateTime.isValid() ? bean_json::write(questDateTimeToIso(dateTime)) : QuestJson(nullptr);
    }
};
constexpr QuestDateTime questDateTime{};

struct QuestionTypeName
{
    QuestJson write(QuestionType type) const { return bean_json::write(questionTypeName(type)); }
};
constexpr QuestionTypeName questionTypeAsName{};

constexpr BeanFields exampleFields{
    "ExampleModel",
    field("russian", &ExampleModel::russian),
    field("chinese", &ExampleModel::chinese),
    field("audioUrl", &ExampleModel::audioUrl, nullWhenNull),
};

constexpr BeanFields knowledgePointFields{
    "KnowledgePointModel",
    field("pointId", &KnowledgePointModel::pointId),
    field("title", &KnowledgePointModel::title),
    field("content", &KnowledgePointModel::content),
    field("examples", &KnowledgePointModel::examples),
    field("audioUrl", &KnowledgePointModel::audioUrl, nullWhenNull),
    field("imageUrl", &KnowledgePointModel::imageUrl, nullWhenNull),
    field("videoUrl", &KnowledgePointModel::videoUrl, nullWhenNull),
    field("type", &KnowledgePointModel::type),
};

constexpr BeanFields questionFields{
    "QuestionModel",
    field("questionId", &QuestionModel::questionId),
    field("type", &QuestionModel::type, questionTypeAsName),
    field("question", &QuestionModel::question),
    field("options", &QuestionModel::options),
    field("correctAnswer", &QuestionModel::correctAnswer),
    field("audioUrl", &QuestionModel::audioUrl, nullWhenNull),
    field("imageUrl", &QuestionModel::imageUrl, nullWhenNull),
    field("hint", &QuestionModel::hint, nullWhenNull),
    field("userAnswer", &QuestionModel::userAnswer, nullWhenNull),
    field("isCorrect", &QuestionModel::isCorrect),
};

// Only written: LevelProgressData::fromJson reads by hand, saying why a stored record is refused.
constexpr BeanFields levelProgressFields{
    "LevelProgressData",
    field("levelId", &LevelProgressData::levelId),
    field("isCompleted", &LevelProgressData::isCompleted),
    field("score", &LevelProgressData::score),
    field("correctCount", &LevelProgressData::correctCount),
    field("totalCount", &LevelProgressData::totalCount),
    field("completedAt", &LevelProgressData::completedAt, questDateTime),
    field("attempts", &LevelProgressData::attempts),
};

} // namespace

QString questionTypeName(QuestionType type)
{
    switch (type) {
    case QuestionType::choice:
        break;
    }
    return QStringLiteral("choice");
}

QString questionTypeText(QuestionType type)
{
    return QStringLiteral("QuestionType.") + questionTypeName(type);
}

QString questDateTimeToIso(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDateTime questDateTimeFromIso(const QString &text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed;
}

QuestJson ExampleModel::toJson() const { return encodeFields(*this, exampleFields); }

QuestJson KnowledgePointModel::toJson() const { return encodeFields(*this, knowledgePointFields); }

QuestJson QuestionModel::toJson() const { return encodeFields(*this, questionFields); }

QuestLevelModel::QuestLevelModel(Fields fields, QObject *parent)
    : QObject(parent)
    , m_fields(std::move(fields))
    , m_isUnlocked(m_fields.isUnlocked)
{
}

QuestLevelModel::~QuestLevelModel() = default;

QuestLevelModel::Fields QuestLevelModel::fields() const
{
    Fields copy = m_fields;
    copy.isUnlocked = m_isUnlocked;
    return copy;
}

void QuestLevelModel::setIsUnlocked(bool value)
{
    if (m_isUnlocked == value)
        return;
    m_isUnlocked = value;
    emit isUnlockedChanged();
}

void QuestLevelModel::setIsCompleted(bool value)
{
    if (m_isCompleted == value)
        return;
    m_isCompleted = value;
    emit isCompletedChanged();
}

void QuestLevelModel::setScore(std::optional<int> value)
{
    if (m_score == value)
        return;
    m_score = value;
    emit scoreChanged();
}

void QuestLevelModel::setCompletedAt(const QDateTime &value)
{
    const QDateTime next = value.isValid() ? value : QDateTime();
    if (m_completedAt == next && m_completedAt.isValid() == next.isValid())
        return;
    m_completedAt = next;
    emit completedAtChanged();
}

// By hand: the level's state (unlocked, completed, score, date) lives in the object beside its
// Fields, and the keys interleave the two.
QuestJson QuestLevelModel::toJson() const
{
    using bean_json::write;
    QuestJson json = QuestJson::object();
    json["levelId"] = write(m_fields.levelId);
    json["levelName"] = write(m_fields.levelName);
    json["description"] = write(m_fields.description);
    json["iconCode"] = m_fields.iconCode;
    json["color"] = m_fields.color;
    json["order"] = m_fields.order;
    json["requiredAccuracy"] = m_fields.requiredAccuracy;
    json["isUnlocked"] = m_isUnlocked;
    json["isCompleted"] = m_isCompleted;
    json["score"] = write(m_score);
    json["completedAt"] = questDateTime.write(m_completedAt);
    json["knowledgePoints"] = write(m_fields.knowledgePoints);
    json["questions"] = write(m_fields.questions);
    return json;
}

QuestJson LevelProgressData::toJson() const { return encodeFields(*this, levelProgressFields); }

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// A whole number that fits an int: JSON integers, or reals without a fraction.
bool readInt(const QuestJson &json, const char *key, int &out, QString *error)
{
    const auto it = json.find(key);
    if (it == json.end())
        return fail(error, QStringLiteral("missing \"%1\"").arg(QLatin1String(key)));
    if (it->is_number_integer()) {
        const auto value = it->get<long long>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return fail(error, QStringLiteral("\"%1\" out of range").arg(QLatin1String(key)));
        out = int(value);
        return true;
    }
    return fail(error, QStringLiteral("\"%1\" is not an int").arg(QLatin1String(key)));
}

} // namespace

std::optional<LevelProgressData> LevelProgressData::fromJson(const QuestJson &json, QString *error)
{
    if (!json.is_object()) {
        fail(error, QStringLiteral("not an object"));
        return std::nullopt;
    }
    LevelProgressData data;
    const auto id = json.find("levelId");
    if (id == json.end() || !id->is_string()) {
        fail(error, QStringLiteral("\"levelId\" is not a string"));
        return std::nullopt;
    }
    data.levelId = QString::fromStdString(id->get<std::string>());
    const auto completed = json.find("isCompleted");
    if (completed == json.end() || !completed->is_boolean()) {
        fail(error, QStringLiteral("\"isCompleted\" is not a bool"));
        return std::nullopt;
    }
    data.isCompleted = completed->get<bool>();
    if (!readInt(json, "score", data.score, error) || !readInt(json, "correctCount", data.correctCount, error)
        || !readInt(json, "totalCount", data.totalCount, error))
        return std::nullopt;

    const auto at = json.find("completedAt");
    if (at != json.end() && !at->is_null()) {
        if (!at->is_string()) {
            fail(error, QStringLiteral("\"completedAt\" is not a text"));
            return std::nullopt;
        }
        data.completedAt = questDateTimeFromIso(QString::fromStdString(at->get<std::string>()));
        if (!data.completedAt.isValid()) {
            fail(error, QStringLiteral("\"completedAt\" is not an ISO 8601 date-time"));
            return std::nullopt;
        }
    }

    const auto attempts = json.find("attempts");
    if (attempts == json.end() || attempts->is_null())
        data.attempts = 1;
    else if (!readInt(json, "attempts", data.attempts, error))
        return std::nullopt;
    return data;
}
