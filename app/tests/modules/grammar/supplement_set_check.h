/*
 * Walks a question set once by 1-based position, holding each question against what the shape says
 * for that place: its id block, its kind letter and, where the shape writes them out, its right
 * option. Tallies and Russian words gathered on the way feed the checks after the loop, so the
 * totals and the spelling come last. A shape with a row of right options is judged position by
 * position; one without is judged by its totals. A fault is added to the verdict and the walk goes
 * on, so one run reports as much as it can.
 */
#pragma once

// Checks a question set against its shape (supplement_set_shapes.h): the ids and topic ids, the
// options and the right ones, the kinds of task, the stock options' places, the named and quoted
// questions, and the Russian of every text through the spelling dictionary.

#include "question_words.h"
#include "supplement_set_shapes.h"

#include "modules/grammar/grammar_records.h"
#include "russian_spelling.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace supplement {

// The digits of a row of right options ("0100 2211 01"), blanks ignored; nullopt when it holds
// anything else.
inline std::optional<QList<int>> rowDigits(QString row)
{
    row.remove(u' ');
    // "0100 2211 01" gives ten digits, one per question, each a zero-based option index; a 4 or a
    // letter fails the match. An empty row passes and gives an empty list, which the caller
    // catches by its size.
    static const QRegularExpression digits(QStringLiteral("^[0-3]*$"));
    if (!digits.match(row).hasMatch())
        return std::nullopt;
    QList<int> out;
    for (QChar c : row)
        out << c.digitValue();
    return out;
}

// An option that speaks of the others: it stands last, or third for "两者都…".
inline bool isStockOption(const QString &option)
{
    // Matches options such as "A和B都对" or "选项A最佳", which name others by letter and so depend on the
    // order of the options.
    static const QRegularExpression lettered(QStringLiteral("^(选项)?[A-D](和[A-D])*(都对|最佳)$"));
    return option.startsWith(u"以上都") || option.startsWith(u"两者都") || option == u"都对"_qs || option == u"都不对"_qs ||
           lettered.match(option).hasMatch();
}

// Words hunspell's Russian dictionary does not know that the sets use on purpose: a participle the
// dictionary lacks and the letter pairs that the spelling and reading rules name ("ча、ща", "дц").
// A letter named on its own ("ж, ш, ч, щ之后写и", "н-形式") passes too.
inline const QSet<QString> kAllowedWords{u"пишущаяся"_qs, u"дц"_qs, u"жи"_qs, u"чн"_qs, u"ча"_qs, u"чи"_qs,
                                         u"чу"_qs, u"чя"_qs, u"ща"_qs, u"щу"_qs, u"щя"_qs};

inline QString utf8(const char *text) { return QString::fromUtf8(text); }


// While spellingUnavailable is set, an empty problems list says nothing about the spelling.
struct Verdict
{
    // "key id: what is wrong" (id "-" for the set as a whole).
    QStringList problems;
    // Why the spelling was not checked, when it was not.
    QString spellingUnavailable;
};

// Everything a set must keep: its shape (ids, topic ids, options, answer positions, kinds, named
// answers, quoted questions) and the rules every question follows.
inline Verdict check(const SetShape &shape, const QList<GrammarQuestion> &set)
{
    Verdict verdict;
    const QString key = utf8(shape.key);
    const auto fault = [&](const QString &id, const QString &what) {
        // The three-string arg() fills the places in one pass, so a "%1" inside a question's text
        // is not taken for a place to fill.
        verdict.problems << QStringLiteral("%1 %2: %3").arg(key, id, what);
    };
    // A wrong count does not stop the walk: the loop below runs over the set's real size, so
    // lookups by position into the shape need their own bounds.
    if (set.size() != shape.count)
        fault(u"-"_qs, QStringLiteral("%1 questions, not %2").arg(set.size()).arg(shape.count));

    // Counts of right answers by option index, kept apart for four-option and two-option
    // questions, and of the opening words in kindWords' order.
    std::array<int, 4> four{}, kindsFound{};
    std::array<int, 2> two{};
    QSet<QString> asked;
    QHash<QString, QString> firstWithWord;
    // Letters of the shape's kinds row and the opening each demands. 'C' leaves out the colon, so
    // a longer phrase after 选择 passes where 'S' would refuse it. 'P' and 'O' have rules of their
    // own in the loop.
    static const QHash<char, QString> openings{{'S', u"选择："_qs}, {'F', u"填空："_qs}, {'J', u"判断："_qs},
                                               {'T', u"翻译："_qs}, {'C', u"选择"_qs}};
    static const QStringList kindWords{u"选择"_qs, u"填空"_qs, u"判断"_qs, u"翻译"_qs};
    const QString kinds = shape.kinds ? utf8(shape.kinds).remove(u' ') : QString();
    std::optional<QList<int>> answers;
    if (shape.answers) {
        answers = rowDigits(utf8(shape.answers));
        // A row that cannot be read leaves `answers` empty, which turns off the comparison per
        // question below; a row of the wrong length is still compared as far as it reaches.
        if (!answers || answers->size() != shape.count)
            fault(u"-"_qs, u"its row of right options does not read"_qs);
    }
    // Where each option may be named: a stock option only where the shape places it.
    QHash<int, QSet<int>> namedAt;
    // An entry that gives only a text (option below 0) opens no place here, so it does not by
    // itself permit a stock option.
    for (const supplement::Named &named : shape.named)
        if (named.option >= 0)
            namedAt[named.position].insert(named.option);
    for (int position = 1; position <= set.size(); ++position) {
        const GrammarQuestion &q = set.at(position - 1);
        const auto block = std::find_if(shape.blocks.begin(), shape.blocks.end(), [position](const supplement::Block &b) {
            return b.from <= position && position <= b.to;
        });
        if (block == shape.blocks.end()) {
            fault(q.id, QStringLiteral("no id is written for position %1").arg(position));
        } else {
            // Numbers run on inside a block: with from 5 and firstNumber 11, position 7 must end
            // in _13.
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
            // A pair written for this position replaces the usual 正确 / 错误. The lists are compared
            // in order, so swapped options are a fault too.
            for (const supplement::Pair &p : shape.pairs)
                if (p.position == position)
                    pair = {utf8(p.first), utf8(p.second)};
            if (q.options != pair)
                fault(q.id, QStringLiteral("offers %1, not %2").arg(q.options.join(u" / "), pair.join(u" / ")));
        }
        if (QSet<QString>(q.options.begin(), q.options.end()).size() != q.options.size())
            fault(q.id, QStringLiteral("offers one text twice: %1").arg(q.options.join(u" / ")));
        // The order of the branches matters: the index is proved in range before it is used, and
        // only an answer that passed reaches the tallies.
        if (q.correctAnswer < 0 || q.correctAnswer >= q.options.size())
            fault(q.id, QStringLiteral("answer index %1 outside its %2 options").arg(q.correctAnswer).arg(q.options.size()));
        else if (answers && position <= answers->size() && q.correctAnswer != answers->at(position - 1))
            fault(q.id, QStringLiteral("answered by option %1, not %2").arg(q.correctAnswer + 1).arg(answers->at(position - 1) + 1));
        else if (q.options.size() == 4)
            ++four[size_t(q.correctAnswer)];
        else if (q.options.size() == 2)
            ++two[size_t(q.correctAnswer)];

        // Past the end of the kinds row, or with no row, the kind is a null character, which
        // matches none of the rules below.
        const QChar kind = position <= kinds.size() ? kinds.at(position - 1) : QChar();
        const char letter = char(kind.unicode());
        if (openings.contains(letter) && !q.question.startsWith(openings.value(letter)))
            fault(q.id, QStringLiteral("does not open with %1").arg(openings.value(letter)));
        // At least one character must stand between 判断 and the full-width colon: "判断正误：" passes,
        // "判断：" does not.
        static const QRegularExpression longerJudgement(QStringLiteral("^判断[^：]+："));
        if (kind == u'P' && !longerJudgement.match(q.question).hasMatch())
            fault(q.id, u"does not open with 判断 and a longer task phrase"_qs);
        if (kind == u'O' && std::any_of(kindWords.begin(), kindWords.end(), [&](const QString &w) { return q.question.startsWith(w); }))
            fault(q.id, u"opens with a task of another kind"_qs);
        // Asked only of four-option fill-ins in shapes that write out their answers; positions
        // listed in `gapless` are let off.
        if (shape.answers && kind == u'F' && q.options.size() == 4 && !q.question.contains(u"_____") &&
            std::count(shape.gapless.begin(), shape.gapless.end(), position) == 0)
            fault(q.id, u"a fill-in without its gap _____"_qs);

        // Without a row of right options the loop does not run, so stock options are not checked
        // in such a shape.
        for (int i = 0; shape.answers && i < q.options.size(); ++i) {
            const QString &option = q.options.at(i);
            if (!isStockOption(option))
                continue;
            // Indexes count from zero: "两者都…" belongs at 2, any other stock option at the end,
            // which is 3 of four. Only a well-placed one is then looked up among the named places.
            if (i != (option.startsWith(u"两者都") ? 2 : q.options.size() - 1))
                fault(q.id, QStringLiteral("%1 stands as option %2").arg(option).arg(i + 1));
            else if (!namedAt.value(position).contains(i))
                fault(q.id, QStringLiteral("offers %1 where its shape has none").arg(option));
        }
        for (int k = 0; k < 4; ++k)
            kindsFound[size_t(k)] += q.question.startsWith(kindWords.at(k)) ? 1 : 0;

        grammar_questions::checkQuestionText(q, asked, firstWithWord, fault);
    }
    // A list with its answers written out had each position's right option checked above.
    if (!shape.answers && (four != shape.fourOptionAnswers || two != shape.twoOptionAnswers))
        fault(u"-"_qs, QStringLiteral("right answers by position %1/%2/%3/%4; %5/%6, not %7/%8/%9/%10; %11/%12")
                           .arg(four[0]).arg(four[1]).arg(four[2]).arg(four[3]).arg(two[0]).arg(two[1])
                           .arg(shape.fourOptionAnswers[0]).arg(shape.fourOptionAnswers[1])
                           .arg(shape.fourOptionAnswers[2]).arg(shape.fourOptionAnswers[3])
                           .arg(shape.twoOptionAnswers[0]).arg(shape.twoOptionAnswers[1]));
    // Like the answer totals, the kind totals are compared only when no answers are written out.
    if (!shape.answers && kindsFound != shape.kindCounts)
        fault(u"-"_qs, QStringLiteral("kinds %1, %2, %3, %4, not %5, %6, %7, %8")
                           .arg(kindsFound[0]).arg(kindsFound[1]).arg(kindsFound[2]).arg(kindsFound[3]).arg(shape.kindCounts[0])
                           .arg(shape.kindCounts[1]).arg(shape.kindCounts[2]).arg(shape.kindCounts[3]));

    for (const supplement::Named &named : shape.named) {
        if (named.position > set.size())
            continue;
        const GrammarQuestion &q = set.at(named.position - 1);
        int at = named.option;
        // An entry without an index is found by its text; indexOf gives -1 when no option reads
        // so, and the next check reports that.
        if (at < 0)
            at = int(q.options.indexOf(utf8(named.text)));
        if (at < 0 || at >= q.options.size()) {
            fault(q.id, QStringLiteral("does not offer %1").arg(utf8(named.text)));
            continue;
        }
        if (named.text && q.options.at(at) != utf8(named.text))
            fault(q.id, QStringLiteral("option %1 is %2, not %3").arg(at + 1).arg(q.options.at(at), utf8(named.text)));
        // Neither test applies to an entry whose `answer` is some other value: then only the
        // option's presence and text count.
        if (named.answer == supplement::Named::right && q.correctAnswer != at)
            fault(q.id, QStringLiteral("is answered by option %1, not %2").arg(q.correctAnswer + 1).arg(at + 1));
        if (named.answer == supplement::Named::wrong && q.correctAnswer == at)
            fault(q.id, QStringLiteral("is answered by option %1, which is a wrong one").arg(at + 1));
    }
    for (const supplement::Quoted &quoted : shape.quoted) {
        // Quoted questions are looked up by id, not by position, so a misplaced one is still
        // compared.
        const auto q = std::find_if(set.begin(), set.end(), [&](const GrammarQuestion &g) { return g.id == utf8(quoted.id); });
        if (q == set.end()) {
            fault(utf8(quoted.id), u"is missing"_qs);
            continue;
        }
        QStringList options;
        for (const char *option : quoted.options)
            options << utf8(option);
        // A null question or explanation, an empty option list or a negative answer index means
        // that part is not quoted and is left uncompared.
        if ((quoted.question && q->question != utf8(quoted.question)) || (!options.isEmpty() && q->options != options) ||
            (quoted.correctAnswer >= 0 && q->correctAnswer != quoted.correctAnswer) ||
            (quoted.explanation && q->explanation != utf8(quoted.explanation)))
            fault(q->id, u"differs from its quoted text"_qs);
    }

    const QStringList words = firstWithWord.keys();
    const zt::SpellingCheck spelling = zt::checkRussianSpelling(QSet<QString>(words.begin(), words.end()));
    verdict.spellingUnavailable = spelling.unavailable;
    // Each unknown word is reported once, against the first question that uses it. Single letters
    // pass, and lowering the case lets an allowed word open a sentence.
    for (const QString &word : spelling.unknown)
        if (word.size() > 1 && !kAllowedWords.contains(word.toLower()))
            fault(firstWithWord.value(word), QStringLiteral("unknown word %1").arg(word));
    return verdict;
}

} // namespace supplement
