/*
 * Tests the syntax, phonetics, style, vocabulary and other-topic question banks, thirty lists of
 * forty questions. Each list has a compact written row that is expanded into a layout for forty
 * positions, and the check compares a built list with that layout and gathers what it finds as
 * text. The expansion and the check are tested too, the first with malformed rows and the second
 * with a list spoilt on purpose. Other tests compare the banks with one another and with the
 * course, whose sources are wrapped to record which were asked. Positions in the rows count from
 * one, while list indexes and right answers count from zero.
 */
#include <gtest/gtest.h>

#include "bank_list_shapes.h"
#include "question_words.h"

#include "modules/grammar/grammar_course.h"
#include "modules/grammar/grammar_test_others.h"
#include "modules/grammar/grammar_test_phonetics.h"
#include "modules/grammar/grammar_test_style.h"
#include "modules/grammar/grammar_test_syntax.h"
#include "modules/grammar/grammar_test_syntax_part2.h"
#include "modules/grammar/grammar_test_syntax_part3.h"
#include "modules/grammar/grammar_test_vocabulary.h"
#include "russian_spelling.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

// The syntax, phonetics, style, vocabulary and other-topic banks: their look-ups, their place in a
// topic test, and every list against how it is written.
namespace grammar_banks {

using banks::ListShape;
using Bank = QList<GrammarQuestion> (*)(const QString &);

QString utf8(const char *text) { return QString::fromUtf8(text); }

// One letter for each position: C choose, F fill in, T translate, J judge. Each group of four ends
// with J, which is why a standard layout has two options at 4, 8 and so on up to 40. The letter of
// position p stands at index p - 1.
const QString kStandardKinds = QStringLiteral("CFTJCFTJFTCJTFCJTFCJTFCJTFCJTCFJTCFJTCFJ");
// The positions, counted from one, whose right option is by default the last. They are the C
// positions of the standard kinds except the first: C also stands at position 1, but the answer
// there stays option 1.
const QList<int> kStandardChooseAll{5, 11, 15, 19, 23, 27, 30, 34, 38};

// The 40 letters of a kinds row, or nullopt when it is malformed.
std::optional<QString> expandKinds(const QString &row)
{
    if (row == u"standard"_qs)
        return kStandardKinds;
    QString kinds = row;
    // Rows may be written in groups for the eye. The blanks go first, and only then must exactly
    // forty letters remain.
    kinds.remove(u' ');
    static const QRegularExpression letters(QStringLiteral("^[CFTJ]{40}$"));
    if (!letters.match(kinds).hasMatch())
        return std::nullopt;
    return kinds;
}

// The right option of each position, 0-based, from a row of 40 digits, "standard" or "standard
// except P: I, …" (1-based positions, each once); nullopt when the row is malformed.
std::optional<QList<int>> expandAnswers(const QString &row)
{
    // Positions that a standard row does not mention keep 0, the first option.
    QList<int> answers(40, 0);
    if (row.startsWith(u"standard")) {
        // Index 3 is the last of four options.
        for (int position : kStandardChooseAll)
            answers[position - 1] = 3;
        // Eight is the length of "standard". What follows must be nothing or an "except" list, so
        // "standard but 5: 1" is refused and not read as the plain standard row.
        const QString rest = row.mid(8).trimmed();
        if (rest.isEmpty())
            return answers;
        if (!rest.startsWith(u"except "))
            return std::nullopt;
        QSet<int> seen;
        // Seven is the length of "except " with its blank. Empty parts are kept by the split, so a
        // trailing comma leaves an entry that fails the pattern and the row is refused.
        for (const QString &entry : rest.mid(7).split(u',')) {
            static const QRegularExpression pair(QStringLiteral("^\\s*(\\d+):\\s*([0-3])\\s*$"));
            const auto match = pair.match(entry);
            if (!match.hasMatch())
                return std::nullopt;
            const int position = match.captured(1).toInt();
            // A position given twice is refused, since one of its two values would silently win. A
            // number too large for an int is caught as well, because toInt() then returns 0.
            if (position < 1 || position > 40 || seen.contains(position))
                return std::nullopt;
            seen.insert(position);
            // "5: 2" writes index 4, so the third option becomes the right one at position 5, in
            // place of the standard last option.
            answers[position - 1] = match.captured(2).toInt();
        }
        return answers;
    }
    QString digits = row;
    digits.remove(u' ');
    static const QRegularExpression forty(QStringLiteral("^[0-3]{40}$"));
    if (!forty.match(digits).hasMatch())
        return std::nullopt;
    for (int i = 0; i < 40; ++i)
        answers[i] = digits.at(i).digitValue();
    return answers;
}

// Tells the ready-made answers, such as "all of the above", from ordinary ones. 都对 and 都不对 must
// match whole, while the lettered pattern accepts forms like A和B都对 or C最佳. The check uses this to
// find stock options at places where the row has none.
bool isStockOption(const QString &option)
{
    static const QRegularExpression lettered(QStringLiteral("^[A-D](和[A-D])*(都对|最佳)$"));
    return option.startsWith(u"以上都") || option.startsWith(u"两者都") || option == u"都对"_qs || option == u"都不对"_qs ||
           lettered.match(option).hasMatch();
}

// Where a stock option stands: "两者都…" third, the others last.
int stockIndex(const QString &option) { return option.startsWith(u"两者都") ? 2 : 3; }

// A row after expansion. Mind the two ways of counting: kinds and answers are indexed from zero,
// while twoOption and the keys of stock hold positions from one.
struct Layout
{
    QString kinds;
    QList<int> answers;
    QSet<int> twoOption;
    // Position -> the stock options it offers (each a set of alternatives), by option index.
    QHash<int, QHash<int, QStringList>> stock;
};

// Expands a row, or gives nullopt when a part of it does not read. The order matters: kinds and
// two-option positions must be complete before the stock entries are read, because "FT" selects by
// both.
std::optional<Layout> layoutOf(const ListShape &shape, bool standard)
{
    const auto kinds = expandKinds(utf8(shape.kinds));
    const auto answers = expandAnswers(utf8(shape.answers));
    if (!kinds || !answers)
        return std::nullopt;
    Layout layout{*kinds, *answers, QSet<int>(shape.twoOption.begin(), shape.twoOption.end()), {}};
    if (standard)
        for (int position = 4; position <= 40; position += 4)
            layout.twoOption.insert(position);
    // Entries take effect from left to right, so a general one such as "FT:" can come first and
    // single positions can be corrected after it.
    for (const QString &entry : utf8(shape.stock).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(u':');
        const QString where = colon < 0 ? entry : entry.left(colon);
        const QString what = colon < 0 ? QString() : entry.mid(colon + 1);
        QList<int> positions;
        for (const QString &p : where.split(u',')) {
            if (p == u"FT"_qs) {
                // "FT" means the fill-in and translation positions that offer four options. One
                // that is judged right or wrong is passed over, as it has no place for a stock
                // option.
                for (int i = 1; i <= 40; ++i)
                    if ((layout.kinds.at(i - 1) == u'F' || layout.kinds.at(i - 1) == u'T') && !layout.twoOption.contains(i))
                        positions << i;
            } else if (p == u"C9"_qs) {
                // Takes the nine fixed positions without looking at the row's own kinds, so it
                // fits a row whose choose questions stand where the standard layout has them.
                positions << kStandardChooseAll;
            } else {
                bool number = false;
                positions << p.toInt(&number);
                if (!number)
                    return std::nullopt;
            }
        }
        for (int position : positions) {
            // Removes everything gathered so far for the position. An entry further right can fill
            // it again, as "5:none 5:两者都可以" does.
            if (what == u"none"_qs) {
                layout.stock.remove(position);
                continue;
            }
            // Texts parted by a bar are equally acceptable at one place. That place is taken from
            // the first of them, so the alternatives must belong at the same index.
            const QStringList alternatives = what.split(u'|');
            // A second entry for the same position and index replaces the first, while one for
            // another index is added. So 5:两者都可以 and 5:都不对 give position 5 stock options at
            // indexes 2 and 3.
            layout.stock[position][stockIndex(alternatives.first())] = alternatives;
        }
    }
    return layout;
}

// The opening words for a kind. 选择 has no colon because choose questions go on in different ways,
// such as 选择正确的. The default serves J, the only other letter that expandKinds lets through.
QString kindPrefix(QChar kind)
{
    switch (kind.unicode()) {
    case 'C': return QStringLiteral("选择");
    case 'F': return QStringLiteral("填空：");
    case 'T': return QStringLiteral("翻译：");
    default: return QStringLiteral("判断：");
    }
}

// Spelling that could not be checked is kept apart from the problems, so a machine without a
// speller skips that part and does not report faulty lists.
struct Verdict
{
    QStringList problems;
    QString spellingUnavailable;
};

// Words the dictionary lacks that the lists use on purpose: the names of the intonation
// constructions. Letters named on their own in a rule ("ж、ш、ц总是读硬音") pass as well.
const QSet<QString> kAllowedWords{u"ИК"_qs};

// Everything a list must keep: its count, ids, topic id, kinds, option counts, right options, stock
// options and where they stand, distinct options, no question asked twice, the quoted questions,
// and its Russian spelt right.
Verdict check(const ListShape &shape, const QList<GrammarQuestion> &list, bool standard)
{
    Verdict verdict;
    const QString topic = utf8(shape.topicId);
    // Files a problem under the topic and the id the question itself carries, which may be the
    // wrong one. The three texts are filled in with a single arg() call, so a percent sign inside
    // a question is not taken for a placeholder.
    const auto fault = [&](const QString &id, const QString &what) {
        verdict.problems << QStringLiteral("%1 %2: %3").arg(topic, id, what);
    };
    const std::optional<Layout> layout = layoutOf(shape, standard);
    // Without a layout there is nothing to compare the questions with, so the unreadable row is
    // the only problem reported.
    if (!layout) {
        fault(u"-"_qs, u"its row does not read"_qs);
        return verdict;
    }
    // A wrong count does not end the check: the questions that are there are still examined, up to
    // the fortieth.
    if (list.size() != 40)
        fault(u"-"_qs, QStringLiteral("%1 questions, not 40").arg(list.size()));

    // These two live outside the loop because they gather over the whole list: one serves to
    // notice a repeated question, the other maps each word to the id it is reported under.
    QSet<QString> asked;
    QHash<QString, QString> firstWithWord;
    // The upper limit keeps a short list from being read past its end and a long one from running
    // past the forty letters and answers of the layout.
    for (int position = 1; position <= std::min<qsizetype>(list.size(), 40); ++position) {
        const GrammarQuestion &q = list.at(position - 1);
        const QString id = QStringLiteral("%1_%2").arg(utf8(shape.prefix)).arg(position);
        if (q.id != id)
            fault(q.id, QStringLiteral("stands at position %1, which is %2's").arg(position).arg(id));
        if (q.topicId != topic)
            fault(q.id, QStringLiteral("topic id %1").arg(q.topicId));
        const QChar kind = layout->kinds.at(position - 1);
        if (!q.question.startsWith(kindPrefix(kind)))
            fault(q.id, QStringLiteral("does not open with %1").arg(kindPrefix(kind)));
        // The lists of the syntax banks' second and third parts, of phonetics and of style ask each
        // choose question for the right one(s).
        static const QSet<QString> askingForTheRightOne{
            u"infinitive_sentences"_qs, u"nominative_sentences"_qs, u"two_part_one_part_sentences"_qs,
            u"comparative_structures"_qs, u"negative_structures"_qs, u"conjunctions"_qs,
            u"phonetic_assimilation"_qs, u"stress_patterns"_qs, u"intonation_patterns"_qs, u"pronunciation_techniques"_qs,
            u"formal_style"_qs, u"colloquial_features"_qs, u"written_standards"_qs, u"register_differences"_qs};
        if (kind == u'C' && askingForTheRightOne.contains(topic) && !q.question.startsWith(u"选择正确的")
            && !q.question.startsWith(u"选择所有正确的"))
            fault(q.id, u"does not open with 选择正确的"_qs);

        const bool two = layout->twoOption.contains(position);
        // The order counts as well: 正确 is always index 0 and 错误 index 1, so the answer digit of a
        // judged question says directly whether its statement is true.
        if (two && q.options != QStringList{u"正确"_qs, u"错误"_qs})
            fault(q.id, QStringLiteral("offers %1, not 正确 / 错误").arg(q.options.join(u" / ")));
        if (!two && q.options.size() != 4)
            fault(q.id, QStringLiteral("%1 options, not 4").arg(q.options.size()));
        // Both numbers are raised by one for the message, so a stored answer of 2 is reported as
        // option 3.
        if (q.correctAnswer != layout->answers.at(position - 1))
            fault(q.id, QStringLiteral("answered by option %1, not %2").arg(q.correctAnswer + 1).arg(layout->answers.at(position - 1) + 1));
        // A set drops repeated texts, so it is smaller than the list exactly when two options are
        // the same.
        if (QSet<QString>(q.options.begin(), q.options.end()).size() != q.options.size())
            fault(q.id, QStringLiteral("offers one text twice: %1").arg(q.options.join(u" / ")));
        // A fill-in with four options has its gap; a judged fill-in shows its material whole.
        if (kind == u'F' && q.question.contains(u"_____") == two)
            fault(q.id, two ? u"a judged fill-in with a gap"_qs : u"a fill-in without its gap _____"_qs);
        // The other-topic lists translate sentences, except a numeral list's two short phrases
        // (a number with its noun, a fraction) at positions 3 and 7.
        static const QHash<QString, QSet<int>> phraseTranslations{
            {u"collective_numerals"_qs, {3, 7}}, {u"fractional_numerals"_qs, {3, 7}}, {u"verb_mood_detailed"_qs, {}},
            {u"verb_voice_detailed"_qs, {}}, {u"interjections"_qs, {}}};
        // A topic missing from the table is not held to this rule. One that is present with an
        // empty set must have a full sentence in each of its translations.
        if (kind == u'T' && phraseTranslations.contains(topic)) {
            static const QRegularExpression sentenceEnd(QStringLiteral("[。！？]$"));
            const bool phrase = phraseTranslations.value(topic).contains(position);
            // A fault in two cases: a phrase that ends like a sentence, or a sentence without its
            // closing mark. Equality of the two flags covers both.
            if (sentenceEnd.match(q.question).hasMatch() == phrase)
                fault(q.id, phrase ? u"translates a sentence where its list has a phrase"_qs
                                   : u"translates a phrase, not a sentence"_qs);
        }

        // Empty when the row names no stock option for this position, and then a stock option at
        // any index counts as a fault.
        const QHash<int, QStringList> expected = layout->stock.value(position);
        for (int i = 0; i < q.options.size(); ++i) {
            const QString &option = q.options.at(i);
            if (expected.contains(i)) {
                // The text at this index must be one of the alternatives, so an ordinary option
                // standing there is reported too.
                if (!expected.value(i).contains(option))
                    fault(q.id, QStringLiteral("option %1 is %2, not %3").arg(i + 1).arg(option, expected.value(i).join(u" or ")));
            } else if (isStockOption(option)) {
                fault(q.id, QStringLiteral("offers %1 where its row has none").arg(option));
            }
        }
        if (!two && q.options.size() == 4)
            for (auto it = expected.begin(); it != expected.end(); ++it)
                if (it.key() >= q.options.size())
                    fault(q.id, QStringLiteral("lacks %1").arg(it.value().join(u" or ")));

        grammar_questions::checkQuestionText(q, asked, firstWithWord, fault);
    }

    for (const banks::Quoted &quoted : shape.quoted) {
        // Looked up by id and not by position, so a quoted question that has moved is still
        // compared with its text.
        const auto q = std::find_if(list.begin(), list.end(), [&](const GrammarQuestion &g) { return g.id == utf8(quoted.id); });
        if (q == list.end()) {
            fault(utf8(quoted.id), u"is missing"_qs);
            continue;
        }
        QStringList options;
        for (const char *option : quoted.options)
            options << utf8(option);
        // Options and answer are always compared. Question and explanation are compared only where
        // the shape gives them; a null pointer leaves that text open.
        if ((quoted.question && q->question != utf8(quoted.question)) || q->options != options ||
            q->correctAnswer != quoted.correctAnswer || (quoted.explanation && q->explanation != utf8(quoted.explanation)))
            fault(q->id, u"differs from its quoted text"_qs);
    }

    const QStringList words = firstWithWord.keys();
    // Spelling is asked once for the whole list with each word counted once, so a misspelt word is
    // reported a single time, under the question noted for it.
    const zt::SpellingCheck spelling = zt::checkRussianSpelling(QSet<QString>(words.begin(), words.end()));
    verdict.spellingUnavailable = spelling.unavailable;
    for (const QString &word : spelling.unknown)
        if (word.size() > 1 && !kAllowedWords.contains(word))
            fault(firstWithWord.value(word), QStringLiteral("unknown word %1").arg(word));
    return verdict;
}

// Each list with the bank that answers for it and whether it keeps the standard layout.
struct Entry
{
    // Only the address is kept, so the shape tables have to outlive the entries.
    const ListShape *shape;
    Bank bank;
    bool standard;
};

std::vector<Entry> allLists()
{
    std::vector<Entry> all;
    // Picks the bank that makes a list itself, although the syntax bank would also answer for
    // these topics. The handed-on path has its own test, which compares the two.
    const auto syntaxBank = [](const QString &topic) -> Bank {
        static const QStringList part2{u"infinitive_sentences"_qs, u"nominative_sentences"_qs, u"two_part_one_part_sentences"_qs};
        static const QStringList part3{u"comparative_structures"_qs, u"negative_structures"_qs, u"conjunctions"_qs};
        if (part2.contains(topic))
            return &GrammarTestSyntaxPart2::getSyntaxPart2Tests;
        if (part3.contains(topic))
            return &GrammarTestSyntaxPart3::getSyntaxPart3Tests;
        return &GrammarTestSyntax::getSyntaxTests;
    };
    // The false means that two-option positions come from the shape alone; nothing is assumed
    // about every fourth question.
    for (const ListShape &shape : banks::syntaxShapes())
        all.push_back({&shape, syntaxBank(utf8(shape.topicId)), false});
    const std::pair<const char *, Bank> standardBanks[] = {
        {"phonetic_assimilation", &GrammarTestPhonetics::getPhoneticsTests}, {"stress_patterns", &GrammarTestPhonetics::getPhoneticsTests},
        {"intonation_patterns", &GrammarTestPhonetics::getPhoneticsTests}, {"pronunciation_techniques", &GrammarTestPhonetics::getPhoneticsTests},
        {"formal_style", &GrammarTestStyle::getStyleTests}, {"colloquial_features", &GrammarTestStyle::getStyleTests},
        {"written_standards", &GrammarTestStyle::getStyleTests}, {"register_differences", &GrammarTestStyle::getStyleTests},
        {"terminology_idioms", &GrammarTestVocabulary::getVocabularyTests}, {"semantic_classification", &GrammarTestVocabulary::getVocabularyTests},
        {"synonyms_analysis", &GrammarTestVocabulary::getVocabularyTests}, {"word_collocations", &GrammarTestVocabulary::getVocabularyTests},
        {"collective_numerals", &GrammarTestOthers::getOthersTests}, {"fractional_numerals", &GrammarTestOthers::getOthersTests},
        {"verb_mood_detailed", &GrammarTestOthers::getOthersTests}, {"verb_voice_detailed", &GrammarTestOthers::getOthersTests},
        {"interjections", &GrammarTestOthers::getOthersTests}};
    for (const ListShape &shape : banks::standardShapes()) {
        const auto bank = std::find_if(std::begin(standardBanks), std::end(standardBanks),
                                       [&](const auto &b) { return qstrcmp(b.first, shape.topicId) == 0; });
        // Each standard shape needs a row in the table above, because the result of the search is
        // used directly. Adding a shape therefore means adding its topic and bank there.
        all.push_back({&shape, bank->second, true});
    }
    return all;
}

// The look-up of each bank: its own topic ids in order, each with its forty under its prefix; ids
// that differ by case or a blank, the empty id and other banks' ids give an empty list.
TEST(GrammarBanks, EachBankAnswersItsTopicIdsExactly)
{
    const struct
    {
        Bank bank;
        // The ids the bank must answer, those it passes on to another bank included. For that
        // reason a topic can appear under more than one bank here.
        QStringList own;
        QStringList others;
    } banks[] = {
        {&GrammarTestSyntax::getSyntaxTests,
         QStringLiteral("parenthetical_words apposition detached_attributes detached_adverbials direct_indirect_speech "
                        "elliptical_sentences inversion infinitive_sentences nominative_sentences two_part_one_part_sentences "
                        "comparative_structures negative_structures conjunctions").split(u' '),
         {u"noun_cases"_qs, u"interjections"_qs}},
        {&GrammarTestSyntaxPart2::getSyntaxPart2Tests,
         QStringLiteral("infinitive_sentences nominative_sentences two_part_one_part_sentences comparative_structures "
                        "negative_structures conjunctions").split(u' '),
         // Handed on from the syntax bank, never back.
         {u"parenthetical_words"_qs, u"inversion"_qs}},
        {&GrammarTestSyntaxPart3::getSyntaxPart3Tests, QStringLiteral("comparative_structures negative_structures conjunctions").split(u' '),
         {u"infinitive_sentences"_qs, u"parenthetical_words"_qs}},
        {&GrammarTestPhonetics::getPhoneticsTests,
         QStringLiteral("phonetic_assimilation stress_patterns intonation_patterns pronunciation_techniques").split(u' '),
         {u"phonetic_grammar"_qs, u"formal_style"_qs}},
        {&GrammarTestStyle::getStyleTests, QStringLiteral("formal_style colloquial_features written_standards register_differences").split(u' '),
         {u"pronunciation_techniques"_qs, u"terminology_idioms"_qs, u"noun_cases"_qs, u"FORMAL_STYLE"_qs, u"Formal_Style"_qs}},
        {&GrammarTestVocabulary::getVocabularyTests,
         QStringLiteral("word_collocations synonyms_analysis semantic_classification terminology_idioms").split(u' '),
         {u"lexical_grammar"_qs, u"interjections"_qs}},
        {&GrammarTestOthers::getOthersTests,
         QStringLiteral("collective_numerals fractional_numerals verb_mood_detailed verb_voice_detailed interjections").split(u' '),
         {u"numerals"_qs, u"noun_cases"_qs}},
    };
    // The expected prefixes come from the shapes, since a prefix cannot be worked out from its
    // topic id: word_collocations has ids that begin with collocation.
    QHash<QString, QString> prefixOf;
    for (const Entry &entry : allLists())
        prefixOf.insert(utf8(entry.shape->topicId), utf8(entry.shape->prefix));
    int total = 0;
    for (const auto &b : banks) {
        for (const QString &topic : b.own) {
            SCOPED_TRACE(topic.toStdString());
            const QList<GrammarQuestion> list = b.bank(topic);
            // Stops the test before first() and last() are called on a list that might be empty.
            ASSERT_EQ(list.size(), 40);
            EXPECT_EQ(list.first().id, prefixOf.value(topic) + u"_1"_qs);
            EXPECT_EQ(list.last().id, prefixOf.value(topic) + u"_40"_qs);
            EXPECT_TRUE(std::all_of(list.begin(), list.end(), [&](const GrammarQuestion &q) { return q.topicId == topic; }));
            EXPECT_TRUE(b.bank(topic.left(1).toUpper() + topic.mid(1)).isEmpty());
            EXPECT_TRUE(b.bank(topic + u' ').isEmpty());
            EXPECT_TRUE(b.bank(u' ' + topic).isEmpty());
        }
        for (const QString &other : b.others)
            EXPECT_TRUE(b.bank(other).isEmpty()) << other.toStdString();
        EXPECT_TRUE(b.bank(QString()).isEmpty());
    }
    // Counted over the shape entries and not over the table above. There, handed-on topics appear
    // under several banks, which makes 39 rows for 30 lists; here each list counts once, and 30
    // times 40 gives 1200.
    for (const Entry &entry : allLists())
        total += int(entry.bank(utf8(entry.shape->topicId)).size());
    EXPECT_EQ(allLists().size(), 30u);
    EXPECT_EQ(total, 1200);
}

// The syntax bank hands six ids on and the part-two bank three, and each returns the other bank's
// list as that bank made it.
TEST(GrammarBanks, HandedOnIdsGiveTheOtherBanksListUnchanged)
{
    for (const char *topic : {"infinitive_sentences", "nominative_sentences", "two_part_one_part_sentences"}) {
        SCOPED_TRACE(topic);
        const QList<GrammarQuestion> own = GrammarTestSyntaxPart2::getSyntaxPart2Tests(utf8(topic));
        ASSERT_EQ(own.size(), 40);
        EXPECT_EQ(GrammarTestSyntax::getSyntaxTests(utf8(topic)), own);
    }
    for (const char *topic : {"comparative_structures", "negative_structures", "conjunctions"}) {
        SCOPED_TRACE(topic);
        const QList<GrammarQuestion> own = GrammarTestSyntaxPart3::getSyntaxPart3Tests(utf8(topic));
        ASSERT_EQ(own.size(), 40);
        EXPECT_EQ(GrammarTestSyntax::getSyntaxTests(utf8(topic)), own);
        // These three go through two hand-ons, so the result is compared at both the syntax bank
        // and the part-two bank.
        EXPECT_EQ(GrammarTestSyntaxPart2::getSyntaxPart2Tests(utf8(topic)), own);
    }
}

// What a caller does to its list leaves the next call's list as it was.
TEST(GrammarBanks, EveryCallBuildsNewRecords)
{
    for (const Entry &entry : allLists()) {
        const QString topic = utf8(entry.shape->topicId);
        QList<GrammarQuestion> first = entry.bank(topic);
        // The copy shares data with the other list until that one is written to, and so keeps the
        // records as they were built.
        const QList<GrammarQuestion> untouched = first;
        ASSERT_FALSE(first.isEmpty()) << topic.toStdString();
        first.first().options.clear();
        first.last().question = u"changed"_qs;
        first.removeAt(1);
        EXPECT_EQ(entry.bank(topic), untouched) << topic.toStdString();
    }
}

// The rows are read as written: the usual layout with its exceptions at 1-based positions, and a
// malformed row is refused rather than read as something else.
TEST(GrammarBanks, StandardExceptRowsExpandAtTheirPositions)
{
    const auto plain = expandAnswers(u"standard"_qs);
    ASSERT_TRUE(plain);
    QList<int> threes;
    for (int i = 0; i < 40; ++i)
        if (plain->at(i) == 3)
            threes << i + 1;
    EXPECT_EQ(threes, kStandardChooseAll);
    // Forty positions less the nine that have the last option right.
    EXPECT_EQ(plain->count(0), 31);

    // Covers both uses of an exception: position 5 lowers a standard 3 to 2, while 1, 31 and 40
    // replace a standard 0.
    const auto except = expandAnswers(u"standard except 1: 3, 5: 2, 31: 1, 40: 1"_qs);
    ASSERT_TRUE(except);
    EXPECT_EQ(except->at(0), 3);
    EXPECT_EQ(except->at(4), 2);
    EXPECT_EQ(except->at(10), 3) << "an untouched choose position keeps its last option";
    EXPECT_EQ(except->at(30), 1);
    EXPECT_EQ(except->at(39), 1);
    EXPECT_EQ(except->at(1), 0);

    EXPECT_EQ(expandAnswers(u"0030 3030 0330 3033 0333 0030 3030 3300 0300 3300"_qs)->mid(0, 8), (QList<int>{0, 0, 3, 0, 3, 0, 3, 0}));
    // In turn: a position below and one above the range, an option index above 3, a position given
    // twice, a wrong word after "standard", and too few digits.
    for (const QString &bad : {u"standard except 0: 1"_qs, u"standard except 41: 1"_qs, u"standard except 5: 4"_qs,
                               u"standard except 5: 1, 5: 2"_qs, u"standard but 5: 1"_qs, u"0000"_qs})
        EXPECT_FALSE(expandAnswers(bad)) << bad.toStdString();

    EXPECT_EQ(expandKinds(u"standard"_qs)->mid(12, 8), u"TFCJTFCJ"_qs);
    // A row that leaves the rhythm of four: its fourth group ends with C, so the judged question
    // comes at position 17 and not at 16. The letters must be kept as written, not forced into the
    // standard pattern.
    EXPECT_EQ(expandKinds(u"CFTJ CFTJ FTCJ TFTC JFTC JFCJ TFCJ TCFJ TCFJ TCFJ"_qs)->mid(12, 9), u"TFTCJFTCJ"_qs);
    EXPECT_FALSE(expandKinds(u"CFTJ CFTX"_qs));

    // Stock options: a later entry adds to a position, "none" clears what came before.
    const ListShape shape{"t", "t", "standard", "standard", {6}, "FT:以上都可以 C9:以上都正确 5:none 5:两者都可以 5:都不对", {}};
    // Position 5 shows the order of entries. C9 puts 以上都正确 at index 3, "none" clears it, and the
    // last two entries set index 2 and index 3 anew.
    const auto layout = layoutOf(shape, true);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->stock.value(2).value(3), QStringList{u"以上都可以"_qs});
    EXPECT_FALSE(layout->stock.contains(6)) << "a judged fill-in has no stock option";
    EXPECT_FALSE(layout->stock.contains(4)) << "nor a true-or-false question";
    EXPECT_EQ(layout->stock.value(11).value(3), QStringList{u"以上都正确"_qs});
    EXPECT_EQ(layout->stock.value(5).value(2), QStringList{u"两者都可以"_qs});
    EXPECT_EQ(layout->stock.value(5).value(3), QStringList{u"都不对"_qs});
    // Position 6 comes from the shape and 40 from the standard rule, so the two sources of
    // two-option positions are added together.
    EXPECT_TRUE(layout->twoOption.contains(6) && layout->twoOption.contains(40) && !layout->twoOption.contains(2));
}

TEST(GrammarBanks, EveryListIsWrittenToItsRow)
{
    QString unavailable;
    for (const Entry &entry : allLists()) {
        const Verdict verdict = check(*entry.shape, entry.bank(utf8(entry.shape->topicId)), entry.standard);
        EXPECT_TRUE(verdict.problems.isEmpty()) << verdict.problems.join(u'\n').toStdString();
        unavailable = verdict.spellingUnavailable;
    }
    // Skips only after the other rules have been tested on each list, so a missing speller does
    // not hide their failures.
    if (!unavailable.isEmpty())
        GTEST_SKIP() << "spelling not checked: " << unavailable.toStdString();
}

// No two lists share a question: a list's forty are its own.
TEST(GrammarBanks, NoQuestionStandsInTwoLists)
{
    QHash<QString, QString> where;
    for (const Entry &entry : allLists())
        for (const GrammarQuestion &q : entry.bank(utf8(entry.shape->topicId))) {
            // Control characters part the question from the options and the options from each
            // other, so different splits of the same letters cannot give equal keys. The options
            // belong to the key: the same wording with other options is a different question.
            const QString asking = q.question + QChar(0x1f) + q.options.join(QChar(0x1e));
            EXPECT_FALSE(where.contains(asking)) << q.id.toStdString() << " repeats " << where.value(asking).toStdString();
            where.insert(asking, q.id);
        }
}

// A spoilt list: every fault is found under the list's topic and the question's id.
TEST(GrammarBanks, TheCheckFindsWhatIsWrongWithAList)
{
    const std::vector<Entry> all = allLists();
    const auto collocations = std::find_if(all.begin(), all.end(), [](const Entry &e) { return qstrcmp(e.shape->topicId, "word_collocations") == 0; });
    ASSERT_NE(collocations, all.end());
    QList<GrammarQuestion> list = collocations->bank(u"word_collocations"_qs);
    ASSERT_EQ(list.size(), 40);
    // The unspoilt list must pass first, so that the problems found below come from the changes
    // made here.
    ASSERT_TRUE(check(*collocations->shape, list, true).problems.isEmpty());

    list[0].correctAnswer = 2;
    list[1].options = {u"正确"_qs, u"以上都可以"_qs};
    // Moves the stock option from fourth to third place, where the row expects none.
    list[2].options.swapItemsAt(2, 3);
    // The first option becomes a copy of the second.
    list[4].options[0] = list.at(4).options.at(1);
    list[6].explanation += u" Это книгга."_qs;
    // Question and options are both copied from the ninth question, so the tenth asks exactly the
    // same thing.
    list[9].question = list.at(8).question;
    list[9].options = list.at(8).options;
    list[13].question.replace(u"_____"_qs, u"…"_qs);
    // The question at position 16 now bears the id of the next one. The question that really is
    // collocation_17 is spoilt in the next line, so problems of two different questions appear
    // under this id.
    list[15].id = u"collocation_17"_qs;
    list[16].question.prepend(u"问："_qs);
    const Verdict verdict = check(*collocations->shape, list, true);
    const QString found = verdict.problems.join(u'\n');
    SCOPED_TRACE(found.toStdString());
    for (const char *expected : {"word_collocations collocation_1: answered by option 3, not 2",
                                 "word_collocations collocation_2: offers 正确 / 以上都可以, not 正确 / 错误",
                                 "word_collocations collocation_3: offers 以上都可以 where its row has none",
                                 "word_collocations collocation_5: offers one text twice",
                                 "word_collocations collocation_10: asks an earlier question again",
                                 "word_collocations collocation_14: a fill-in without its gap",
                                 "word_collocations collocation_17: stands at position 16",
                                 "word_collocations collocation_17: does not open with 翻译："})
        EXPECT_TRUE(found.contains(utf8(expected))) << expected;
    // The misspelt word can be found only where a speller is present, so it is not expected
    // otherwise.
    if (verdict.spellingUnavailable.isEmpty())
        EXPECT_TRUE(found.contains(u"word_collocations collocation_7: unknown word книгга"_qs));
}

// Stress marks stand only in the stress list, and each stressed word is the one the reference
// gives.
TEST(GrammarBanks, StressMarksOnlyInTheStressListAndAsTheReferenceHasThem)
{
    // Where each word of the stress list is stressed (a dictionary's accents).
    static const QSet<QString> reference = [] {
        // U+0301 is the combining accent and follows the vowel it marks. Pairs such as за́мок and
        // замо́к are both listed, so the test shows that a stressed form exists, not that it suits
        // the meaning of its sentence.
        QSet<QString> words;
        for (const QString &w : QStringLiteral(
                 "а\u0301тлас атла\u0301с была\u0301 во\u0301ду вода\u0301 го\u0301род города\u0301 "
                 "жила\u0301 за\u0301мок замо\u0301к зи\u0301му зима\u0301 кафе\u0301 кни\u0301га "
                 "кни\u0301ге кни\u0301ги ма\u0301ма ма\u0301ме ма\u0301мы метро\u0301 мо\u0301жешь "
                 "могу\u0301 молоко\u0301 му\u0301ка мука\u0301 о\u0301кна о\u0301кон окна\u0301 окно\u0301 "
                 "пи\u0301шешь пишу\u0301 пла\u0301кать пла\u0301чу плати\u0301ть плачу\u0301 ру\u0301ки "
                 "рука\u0301 руки\u0301 стола\u0301 такси\u0301 теплохо\u0301д то\u0301рты чита\u0301ешь чита\u0301ю")
                 .split(u' '))
            words.insert(w);
        return words;
    }();
    // ё is named separately because it lies outside the range from а to я. Capitals are matched
    // too, and the word is lowered before it is looked up.
    const QRegularExpression stressedWord(QStringLiteral("[а-яё]*\u0301[а-яё]*"), QRegularExpression::CaseInsensitiveOption);
    for (const Entry &entry : allLists())
        for (const GrammarQuestion &q : entry.bank(utf8(entry.shape->topicId)))
            for (const QString &text : QStringList{q.question, q.explanation} + q.options) {
                // In the other lists no accent may appear in a question, an explanation or an
                // option.
                if (qstrcmp(entry.shape->topicId, "stress_patterns") != 0) {
                    EXPECT_FALSE(text.contains(QChar(0x0301))) << q.id.toStdString();
                    continue;
                }
                for (auto it = stressedWord.globalMatch(text); it.hasNext();) {
                    const QString word = it.next().captured().toLower();
                    EXPECT_EQ(word.count(QChar(0x0301)), 1) << q.id.toStdString() << ": " << word.toStdString();
                    EXPECT_TRUE(reference.contains(word)) << q.id.toStdString() << ": " << word.toStdString();
                }
            }
}

// In a topic test the banks come after the generated exercises: a topic of the syntax banks' second
// or third part is its forty through the syntax bank, and no source after it is asked; a phonetics
// topic is its own forty in order.
TEST(GrammarBanks, TopicTestsTakeTheBanksListsWhole)
{
    std::vector<GrammarCourse::QuestionSource> sources = GrammarCourse::defaultQuestionSources();
    ASSERT_EQ(sources.size(), 12u);
    QStringList askedAfter;
    // Each bank source after the generated exercises, counted as it is asked.
    for (size_t i = 5; i < sources.size(); ++i)
        sources[i] = [inner = sources[i], i, &askedAfter](const QString &topic) {
            // Notes the index of the source and then passes the topic on, so the test is assembled
            // as usual. The wrapper refers to askedAfter, which therefore has to live as long as
            // the course that holds the wrappers.
            askedAfter << QString::number(i);
            return inner(topic);
        };
    GrammarCourse course;
    course.setQuestionSources(sources);

    // The topics of the syntax banks' second and third parts: no source before the syntax bank has a
    // question for them, so each test is its list whole, through the syntax bank alone.
    const std::pair<const char *, Bank> handedOn[] = {
        {"infinitive_sentences", &GrammarTestSyntaxPart2::getSyntaxPart2Tests},
        {"nominative_sentences", &GrammarTestSyntaxPart2::getSyntaxPart2Tests},
        {"two_part_one_part_sentences", &GrammarTestSyntaxPart2::getSyntaxPart2Tests},
        {"comparative_structures", &GrammarTestSyntaxPart3::getSyntaxPart3Tests},
        {"negative_structures", &GrammarTestSyntaxPart3::getSyntaxPart3Tests},
        {"conjunctions", &GrammarTestSyntaxPart3::getSyntaxPart3Tests}};
    for (const auto &[topic, bank] : handedOn) {
        SCOPED_TRACE(topic);
        // Emptied for each topic; otherwise the record would still hold the sources asked for the
        // topic before.
        askedAfter.clear();
        const GrammarCourse::Test test = course.assembleTest(utf8(topic));
        EXPECT_EQ(test.questions, bank(utf8(topic)));
        // Source 5 fills all forty places, so the course has no reason to ask the later ones.
        EXPECT_EQ(askedAfter, QStringList{u"5"_qs}) << "only the syntax bank is asked";
        EXPECT_TRUE(test.note.isEmpty());
    }

    askedAfter.clear();
    const GrammarCourse::Test stress = course.assembleTest(u"stress_patterns"_qs);
    EXPECT_EQ(stress.questions, GrammarTestPhonetics::getPhoneticsTests(u"stress_patterns"_qs));
    // Sources 5 to 7 are asked and add nothing, source 8 fills the test, and 9 to 11 are left
    // alone.
    EXPECT_EQ(askedAfter, (QStringList{u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs}));

    askedAfter.clear();
    const GrammarCourse::Test interjections = course.assembleTest(u"interjections"_qs);
    EXPECT_EQ(interjections.questions, GrammarTestOthers::getOthersTests(u"interjections"_qs));
    // Indexes 5 to 11 make seven, so the course had to go through each wrapped source to reach
    // this list.
    EXPECT_EQ(askedAfter.size(), 7) << "the last source answers";

    // The vocabulary topics: the synonym and collocation tests open with the two generated synonym
    // questions, so their lists' last two never come; the other two are their lists whole.
    for (const char *topic : {"synonyms_analysis", "word_collocations"}) {
        SCOPED_TRACE(topic);
        const GrammarCourse::Test test = course.assembleTest(utf8(topic));
        ASSERT_EQ(test.questions.size(), 40);
        QStringList generated{test.questions.at(0).id, test.questions.at(1).id};
        // Sorted because the two generated questions may come in either order.
        generated.sort();
        EXPECT_EQ(generated, (QStringList{u"syn_1"_qs, u"syn_2"_qs}));
        // Two of the forty places are taken, so 38 remain and the bank's list is cut after its
        // 38th question.
        EXPECT_EQ(test.questions.mid(2), GrammarTestVocabulary::getVocabularyTests(utf8(topic)).mid(0, 38));
    }
    // Compared as whole records and in order, which also shows that no generated question comes
    // before these lists.
    for (const char *topic : {"semantic_classification", "terminology_idioms"})
        EXPECT_EQ(course.assembleTest(utf8(topic)).questions, GrammarTestVocabulary::getVocabularyTests(utf8(topic))) << topic;
}

} // namespace grammar_banks
