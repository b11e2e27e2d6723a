/*
 * Chooses wrong translations in two passes. The word list is first filtered by part of speech and
 * sorted by closeness of length; the sorted texts are then taken in turn if their numbering and
 * number of senses match those of the correct translation. Texts handed out stay in m_used and
 * m_usedSet and are refused until clearSessionDistractors() runs, so the result of a call depends
 * on the calls before it. When too few candidates survive, the list comes back short instead of
 * being padded.
 */
#include "distractor_generator_service.h"

#include "utils/log_utils.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace word_games {

namespace {

const QString kTag = QStringLiteral("DistractorGeneratorService");

// Each row holds the labels that count as one part of speech. They are lower case because
// _isSamePartOfSpeech lowers its input before searching for them.
const QList<QStringList> &partOfSpeechGroups()
{
    static const QList<QStringList> groups{
        {QStringLiteral("名词"), QStringLiteral("noun"), QStringLiteral("n.")},
        {QStringLiteral("动词"), QStringLiteral("verb"), QStringLiteral("v."), QStringLiteral("vi."), QStringLiteral("vt."),
         QStringLiteral("infn")},
        {QStringLiteral("形容词"), QStringLiteral("adjective"), QStringLiteral("adj."), QStringLiteral("a."),
         QStringLiteral("adjf"), QStringLiteral("adjs")},
        {QStringLiteral("副词"), QStringLiteral("adverb"), QStringLiteral("adv."), QStringLiteral("ad."), QStringLiteral("advb")},
        {QStringLiteral("代词"), QStringLiteral("pronoun"), QStringLiteral("pron"), QStringLiteral("npro")},
        {QStringLiteral("数词"), QStringLiteral("numeral"), QStringLiteral("num"), QStringLiteral("numr")},
        {QStringLiteral("介词"), QStringLiteral("preposition"), QStringLiteral("prep")},
        {QStringLiteral("连词"), QStringLiteral("conjunction"), QStringLiteral("conj")},
        {QStringLiteral("感叹词"), QStringLiteral("interjection"), QStringLiteral("intj")},
        {QStringLiteral("语气词"), QStringLiteral("particle"), QStringLiteral("prcl")},
    };
    return groups;
}

const QRegularExpression &numberedFormat()
{
    // One digit from 1 to 9, a dot or 、, then at least one more character: "1. 猫" matches, "1."
    // and "10. 猫" do not.
    static const QRegularExpression pattern(QStringLiteral("^\\s*[1-9][\\.、]\\s*.+"));
    return pattern;
}
const QRegularExpression &separatedSenses()
{
    // Text must follow the separator, so "好，美" matches and "好，" does not. The ASCII comma is no
    // separator here.
    static const QRegularExpression pattern(QStringLiteral("[，、]\\s*.+"));
    return pattern;
}
const QRegularExpression &senseMarker()
{
    static const QRegularExpression pattern(QStringLiteral("[1-9][\\\\.、]"));
    return pattern;
}
const QRegularExpression &senseSeparator()
{
    static const QRegularExpression pattern(QStringLiteral("[，、]"));
    return pattern;
}

// Aliases are found as substrings, so a combined label such as "n./v." belongs to both the noun
// and the verb row.
bool containsAlias(const QStringList &aliases, const QString &text)
{
    return std::any_of(aliases.begin(), aliases.end(), [&](const QString &alias) { return text.contains(alias); });
}

} // namespace

// Equal labels match even when no row knows them, two empty ones included. Otherwise a single row
// must cover both, as the verb row does for "vt." and "动词".
bool DistractorGeneratorService::_isSamePartOfSpeech(const QString &a, const QString &b)
{
    const QString left = a.trimmed().toLower();
    const QString right = b.trimmed().toLower();
    if (left == right)
        return true;
    return std::any_of(partOfSpeechGroups().begin(), partOfSpeechGroups().end(), [&](const QStringList &aliases) {
        return containsAlias(aliases, left) && containsAlias(aliases, right);
    });
}

bool DistractorGeneratorService::_hasNumberedFormat(const QString &text)
{
    return numberedFormat().match(text).hasMatch();
}

// A numbered text counts as multiple even with a single sense, as in "1. 猫".
bool DistractorGeneratorService::_hasMultipleOptions(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    return _hasNumberedFormat(text) || separatedSenses().match(text).hasMatch();
}

// "1. 猫 2. 狗" has two markers and gives 2; "好，美" splits into two non-blank parts and gives 2;
// plain "好" gives 1. Once a text is numbered, commas inside a sense add nothing. Blank text gives
// 0, but text made only of separators gives 1.
int DistractorGeneratorService::_getOptionCount(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    if (_hasNumberedFormat(text)) {
        int markers = 0;
        for (auto it = senseMarker().globalMatch(text); it.hasNext(); it.next())
            ++markers;
        if (markers > 0)
            return markers;
    }
    int parts = 0;
    for (const QString &part : text.split(senseSeparator()))
        if (!part.trimmed().isEmpty())
            ++parts;
    return std::max(parts, 1);
}

QStringList DistractorGeneratorService::generateDistractors(const QList<LearningWordData> &words,
                                                            const QSet<QString> &excluded, int count,
                                                            const LearningWordData &word)
{
    if (count <= 0)
        return {};
    const QString translation = word.translation;
    const int length = int(translation.size());
    const QString partOfSpeech = word.partOfSpeech ? word.partOfSpeech->toLower() : QString();
    const bool numbered = _hasNumberedFormat(translation);
    const bool multiple = _hasMultipleOptions(translation);
    const int senses = _getOptionCount(translation);

    QSet<QString> excludedTexts = excluded;
    excludedTexts.insert(translation);
    // The lowered copy makes the caller's exclusions ignore case. Remembered texts in m_usedSet
    // are compared exactly as written.
    QSet<QString> excludedLower;
    for (const QString &text : std::as_const(excludedTexts))
        excludedLower.insert(text.toLower());

    QStringList candidates;
    for (const LearningWordData &other : words) {
        const QString text = other.translation;
        if (text.isEmpty() || text == translation || text.compare(translation, Qt::CaseInsensitive) == 0)
            continue;
        // When the word has a part of speech, other words without one are left out too. When it
        // has none, this filter is off.
        if (!partOfSpeech.isEmpty()
            && (!other.partOfSpeech || !_isSamePartOfSpeech(other.partOfSpeech->toLower(), partOfSpeech)))
            continue;
        if (!candidates.contains(text))
            candidates.append(text);
    }
    // These bounds only rank and never exclude. A length of 5 gives ceil(3.5) = 4 to ceil(6.5) =
    // 7; a two-character translation with a part of speech gives 2 to 2.
    const bool exactLengthOnly = !partOfSpeech.isEmpty() && length <= 2;
    const int low = exactLengthOnly ? length : int(std::ceil(0.7 * length));
    const int high = exactLengthOnly ? length : int(std::ceil(1.3 * length));
    // Tuples compare from the left, smaller first. For length 5, a text of 7 gives (1, 0, 2) and
    // one of 3 gives (1, 1, 2), so the longer goes first although both are 2 away.
    const auto rank = [&](const QString &text) {
        const int size = int(text.size());
        const bool exact = exactLengthOnly && size == length;
        const bool inRange = size >= low && size <= high;
        return std::make_tuple(exact ? 0 : 1, inRange ? 0 : 1, std::abs(size - length));
    };
    // A stable sort keeps the word list's order among texts of equal rank.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const QString &a, const QString &b) { return rank(a) < rank(b); });

    QStringList chosen;
    for (const QString &text : std::as_const(candidates)) {
        if (chosen.size() >= count)
            break;
        if (_hasNumberedFormat(text) != numbered || _hasMultipleOptions(text) != multiple
            || (multiple && _getOptionCount(text) != senses))
            continue;
        if (text.trimmed().isEmpty() || text.compare(translation, Qt::CaseInsensitive) == 0)
            continue;
        if (excludedLower.contains(text.toLower()) || excludedTexts.contains(text) || m_usedSet.contains(text))
            continue;
        if (std::any_of(chosen.begin(), chosen.end(),
                        [&](const QString &taken) { return taken.compare(text, Qt::CaseInsensitive) == 0; }))
            continue;
        chosen.append(text);
        // Remembered at once, so a second call with the same arguments moves on to other texts.
        _remember(text);
    }
    if (!partOfSpeech.isEmpty() && chosen.size() < count)
        LogUtils::printLog(kTag, QStringLiteral("警告：无法找到足够的同词性干扰项 (%1: %2/%3)")
                                     .arg(partOfSpeech).arg(chosen.size()).arg(count));
    return _finalValidate(chosen, translation);
}

QStringList DistractorGeneratorService::_finalValidate(const QStringList &chosen, const QString &translation) const
{
    QStringList valid;
    for (const QString &text : chosen)
        if (!text.trimmed().isEmpty() && text.compare(translation, Qt::CaseInsensitive) != 0)
            valid.append(text);
    return valid;
}

// Marks texts as offered without generating them, so later calls of generateDistractors skip them.
void DistractorGeneratorService::registerUsedDistractors(const QStringList &texts)
{
    for (const QString &text : texts)
        _remember(text);
}

void DistractorGeneratorService::clearSessionDistractors()
{
    m_used.clear();
    m_usedSet.clear();
}

// The only place that adds to the two containers, which must hold the same texts: the set answers
// lookups, the list keeps the order. The early return keeps duplicates out of the list.
void DistractorGeneratorService::_remember(const QString &text)
{
    if (m_usedSet.contains(text))
        return;
    m_usedSet.insert(text);
    m_used.append(text);
}

} // namespace word_games
