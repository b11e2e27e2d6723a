/*
 * Writes the quest records as JSON and reads stored progress back. Most records have a field table
 * from which encodeFields writes them; the level is written by hand. The progress table also
 * drives decodeFields: its readers throw through refuse, and LevelProgressData::fromJson turns
 * that into nullopt with a reason. QDateTime holds only milliseconds, so the microseconds are kept
 * in a member beside each date and need an extra step when progress is written or read.
 */
#include "modules/quest/models/quest_models.h"

#include "base/controller/assign_if_changed.h"

#include "base/bean/bean_fields.h"

#include <QRegularExpression>

#include <limits>

namespace {

using namespace bean_json;

// A null text as JSON null, any other (the empty one too) as a text.
struct NullWhenNull
{
    QuestJson write(const QString &text) const { return text.isNull() ? QuestJson(nullptr) : bean_json::write(text); }
};
constexpr NullWhenNull nullWhenNull{};

// A stored record refused, with the reason LevelProgressData::fromJson gives.
[[noreturn]] void refuse(const QString &reason)
{
    // Must throw and not return: the readers use their iterator right after a check that calls
    // this, and fromJson catches this exception type.
    throw DecodeError(reason.toStdString());
}

// A whole number that fits an int.
int wholeNumber(const QuestJson &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end())
        refuse(QStringLiteral("missing \"%1\"").arg(QLatin1String(key)));
    // A number written with a fraction, such as 5.0, is refused too, and so is null.
    if (!it->is_number_integer())
        refuse(QStringLiteral("\"%1\" is not an int").arg(QLatin1String(key)));
    // Read into a wider type first, so that 3000000000 reaches the range test and is refused
    // instead of wrapping to a negative int.
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        refuse(QStringLiteral("\"%1\" out of range").arg(QLatin1String(key)));
    return int(value);
}

// The readers of a stored progress record.
struct ProgressText
{
    template<typename T>
    T read(const QuestJson &json, const char *key) const
    {
        const auto it = json.find(key);
        // The end test comes first because an end iterator must not be dereferenced. A missing key
        // and a value of another type give the same reason.
        if (it == json.end() || !it->is_string())
            refuse(QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key)));
        return QString::fromStdString(it->get<std::string>());
    }
};

struct ProgressFlag
{
    template<typename T>
    T read(const QuestJson &json, const char *key) const
    {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_boolean())
            refuse(QStringLiteral("\"%1\" is not a bool").arg(QLatin1String(key)));
        return it->get<bool>();
    }
};

// A whole number; `whenAbsent` for a missing or null one unless it is none, when the record is
// refused.
struct ProgressNumber
{
    std::optional<int> whenAbsent;

    template<typename T>
    T read(const QuestJson &json, const char *key) const
    {
        // The default covers only a missing or null value; with a default of 1, the text "3" is
        // still refused by wholeNumber. Without a default, null goes on to wholeNumber and is
        // refused there.
        if (whenAbsent) {
            const auto it = json.find(key);
            if (it == json.end() || it->is_null())
                return *whenAbsent;
        }
        return wholeNumber(json, key);
    }
};
constexpr ProgressNumber progressNumber{};

// The clock time of the value without a zone, as the stored progress has always had it; an
// invalid one as null. Read back as ISO 8601: null or missing gives an invalid one, any other
// text that is no date-time refuses the record.
struct QuestDateTime
{
    template<typename T>
    T read(const QuestJson &json, const char *key) const
    {
        const auto at = json.find(key);
        if (at == json.end() || at->is_null())
            return QDateTime();
        if (!at->is_string())
            refuse(QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)));
        const QDateTime parsed = questDateTimeFromIso(QString::fromStdString(at->get<std::string>()));
        if (!parsed.isValid())
            refuse(QStringLiteral("\"%1\" is not an ISO 8601 date-time").arg(QLatin1String(key)));
        // Carries the milliseconds only; fromJson takes the microseconds from the same text
        // afterwards.
        return parsed;
    }
    QuestJson write(const QDateTime &dateTime) const
    {
        // A field writer sees the date alone, so the microseconds are left out here and
        // LevelProgressData::toJson adds them.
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

// Used for both writing and reading, so a renamed key no longer matches the records already
// stored. completedAtMicros has no entry because its digits belong to the text of "completedAt".
constexpr BeanFields levelProgressFields{
    "LevelProgressData",
    field("levelId", &LevelProgressData::levelId, ProgressText{}),
    field("isCompleted", &LevelProgressData::isCompleted, ProgressFlag{}),
    field("score", &LevelProgressData::score, progressNumber),
    field("correctCount", &LevelProgressData::correctCount, progressNumber),
    field("totalCount", &LevelProgressData::totalCount, progressNumber),
    field("completedAt", &LevelProgressData::completedAt, questDateTime),
    field("attempts", &LevelProgressData::attempts, ProgressNumber{1}),
};

} // namespace

QString questionTypeName(QuestionType type)
{
    // With no default branch, a compiler that warns about unhandled enumerators points here when a
    // kind is added.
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

QString questDateTimeToIso(const QDateTime &dateTime, int micros)
{
    QString text = dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padded to three digits so that the fraction keeps its value: 120 ms and 7 µs give ".120007",
    // not ".1207". A value outside 1 to 999 adds nothing.
    if (micros > 0 && micros < 1000)
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    return text;
}

QDateTime questDateTimeFromIso(const QString &text, int *micros)
{
    // Reset before parsing, so the caller gets 0 and no stale value when the text is invalid or
    // has no fraction.
    if (micros)
        *micros = 0;
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return parsed;
    // Qt rounds the fraction to milliseconds; its digits are taken as written instead (.120756 is
    // 120 ms and 756 µs, not 121 ms).
    static const QRegularExpression fraction(QStringLiteral("[T ]\\d{2}:\\d{2}:\\d{2}[.,](\\d+)"));
    const QRegularExpressionMatch match = fraction.match(text);
    if (match.hasMatch()) {
        // Zeros on the right, then a cut to six digits: "5" becomes "500000", which is 500 ms and
        // 0 µs, and "1207569" becomes "120756", which is 120 ms and 756 µs. Further digits are
        // dropped, not rounded.
        const QString digits = (match.captured(1) + QStringLiteral("000000")).left(6);
        const QTime time = parsed.time();
        parsed.setTime(QTime(time.hour(), time.minute(), time.second(), digits.left(3).toInt()));
        if (micros)
            *micros = digits.mid(3).toInt();
    }
    return parsed;
}

QuestJson ExampleModel::toJson() const { return encodeFields(*this, exampleFields); }

QuestJson KnowledgePointModel::toJson() const { return encodeFields(*this, knowledgePointFields); }

QuestJson QuestionModel::toJson() const { return encodeFields(*this, questionFields); }

// m_fields must stay declared before m_isUnlocked. Members are initialised in declaration order,
// and the flag is read from m_fields because `fields` has already been moved from.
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
    // setIsUnlocked changes only m_isUnlocked, so m_fields still holds the initial state and the
    // copy has to be brought up to date.
    copy.isUnlocked = m_isUnlocked;
    return copy;
}

void QuestLevelModel::setIsUnlocked(bool value)
{
    assignIfChanged(this, m_isUnlocked, value, &QuestLevelModel::isUnlockedChanged);
}

void QuestLevelModel::setIsCompleted(bool value)
{
    assignIfChanged(this, m_isCompleted, value, &QuestLevelModel::isCompletedChanged);
}

void QuestLevelModel::setScore(std::optional<int> value)
{
    assignIfChanged(this, m_score, value, &QuestLevelModel::scoreChanged);
}

// The date and its microseconds are one value with one signal, so they are compared and stored
// together: a change of the microseconds alone also emits completedAtChanged.
void QuestLevelModel::setCompletedAt(const QDateTime &value, int micros)
{
    // Every invalid date becomes the same empty one with 0 microseconds, so clearing a level that
    // has no date emits nothing.
    const QDateTime next = value.isValid() ? value : QDateTime();
    const int nextMicros = next.isValid() ? micros : 0;
    // Validity is compared too, so the test does not depend on how QDateTime compares an invalid
    // value with a valid one.
    if (m_completedAt == next && m_completedAt.isValid() == next.isValid() && m_completedAtMicros == nextMicros)
        return;
    m_completedAt = next;
    m_completedAtMicros = nextMicros;
    // Emitted after both members are set, so that a handler reads a matching pair.
    emit completedAtChanged();
}

// By hand: the level's state (unlocked, completed, score, date) lives in the object beside its
// Fields, and the keys interleave the two.
QuestJson QuestLevelModel::toJson() const
{
    using bean_json::write;
    // Ordered JSON keeps the order of insertion, so moving one of the assignments below changes
    // the written text.
    QuestJson json = QuestJson::object();
    json["levelId"] = write(m_fields.levelId);
    json["levelName"] = write(m_fields.levelName);
    json["description"] = write(m_fields.description);
    json["iconCode"] = m_fields.iconCode;
    json["color"] = m_fields.color;
    json["order"] = m_fields.order;
    json["requiredAccuracy"] = m_fields.requiredAccuracy;
    // The live state, not m_fields.isUnlocked, which keeps the value from construction.
    json["isUnlocked"] = m_isUnlocked;
    json["isCompleted"] = m_isCompleted;
    json["score"] = write(m_score);
    json["completedAt"] = m_completedAt.isValid() ? write(questDateTimeToIso(m_completedAt, m_completedAtMicros)) : QuestJson(nullptr);
    json["knowledgePoints"] = write(m_fields.knowledgePoints);
    json["questions"] = write(m_fields.questions);
    return json;
}

QuestJson LevelProgressData::toJson() const
{
    QuestJson json = encodeFields(*this, levelProgressFields);
    // Replaces the text the table wrote without microseconds. The key exists already, so it keeps
    // its place in the order. With 0 microseconds the table's text is already complete.
    if (completedAt.isValid() && completedAtMicros != 0)
        json["completedAt"] = bean_json::write(questDateTimeToIso(completedAt, completedAtMicros));
    return json;
}

std::optional<LevelProgressData> LevelProgressData::fromJson(const QuestJson &json, QString *error)
{
    try {
        if (!json.is_object())
            refuse(QStringLiteral("not an object"));
        // The first refused field throws out of this call, so no partly filled record is returned.
        LevelProgressData record = decodeFields(json, levelProgressFields);
        // A valid date can only come from a text under this key, so the lookup and the conversion
        // cannot fail here. The date is parsed a second time just for its microseconds.
        if (record.completedAt.isValid())
            questDateTimeFromIso(QString::fromStdString(json.at("completedAt").get<std::string>()), &record.completedAtMicros);
        return record;
    } catch (const DecodeError &refused) {
        // Written only on refusal; after a success `error` keeps whatever the caller had in it.
        if (error)
            *error = QString::fromStdString(refused.what());
        return std::nullopt;
    }
}
