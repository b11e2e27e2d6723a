/*
 * Makes four spelling options from one word. Seeds counted up from 1 each give a variant through
 * generateWordVariant(), and offer() admits those that differ from the word and from the options
 * already there. If 50 seeds yield too few, the word with an ending attached fills the rest.
 * Variants come from a generator built on the seed, while the final shuffle draws on the global
 * one.
 */
#include "letter_replacement_helper.h"

#include <QHash>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int kAttempts = 50;
constexpr int kOptionCount = 4;

const QHash<QChar, QString> &similarLetters()
{
    // Keys are lower case, so a letter is lowered before lookup. No value may be empty, because
    // generateWordVariant picks a random index into it.
    static const QHash<QChar, QString> table{
        {u'а', QStringLiteral("оея")}, {u'о', QStringLiteral("аеё")}, {u'е', QStringLiteral("иаэ")},
        {u'и', QStringLiteral("еый")}, {u'у', QStringLiteral("юо")},  {u'ы', QStringLiteral("ие")},
        {u'э', QStringLiteral("еа")},  {u'я', QStringLiteral("ае")},  {u'ё', QStringLiteral("ое")},
        {u'ю', QStringLiteral("уя")},  {u'н', QStringLiteral("мт")},  {u'м', QStringLiteral("нл")},
        {u'т', QStringLiteral("дп")},  {u'д', QStringLiteral("тб")},  {u'п', QStringLiteral("бт")},
        {u'б', QStringLiteral("пд")},  {u'в', QStringLiteral("фб")},  {u'ф', QStringLiteral("вп")},
        {u'г', QStringLiteral("кх")},  {u'к', QStringLiteral("гх")},  {u'х', QStringLiteral("кг")},
        {u'л', QStringLiteral("мн")},  {u'р', QStringLiteral("лп")},  {u'с', QStringLiteral("зц")},
        {u'з', QStringLiteral("сж")},  {u'ж', QStringLiteral("шз")},  {u'ш', QStringLiteral("щж")},
        {u'щ', QStringLiteral("шч")},  {u'ч', QStringLiteral("щц")},  {u'ц', QStringLiteral("сч")},
        {u'й', QStringLiteral("иь")},  {u'ь', QStringLiteral("ъй")},  {u'ъ', QStringLiteral("ь")},
    };
    return table;
}

const QStringList &endings()
{
    static const QStringList list{QStringLiteral("а"),   QStringLiteral("о"),  QStringLiteral("у"),  QStringLiteral("ы"),
                                  QStringLiteral("и"),   QStringLiteral("е"),  QStringLiteral("ь"),  QStringLiteral("я"),
                                  QStringLiteral("ам"),  QStringLiteral("ами"), QStringLiteral("ах"), QStringLiteral("ей"),
                                  QStringLiteral("ем"),  QStringLiteral("ов")};
    return list;
}

bool letterContainsIgnoringCase(const QStringList &list, const QString &text)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const QString &entry) { return entry.compare(text, Qt::CaseInsensitive) == 0; });
}

// The word as a reader takes it: ё may be written е (еще is ещё spelled right), so a variant that
// only puts е for ё is no misspelling.
QString readAlike(const QString &text)
{
    QString folded = text.toLower();
    folded.replace(u'ё', u'е');
    return folded;
}

// Refuses an empty candidate, which is what a short word yields, as well as one already listed in
// any letter case. Replacing ё by е turns ещё into еще, which is refused too.
void offer(QStringList &options, const QString &word, const QString &candidate)
{
    if (candidate.isEmpty() || readAlike(candidate) == readAlike(word) || letterContainsIgnoringCase(options, candidate))
        return;
    options.append(candidate);
}

} // namespace

QString LetterReplacementHelper::generateWordVariant(const QString &word, int seed)
{
    if (word.size() < 3)
        return {};
    QString letters = word;
    QRandomGenerator random{quint32(seed)};
    const int replacements = int(random.bounded(2)) + 1;
    QList<int> positions;
    // Positions run from 1 to size - 1 and are distinct, so no letter is replaced twice. The
    // second condition stops the loop once every such position is taken.
    while (positions.size() < replacements && positions.size() < letters.size() - 1) {
        const int position = 1 + int(random.bounded(letters.size() - 1));
        if (!positions.contains(position))
            positions.append(position);
    }
    for (const int position : positions) {
        const QChar original = letters.at(position);
        const auto found = similarLetters().constFind(original.toLower());
        // A letter without an entry stays as it is, so a word in Latin letters comes back
        // unchanged and offer() refuses it.
        if (found == similarLetters().constEnd())
            continue;
        QChar replacement = found->at(int(random.bounded(found->size())));
        if (original == original.toUpper() && original != original.toLower())
            replacement = replacement.toUpper();
        letters[position] = replacement;
    }
    return letters;
}

QStringList LetterReplacementHelper::generateOptionsWithVariants(const QString &word)
{
    QStringList options{word};
    for (int seed = 1; seed <= kAttempts && options.size() < kOptionCount; ++seed)
        offer(options, word, generateWordVariant(word, seed));
    // "я" gets no variants and ends up with яа, яо and яу. The endings are distinct and make the
    // word longer than any variant, so there are enough of them to reach four options.
    for (const QString &ending : endings()) {
        if (options.size() >= kOptionCount)
            break;
        offer(options, word, word + ending);
    }
    std::shuffle(options.begin(), options.end(), *QRandomGenerator::global());
    return options;
}
