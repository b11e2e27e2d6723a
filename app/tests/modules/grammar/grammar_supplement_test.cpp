#include <gtest/gtest.h>

#include "question_words.h"
#include "supplement_set_shapes.h"

#include "modules/grammar/grammar_test_bank_supplement.h"
#include "russian_spelling.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>

// The supplementary question bank: its look-up, and every set against how it is written.
namespace {

using supplement::SetShape;

// Words hunspell's Russian dictionary does not know that the sets use on purpose: letters named on
// their own in a rule ("ж, ш, ч, щ之后写и", "н-形式") and a participle the dictionary lacks.
const QSet<QString> kAllowedWords{u"г"_qs, u"ж"_qs, u"х"_qs, u"ч"_qs, u"ш"_qs, u"щ"_qs,
                                  u"ы"_qs, u"н"_qs, u"л"_qs, u"пишущаяся"_qs};

const QString kPendingKeys[] = {QStringLiteral("complex_sentences"), QStringLiteral("mood_modality"),
                                QStringLiteral("lexical_grammar"), QStringLiteral("phonetic_grammar")};

QString utf8(const char *text) { return QString::fromUtf8(text); }

using grammar_questions::russianWords;

struct Verdict
{
    // "key id: what is wrong" (id "-" for the set as a whole).
    QStringList problems;
    // Why the spelling was not checked, when it was not.
    QString spellingUnavailable;
};

// Everything a set must keep: its shape (ids, topic ids, options, answer positions, kinds, named
// answers, quoted questions) and the rules every question follows.
Verdict check(const SetShape &shape, const QList<GrammarQuestion> &set)
{
    Verdict verdict;
    const QString key = utf8(shape.key);
    const auto fault = [&](const QString &id, const QString &what) {
        verdict.problems << QStringLiteral("%1 %2: %3").arg(key, id, what);
    };
    if (set.size() != shape.count)
        fault(u"-"_qs, QStringLiteral("%1 questions, not %2").arg(set.size()).arg(shape.count));

    std::array<int, 4> four{}, kinds{};
    std::array<int, 2> two{};
    QSet<QString> asked;
    QHash<QString, QString> firstWithWord;
    static const QHash<char, QString> openings{{'S', u"选择："_qs}, {'F', u"填空："_qs}, {'J', u"判断："_qs}, {'T', u"翻译："_qs}};
    static const QStringList kindWords{u"选择"_qs, u"填空"_qs, u"判断"_qs, u"翻译"_qs};
    for (int position = 1; position <= set.size(); ++position) {
        const GrammarQuestion &q = set.at(position - 1);
        const auto block = std::find_if(shape.blocks.begin(), shape.blocks.end(), [position](const supplement::Block &b) {
            return b.from <= position && position <= b.to;
        });
        if (block == shape.blocks.end()) {
            fault(q.id, QStringLiteral("no id is written for position %1").arg(position));
        } else {
            const QString id = QStringLiteral("%1_%2").arg(utf8(block->prefix)).arg(block->firstNumber + position - block->from);
            if (q.id != id)
                fault(q.id, QStringLiteral("stands at position %1, which is %2's").arg(position).arg(id));
            if (q.topicId != utf8(block->topicId))
                fault(q.id, QStringLiteral("topic id %1, not %2").arg(q.topicId, utf8(block->topicId)));
        }

        const bool trueFalse =
            std::count(shape.twoOptionPositions.begin(), shape.twoOptionPositions.end(), position) > 0;
        if (q.options.size() != (trueFalse ? 2 : 4))
            fault(q.id, QStringLiteral("%1 options, not %2").arg(q.options.size()).arg(trueFalse ? 2 : 4));
        if (trueFalse) {
            QStringList pair{u"正确"_qs, u"错误"_qs};
            for (const supplement::Pair &p : shape.pairs)
                if (p.position == position)
                    pair = {utf8(p.first), utf8(p.second)};
            if (q.options != pair)
                fault(q.id, QStringLiteral("offers %1, not %2").arg(q.options.join(u" / "), pair.join(u" / ")));
        }
        if (QSet<QString>(q.options.begin(), q.options.end()).size() != q.options.size())
            fault(q.id, QStringLiteral("offers one text twice: %1").arg(q.options.join(u" / ")));
        if (q.correctAnswer < 0 || q.correctAnswer >= q.options.size())
            fault(q.id, QStringLiteral("answer index %1 outside its %2 options").arg(q.correctAnswer).arg(q.options.size()));
        else if (q.options.size() == 4)
            ++four[size_t(q.correctAnswer)];
        else if (q.options.size() == 2)
            ++two[size_t(q.correctAnswer)];

        if (shape.kinds && position <= int(std::strlen(shape.kinds))) {
            const char kind = shape.kinds[position - 1];
            if (openings.contains(kind) && !q.question.startsWith(openings.value(kind)))
                fault(q.id, QStringLiteral("does not open with %1").arg(openings.value(kind)));
        }
        for (int k = 0; k < 4; ++k)
            kinds[size_t(k)] += q.question.startsWith(kindWords.at(k)) ? 1 : 0;

        if (q.explanation.trimmed().isEmpty())
            fault(q.id, u"has no explanation"_qs);
        const QString asking = q.question + QChar(0x1f) + q.options.join(QChar(0x1e));
        if (asked.contains(asking))
            fault(q.id, u"asks an earlier question again, with the same options"_qs);
        asked.insert(asking);

        for (const QString &text : QStringList{q.question, q.explanation} + q.options) {
            for (const QString &word : russianWords(text))
                if (!firstWithWord.contains(word))
                    firstWithWord.insert(word, q.id);
            for (const QString &mixed : zt::mixedScriptWords(text))
                fault(q.id, QStringLiteral("mixes Latin letters into %1").arg(mixed));
            for (const QString &mark : zt::misplacedStressMarks(text))
                fault(q.id, QStringLiteral("a stress mark out of place in %1").arg(mark));
        }
    }
    if (four != shape.fourOptionAnswers || two != shape.twoOptionAnswers)
        fault(u"-"_qs, QStringLiteral("right answers by position %1/%2/%3/%4; %5/%6, not %7/%8/%9/%10; %11/%12")
                           .arg(four[0]).arg(four[1]).arg(four[2]).arg(four[3]).arg(two[0]).arg(two[1])
                           .arg(shape.fourOptionAnswers[0]).arg(shape.fourOptionAnswers[1])
                           .arg(shape.fourOptionAnswers[2]).arg(shape.fourOptionAnswers[3])
                           .arg(shape.twoOptionAnswers[0]).arg(shape.twoOptionAnswers[1]));
    if (kinds != shape.kindCounts)
        fault(u"-"_qs, QStringLiteral("kinds %1, %2, %3, %4, not %5, %6, %7, %8")
                           .arg(kinds[0]).arg(kinds[1]).arg(kinds[2]).arg(kinds[3]).arg(shape.kindCounts[0])
                           .arg(shape.kindCounts[1]).arg(shape.kindCounts[2]).arg(shape.kindCounts[3]));

    for (const supplement::Named &named : shape.named) {
        if (named.position > set.size())
            continue;
        const GrammarQuestion &q = set.at(named.position - 1);
        int at = named.option;
        if (at < 0)
            at = int(q.options.indexOf(utf8(named.text)));
        if (at < 0 || at >= q.options.size()) {
            fault(q.id, QStringLiteral("does not offer %1").arg(utf8(named.text)));
            continue;
        }
        if (named.text && q.options.at(at) != utf8(named.text))
            fault(q.id, QStringLiteral("option %1 is %2, not %3").arg(at + 1).arg(q.options.at(at), utf8(named.text)));
        if (named.answer == supplement::Named::right && q.correctAnswer != at)
            fault(q.id, QStringLiteral("is answered by option %1, not %2").arg(q.correctAnswer + 1).arg(at + 1));
        if (named.answer == supplement::Named::wrong && q.correctAnswer == at)
            fault(q.id, QStringLiteral("is answered by option %1, which is a wrong one").arg(at + 1));
    }
    for (const supplement::Quoted &quoted : shape.quoted) {
        const auto q = std::find_if(set.begin(), set.end(), [&](const GrammarQuestion &g) { return g.id == utf8(quoted.id); });
        if (q == set.end()) {
            fault(utf8(quoted.id), u"is missing"_qs);
            continue;
        }
        QStringList options;
        for (const char *option : quoted.options)
            options << utf8(option);
        if ((quoted.question && q->question != utf8(quoted.question)) || (!options.isEmpty() && q->options != options) ||
            (quoted.correctAnswer >= 0 && q->correctAnswer != quoted.correctAnswer) ||
            (quoted.explanation && q->explanation != utf8(quoted.explanation)))
            fault(q->id, u"differs from its quoted text"_qs);
    }

    const QStringList words = firstWithWord.keys();
    const zt::SpellingCheck spelling = zt::checkRussianSpelling(QSet<QString>(words.begin(), words.end()));
    verdict.spellingUnavailable = spelling.unavailable;
    for (const QString &word : spelling.unknown)
        if (!kAllowedWords.contains(word.toLower()))
            fault(firstWithWord.value(word), QStringLiteral("unknown word %1").arg(word));
    return verdict;
}

const SetShape *shapeOf(const QString &key)
{
    for (const SetShape &shape : supplement::setShapes())
        if (utf8(shape.key) == key)
            return &shape;
    return nullptr;
}

TEST(GrammarSupplement, LookUpAnswersItsKeysExactly)
{
    int total = 0;
    for (const SetShape &shape : supplement::setShapes()) {
        SCOPED_TRACE(shape.key);
        const QList<GrammarQuestion> set = GrammarTestBankSupplement::getSupplementTests(utf8(shape.key));
        EXPECT_EQ(set.size(), shape.count);
        total += int(set.size());
    }
    EXPECT_EQ(supplement::setShapes().size(), 34u);
    EXPECT_EQ(total, 935);
    for (const QString &key : kPendingKeys)
        EXPECT_TRUE(GrammarTestBankSupplement::getSupplementTests(key).isEmpty()) << key.toStdString();
    for (const QString &key : {u"Noun_plural_forms"_qs, u"noun_plural_forms "_qs, u" adverbs"_qs, QString(),
                               u"parenthetical_words"_qs, u"no_such_topic"_qs})
        EXPECT_TRUE(GrammarTestBankSupplement::getSupplementTests(key).isEmpty()) << '"' << key.toStdString() << '"';

    // Two topics of motion verbs, one letter apart in their builders, with ids in common.
    const QList<GrammarQuestion> motion = GrammarTestBankSupplement::getSupplementTests(u"motion_verbs"_qs);
    const QList<GrammarQuestion> ofMotion = GrammarTestBankSupplement::getSupplementTests(u"verbs_of_motion"_qs);
    ASSERT_EQ(motion.size(), 15);
    ASSERT_EQ(ofMotion.size(), 10);
    EXPECT_EQ(motion.first().id, ofMotion.first().id);
    EXPECT_NE(motion.first().question, ofMotion.first().question);
    EXPECT_EQ(motion.last().topicId, u"motion_verbs"_qs);
    EXPECT_EQ(ofMotion.last().topicId, u"verbs_of_motion"_qs);

    // What a caller does to its list leaves the next call's list as it was.
    QList<GrammarQuestion> first = GrammarTestBankSupplement::getSupplementTests(u"adverbs"_qs);
    const QList<GrammarQuestion> untouched = first;
    ASSERT_EQ(first.size(), 30);
    first.first().options.clear();
    first.first().question = u"changed"_qs;
    std::reverse(first.begin(), first.end());
    first.removeLast();
    const QList<GrammarQuestion> second = GrammarTestBankSupplement::getSupplementTests(u"adverbs"_qs);
    EXPECT_EQ(second, untouched);
    EXPECT_EQ(second.first().id, u"adverb_sup_1"_qs);
}

// The last twenty questions of the noun cases are the verb aspects' block; the verb aspects keep
// their own thirty.
TEST(GrammarSupplement, TheNounCasesEndWithAVerbAspectBlock)
{
    const QList<GrammarQuestion> cases = GrammarTestBankSupplement::getSupplementTests(u"noun_cases"_qs);
    ASSERT_EQ(cases.size(), 50);
    EXPECT_EQ(cases.at(29).id, u"noun_sup_30"_qs);
    EXPECT_EQ(cases.at(29).topicId, u"noun_cases"_qs);
    EXPECT_EQ(cases.at(30).id, u"verb_aspect_sup_31"_qs);
    EXPECT_EQ(cases.at(30).topicId, u"verb_aspects"_qs);
    EXPECT_EQ(cases.last().id, u"verb_aspect_sup_50"_qs);
    const QList<GrammarQuestion> aspects = GrammarTestBankSupplement::getSupplementTests(u"verb_aspects"_qs);
    ASSERT_EQ(aspects.size(), 30);
    EXPECT_EQ(aspects.last().id, u"verb_sup_30"_qs);
}

TEST(GrammarSupplement, EverySetIsWrittenToItsShape)
{
    QString unavailable;
    for (const SetShape &shape : supplement::setShapes()) {
        const Verdict verdict = check(shape, GrammarTestBankSupplement::getSupplementTests(utf8(shape.key)));
        EXPECT_TRUE(verdict.problems.isEmpty()) << verdict.problems.join(u'\n').toStdString();
        unavailable = verdict.spellingUnavailable;
    }
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "spelling not checked: " << unavailable.toStdString();
}

// A set with one fault of each kind: every fault is found, under the set's key and the question's id.
TEST(GrammarSupplement, TheCheckFindsWhatIsWrongWithASet)
{
    const SetShape *shape = shapeOf(u"motion_verbs"_qs);
    ASSERT_NE(shape, nullptr);
    QList<GrammarQuestion> set = GrammarTestBankSupplement::getSupplementTests(u"motion_verbs"_qs);
    ASSERT_EQ(set.size(), 15);
    ASSERT_TRUE(check(*shape, set).problems.isEmpty());

    set[1].correctAnswer = 4;
    set[4].explanation += u" Это книгга."_qs;
    set[5].question = set.at(4).question;
    set[5].options = set.at(4).options;
    set.removeLast();
    const Verdict verdict = check(*shape, set);
    const QString found = verdict.problems.join(u'\n');
    SCOPED_TRACE(found.toStdString());
    EXPECT_TRUE(found.contains(u"motion_verbs -: 14 questions, not 15"_qs));
    EXPECT_TRUE(found.contains(u"motion_verbs motion_verb_sup_2: answer index 4 outside its 4 options"_qs));
    EXPECT_TRUE(found.contains(u"motion_verbs motion_verb_sup_6: asks an earlier question again"_qs));
    if (verdict.spellingUnavailable.isEmpty())
        EXPECT_TRUE(found.contains(u"motion_verbs motion_verb_sup_5: unknown word книгга"_qs));
    // The shape's histogram and the fourth kind no longer add up either.
    EXPECT_TRUE(found.contains(u"motion_verbs -: right answers by position"_qs));
}

} // namespace
