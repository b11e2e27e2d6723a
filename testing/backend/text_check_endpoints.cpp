// The text-check endpoint: a real check of a Russian text. Spelling by hunspell's Russian
// dictionary (an unknown word is an error, corrected to hunspell's first suggestion); grammar by
// the authored table of typical learner errors in data/text_check/errors.json (a fragment found
// in the text is an error, corrected to its replacement). Scores, the corrected text, the comment
// and the suggestions follow the rule in data/text_check/README.md. Answers wait a little, as a
// real check would.
#include "endpoint_registry.h"
#include "backend_data.h"
#include "stand_in_backend.h"

#include <hunspell.hxx>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

namespace zt {

namespace {

using namespace std::chrono_literals;

const QString kPath = QStringLiteral("/api/text-check/check");
constexpr auto kDelay = 800ms;
// Counted in UTF-16 units of the text as sent, surrounding spaces included: 5000 pass, 5001 are
// refused. The refusal message repeats the number, so change both together.
constexpr int kMaxChars = 5000;
// Points taken off 100 for each grammar error; from the fifth error on the grammar score is 0.
constexpr double kGrammarPenalty = 20;
// Path without an extension; the checker adds ".aff" and ".dic" and needs both files.
const QString kDictionary = QStringLiteral("/usr/share/hunspell/ru_RU");

struct GrammarRule
{
    QString fragment;
    QString replacement;
    QString category;
    QString explanation;
};

// One error in the text. The position and the length of errorText are in UTF-16 units of the
// original text, and the correction may be empty when no suggestion is known.
struct Found
{
    int position = 0;
    QString errorText;
    QString correction;
    QString description;
    QString errorType;
    QString category;

    // One past the last character, so that errors can be treated as half-open ranges.
    int end() const { return position + int(errorText.size()); }
    // The category stays out of the reply; it serves only to choose a tip.
    QJsonObject toJson() const
    {
        return {{"position", position},
                {"errorText", errorText},
                {"correction", correction},
                {"description", description},
                {"errorType", errorType}};
    }
};

QString capitalised(const QString &text) { return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1); }

// 66.666 becomes 66.7.
double oneDecimal(double value) { return std::round(value * 10) / 10; }

// A single Cyrillic letter is enough, so a word of mixed scripts still goes to the dictionary,
// while a purely Latin one does not.
bool isCyrillic(const QString &word)
{
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// The tip of each kind of error, in the order the suggestions list them.
QString tipOf(const QString &category)
{
    if (category == QStringLiteral("preposition_case"))
        return QStringLiteral("注意前置词要求的格：表示地点的 в、на 接第六格，表示方向时接第四格。");
    if (category == QStringLiteral("uchit_izuchat"))
        return QStringLiteral("区分 учиться、изучать 和 учить：учиться 后面不直接接第四格名词，学习某门学科用 изучать 加第四格。");
    if (category == QStringLiteral("agreement"))
        return QStringLiteral("形容词、代词和物主代词要与所修饰的名词在性、数、格上保持一致。");
    if (category == QStringLiteral("nravitsya"))
        return QStringLiteral("用 нравиться 时，喜欢的人用第三格（Мне нравится...），喜欢的对象作主语，动词与它一致。");
    if (category == QStringLiteral("numerals"))
        return QStringLiteral("数词后的名词要变格：один 接单数第一格，два、три、четыре 接单数第二格，пять 以上接复数第二格。");
    if (category == QStringLiteral("spelling"))
        return QStringLiteral("注意单词拼写，可以借助词典核对字母和词尾。");
    // Also the answer for a category not named above, so a new category in the rule table works
    // without a change here but gets this general tip.
    return QStringLiteral("注意动词的搭配和支配关系，多读例句积累固定用法。");
}

// Holds the rules and the dictionary, both loaded in the constructor, and checks any number of
// texts against them. Grammar runs first because the spelling pass skips the words that a grammar
// error already covers.
class TextChecker
{
public:
    TextChecker()
    {
        for (const QJsonValue &value : BackendData::json(QStringLiteral("text_check/errors.json")).toArray()) {
            const QJsonObject rule = value.toObject();
            m_rules << GrammarRule{rule.value(QStringLiteral("fragment")).toString(), rule.value(QStringLiteral("replacement")).toString(),
                                   rule.value(QStringLiteral("category")).toString(),
                                   rule.value(QStringLiteral("explanation")).toString()};
        }
        // Without both files m_hunspell stays null and the checker still works: grammar is checked
        // as usual, and the spelling score is always 100.
        if (QFile::exists(kDictionary + QStringLiteral(".aff")) && QFile::exists(kDictionary + QStringLiteral(".dic")))
            m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(kDictionary + QStringLiteral(".aff")).constData(),
                                                    QFile::encodeName(kDictionary + QStringLiteral(".dic")).constData());
        else
            qWarning("[stand-in] text check: %s.dic is missing (Debian package hunspell-ru); spelling is not checked",
                     qPrintable(kDictionary));
    }

    QJsonObject check(const QString &text) const
    {
        // Grammar: every place a fragment of the table stands, in the table's case or, for a
        // fragment in lower case, capitalised at a sentence's start; places that overlap one
        // found before are left out.
        QList<Found> grammar;
        // Ranges that only touch do not overlap: with an error at 5 to 9, a fragment starting at 9
        // is kept, one starting at 8 is dropped. The lambda sees the list as it grows, and the
        // spelling pass uses it again.
        const auto overlaps = [&grammar](int from, int to) {
            return std::any_of(grammar.cbegin(), grammar.cend(), [&](const Found &f) { return from < f.end() && f.position < to; });
        };
        // The order of the table decides between overlapping fragments: the earlier rule wins, so
        // a longer fragment has to stand before a shorter one it contains.
        for (const GrammarRule &rule : m_rules) {
            QList<QPair<QString, QString>> spellings{{rule.fragment, rule.replacement}};
            // Only lower-case fragments get the second spelling. The replacement is capitalised
            // with it, so that the correction keeps the capital.
            if (!rule.fragment.isEmpty() && rule.fragment.at(0).isLower())
                spellings << qMakePair(capitalised(rule.fragment), capitalised(rule.replacement));
            for (const auto &[fragment, replacement] : spellings) {
                // A plain, case-sensitive substring search without word boundaries: a fragment is
                // also found inside a longer word.
                for (qsizetype at = text.indexOf(fragment); at >= 0; at = text.indexOf(fragment, at + fragment.size())) {
                    if (overlaps(int(at), int(at + fragment.size())))
                        continue;
                    grammar << Found{int(at), fragment, replacement, rule.explanation, QStringLiteral("grammar"), rule.category};
                }
            }
        }
        // The errors were found rule by rule; the reply lists them in the order of the text.
        std::sort(grammar.begin(), grammar.end(), [](const Found &a, const Found &b) { return a.position < b.position; });

        // Spelling: every Cyrillic word outside the grammar errors that the dictionary lacks.
        static const QRegularExpression wordPattern(QStringLiteral("[\\p{L}\\x{0301}]+(?:-[\\p{L}\\x{0301}]+)*"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
        QList<Found> spelling;
        int words = 0;
        for (auto it = wordPattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // Counted before the filters below, so Latin words and words inside grammar errors
            // still add to the total the spelling score is measured against.
            ++words;
            const QString word = match.captured();
            const int at = int(match.capturedStart());
            if (!m_hunspell || !isCyrillic(word) || overlaps(at, at + int(word.size())))
                continue;
            // The stress mark is dropped only for the lookup. The error keeps the word as written,
            // so its length still covers the right stretch of text when it is replaced.
            const QString bare = QString(word).remove(QChar(0x0301));
            if (m_hunspell->spell(bare.toStdString()))
                continue;
            const std::vector<std::string> suggestions = m_hunspell->suggest(bare.toStdString());
            const QString first = suggestions.empty() ? QString() : QString::fromStdString(suggestions.front());
            const QString description = first.isEmpty()
                                            ? QStringLiteral("词典里没有“%1”，请核对拼写。").arg(word)
                                            : QStringLiteral("词典里没有“%1”，可能应写作“%2”。").arg(word, first);
            spelling << Found{at, word, first, description, QStringLiteral("spelling"), QStringLiteral("spelling")};
        }

        // The corrected text: every correction put in, from the last to the first.
        QList<Found> all = grammar + spelling;
        // Working backwards keeps the remaining positions valid: with errors at 3 and 20,
        // replacing the one at 20 first leaves position 3 untouched even when the lengths differ.
        // Errors do not overlap, so no replacement cuts into another.
        std::sort(all.begin(), all.end(), [](const Found &a, const Found &b) { return a.position > b.position; });
        QString corrected = text;
        // A misspelling without a suggestion stays in the corrected text as it was, but still
        // counts in the score.
        for (const Found &found : all)
            if (!found.correction.isEmpty())
                corrected.replace(found.position, found.errorText.size(), found.correction);

        // Avoids a division by zero for a text without words: "123" scores 100 * (1 - 0) / 1 =
        // 100.
        const int wordCount = std::max(words, 1);
        const double grammarScore = std::max(0.0, 100 - kGrammarPenalty * double(grammar.size()));
        const double spellingScore = oneDecimal(100.0 * double(wordCount - spelling.size()) / wordCount);
        // One grammar error gives 80, and one misspelling in three words gives 66.7; together 0.6
        // * 80 + 0.4 * 66.7 = 74.68, reported as 74.7.
        const double overallScore = oneDecimal(0.6 * grammarScore + 0.4 * spellingScore);

        QStringList suggestions;
        // Back in text order, so the tips follow the first appearance of their kind of error.
        // Several errors of one kind give a single tip.
        std::sort(all.begin(), all.end(), [](const Found &a, const Found &b) { return a.position < b.position; });
        for (const Found &found : all)
            if (!suggestions.contains(tipOf(found.category)))
                suggestions << tipOf(found.category);

        QJsonArray grammarJson, spellingJson;
        for (const Found &found : grammar)
            grammarJson << found.toJson();
        for (const Found &found : spelling)
            spellingJson << found.toJson();
        return {{"originalText", text},
                {"correctedText", corrected},
                {"overallScore", overallScore},
                {"grammarScore", grammarScore},
                {"spellingScore", spellingScore},
                {"grammarErrors", grammarJson},
                {"spellingErrors", spellingJson},
                {"overallComment", comment(int(grammar.size()), int(spelling.size()), overallScore)},
                {"suggestions", QJsonArray::fromStringList(suggestions)}};
    }

private:
    // With flawless spelling, one grammar error leaves 88 and gets the mildest remark, three leave
    // 64 and get the middle one, four leave 52 and get the last.
    static QString comment(int grammar, int spelling, double overall)
    {
        if (grammar + spelling == 0)
            return QStringLiteral("没有发现语法或拼写错误，用词和变格都很规范，继续保持！");
        QString text = QStringLiteral("共发现 %1 处问题：语法错误 %2 处，拼写错误 %3 处。").arg(grammar + spelling).arg(grammar).arg(spelling);
        if (overall >= 80)
            text += QStringLiteral("整体表达基本正确，改正这些小问题后会更地道。");
        else if (overall >= 60)
            text += QStringLiteral("意思基本能看懂，但要注意下面指出的语法规则。");
        else
            text += QStringLiteral("错误较多，建议对照修正后的文本逐句复习相关语法。");
        return text;
    }

    QList<GrammarRule> m_rules;
    // Null when the dictionary files are missing; check tests it before each lookup.
    std::unique_ptr<Hunspell> m_hunspell;
};

void addTextCheckRoutes(StandInBackend &backend, StandInStore &)
{
    // The dictionary loads once, at the first check.
    const auto checker = std::make_shared<std::optional<TextChecker>>();
    backend.setReplyDelay(kPath, kDelay);
    backend.addRoute(QStringLiteral("POST"), kPath, [checker](const RecordedRequest &request) {
        const QJsonValue text = request.jsonBody().value(QStringLiteral("russianText"));
        // Refused before the checker is built, so a bad request never loads the dictionary.
        // Trimming serves only this test: the text is checked as sent, which keeps the positions
        // valid for the caller.
        if (!text.isString() || text.toString().trimmed().isEmpty())
            return StandInReply::object({{"success", false}, {"message", QStringLiteral("要检查的文本不能为空")}, {"code", 4000}}, 400);
        if (text.toString().size() > kMaxChars)
            return StandInReply::object({{"success", false}, {"message", QStringLiteral("文本过长，最多 5000 个字符")}, {"code", 4003}}, 400);
        if (!checker->has_value())
            checker->emplace();
        return StandInReply::object({{"success", true}, {"message", QStringLiteral("检查完成")}, {"code", 200}, {"data", (*checker)->check(text.toString())}},
                        200);
    });
}

// Ties the name "text_check" to the function that adds the routes. It is constructed during static
// initialisation, and no other source file can refer to it by name.
const EndpointRegistry textCheckEndpoints{"text_check", &addTextCheckRoutes};

} // namespace

} // namespace zt
