#include "modules/quest/models/quest_models.h"

#include <limits>

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A null QString is written as JSON null.
QuestJson optionalText(const QString &text)
{
    return text.isNull() ? QuestJson(nullptr) : QuestJson(utf8(text));
}

QuestJson textList(const QStringList &texts)
{
    QuestJson list = QuestJson::array();
    for (const auto &text : texts)
        list.push_back(utf8(text));
    return list;
}

QuestJson optionalDateTime(const QDateTime &dateTime)
{
    return dateTime.isValid() ? QuestJson(utf8(questDateTimeToIso(dateTime))) : QuestJson(nullptr);
}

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

QuestJson ExampleModel::toJson() const
{
    QuestJson json;
    json["russian"] = utf8(russian);
    json["chinese"] = utf8(chinese);
    json["audioUrl"] = optionalText(audioUrl);
    return json;
}

QuestJson KnowledgePointModel::toJson() const
{
    QuestJson json;
    json["pointId"] = utf8(pointId);
    json["title"] = utf8(title);
    json["content"] = utf8(content);
    QuestJson list = QuestJson::array();
    for (const auto &example : examples)
        list.push_back(example.toJson());
    json["examples"] = list;
    json["audioUrl"] = optionalText(audioUrl);
    json["imageUrl"] = optionalText(imageUrl);
    json["videoUrl"] = optionalText(videoUrl);
    json["type"] = utf8(type);
    return json;
}

QuestJson QuestionModel::toJson() const
{
    QuestJson json;
    json["questionId"] = utf8(questionId);
    json["type"] = utf8(questionTypeName(type));
    json["question"] = utf8(question);
    json["options"] = textList(options);
    json["correctAnswer"] = utf8(correctAnswer);
    json["audioUrl"] = optionalText(audioUrl);
    json["imageUrl"] = optionalText(imageUrl);
    json["hint"] = optionalText(hint);
    json["userAnswer"] = optionalText(userAnswer);
    json["isCorrect"] = isCorrect ? QuestJson(*isCorrect) : QuestJson(nullptr);
    return json;
}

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

QuestJson QuestLevelModel::toJson() const
{
    QuestJson json;
    json["levelId"] = utf8(m_fields.levelId);
    json["levelName"] = utf8(m_fields.levelName);
    json["description"] = utf8(m_fields.description);
    json["iconCode"] = m_fields.iconCode;
    json["color"] = m_fields.color;
    json["order"] = m_fields.order;
    json["requiredAccuracy"] = m_fields.requiredAccuracy;
    json["isUnlocked"] = m_isUnlocked;
    json["isCompleted"] = m_isCompleted;
    json["score"] = m_score ? QuestJson(*m_score) : QuestJson(nullptr);
    json["completedAt"] = optionalDateTime(m_completedAt);
    QuestJson points = QuestJson::array();
    for (const auto &point : m_fields.knowledgePoints)
        points.push_back(point.toJson());
    json["knowledgePoints"] = points;
    QuestJson questions = QuestJson::array();
    for (const auto &question : m_fields.questions)
        questions.push_back(question.toJson());
    json["questions"] = questions;
    return json;
}

QuestJson LevelProgressData::toJson() const
{
    QuestJson json;
    json["levelId"] = utf8(levelId);
    json["isCompleted"] = isCompleted;
    json["score"] = score;
    json["correctCount"] = correctCount;
    json["totalCount"] = totalCount;
    json["completedAt"] = optionalDateTime(completedAt);
    json["attempts"] = attempts;
    return json;
}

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
