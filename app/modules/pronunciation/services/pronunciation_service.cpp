#include "pronunciation_service.h"

#include "base/api/json_input.h"
#include "utils/log_utils.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kTag = QStringLiteral("PronunciationService");

struct Letter
{
    const char16_t *letter;
    const char *transcription;
    const char *audio;
};

// The consonants in table order, the vowels each one takes, and which of its syllables are soft.
struct ConsonantRow
{
    Letter consonant;
    const char16_t *vowels;
    bool alwaysSoft;
};

// ы is the close central [ɨ]; a plain [y] would be the front rounded vowel, another sound.
constexpr Letter kVowels[] = {
    {u"а", "a", "a"},   {u"о", "o", "o"},   {u"у", "u", "u"}, {u"ы", "ɨ", "y"}, {u"э", "e", "e"},
    {u"я", "ʲa", "ya"}, {u"ё", "ʲo", "yo"}, {u"и", "i", "i"}, {u"е", "e", "e"},
};

constexpr ConsonantRow kRows[] = {
    {{u"б", "b", "b"}, u"аоуыэяё", false},     {{u"д", "d", "d"}, u"аоуыэяё", false},
    {{u"с", "s", "s"}, u"аоуыэяё", false},     {{u"к", "k", "k"}, u"аоуыэяё", false},
    {{u"м", "m", "m"}, u"аоуыэяё", false},     {{u"н", "n", "n"}, u"аоуыэяё", false},
    {{u"р", "r", "r"}, u"аоуыэяё", false},     {{u"л", "l", "l"}, u"аоуыэяё", false},
    {{u"в", "v", "v"}, u"аоуыэяё", false},     {{u"п", "p", "p"}, u"аоуыэяё", false},
    {{u"т", "t", "t"}, u"аоуыэяё", false},     {{u"г", "g", "g"}, u"аоуыэяё", false},
    {{u"з", "z", "z"}, u"аоуыэяё", false},     {{u"ф", "f", "f"}, u"аоуыэяё", false},
    {{u"х", "x", "kh"}, u"аоуыэяё", false},    {{u"ц", "ts", "ts"}, u"аоуыэ", false},
    {{u"ж", "ʐ", "zh"}, u"аоуыэ", false},      {{u"ч", "ʨ", "ch"}, u"аоуыэ", true},
    {{u"ш", "ʂ", "sh"}, u"аоуыэ", false},      {{u"щ", "ɕː", "shch"}, u"аоуие", true},
};

const Letter &vowelOf(QChar letter)
{
    for (const Letter &vowel : kVowels)
        if (QChar(vowel.letter[0]) == letter)
            return vowel;
    Q_UNREACHABLE();
}

// Calls `visit(combination, audioKey)` for every syllable in table order.
template<typename Visit>
void forEachSyllable(Visit &&visit)
{
    for (const ConsonantRow &row : kRows) {
        const QString consonant = QString::fromUtf16(row.consonant.letter);
        for (const char16_t *v = row.vowels; *v; ++v) {
            const Letter &vowel = vowelOf(QChar(*v));
            const QString vowelText = QString::fromUtf16(vowel.letter);
            const bool soft = row.alwaysSoft || vowelText == u"я" || vowelText == u"ё";
            PronunciationCombination combination{
                consonant + vowelText,
                u'[' + QString::fromUtf8(row.consonant.transcription) + QString::fromUtf8(vowel.transcription) + u']',
                soft, consonant, vowelText};
            visit(combination, QString::fromLatin1(row.consonant.audio) + QString::fromLatin1(vowel.audio));
        }
    }
}

QJsonObject readData(const QString &name)
{
    QFile file(QStringLiteral(":/pronunciation/data/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        LogUtils::printLog(kTag, QStringLiteral("内容文件缺失: ") + name, QString(), LogLevel::error);
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = JsonInput::parseDocument(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        LogUtils::printLog(kTag, QStringLiteral("内容文件无法解析: %1: %2").arg(name, error.errorString()), QString(),
                           LogLevel::error);
    return document.object();
}

QList<PronunciationRule> loadRules()
{
    QList<PronunciationRule> rules;
    for (const QJsonValue &value : readData(QStringLiteral("pronunciation_rules")).value(u"rules").toArray()) {
        const QJsonObject object = value.toObject();
        PronunciationRule rule;
        rule.id = object.value(u"id").toString();
        rule.title = object.value(u"title").toString();
        rule.categoryName = object.value(u"categoryName").toString();
        rule.description = object.value(u"description").toString();
        rule.category = ruleCategoryFromName(object.value(u"category").toString()).value_or(RuleCategory::basic);
        rule.difficulty = object.value(u"difficulty").toInt(1);
        rule.content = object.value(u"content").toString();
        for (const QJsonValue &example : object.value(u"examples").toArray()) {
            const QJsonObject e = example.toObject();
            rule.examples << RuleExample{e.value(u"title").toString(), e.value(u"text").toString(),
                                         e.value(u"transcription").toString(), e.value(u"translation").toString()};
        }
        rules << rule;
    }
    return rules;
}

QList<PronunciationQuestion> loadQuestions()
{
    QList<PronunciationQuestion> questions;
    for (const QJsonValue &value : readData(QStringLiteral("pronunciation_questions")).value(u"questions").toArray()) {
        const QJsonObject object = value.toObject();
        PronunciationQuestion question;
        question.id = object.value(u"id").toString();
        question.prompt = object.value(u"prompt").toString();
        question.difficulty = object.value(u"difficulty").toInt(1);
        for (const QJsonValue &option : object.value(u"options").toArray()) {
            const QJsonObject o = option.toObject();
            question.options << QuestionOption{o.value(u"label").toString(), o.value(u"text").toString(),
                                               o.value(u"isCorrect").toBool()};
        }
        questions << question;
    }
    return questions;
}

} // namespace

QList<PronunciationCombination> PronunciationService::getPronunciationCombinations() const
{
    QList<PronunciationCombination> combinations;
    forEachSyllable([&](const PronunciationCombination &combination, const QString &) { combinations << combination; });
    return combinations;
}

QList<PronunciationRule> PronunciationService::getPronunciationRules() const
{
    static const QList<PronunciationRule> rules = loadRules();
    return rules;
}

QList<PronunciationQuestion> PronunciationService::getPracticeQuestions() const
{
    static const QList<PronunciationQuestion> questions = loadQuestions();
    return questions;
}

const QHash<QString, QString> &PronunciationService::audioKeys()
{
    static const QHash<QString, QString> keys = [] {
        QHash<QString, QString> out;
        forEachSyllable([&](const PronunciationCombination &combination, const QString &key) {
            out.insert(combination.syllable, key);
        });
        return out;
    }();
    return keys;
}
