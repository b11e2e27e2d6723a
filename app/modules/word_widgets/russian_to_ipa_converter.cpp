/*
 * Builds the transcription in two passes: _parseStress() strips the stress marks and finds the
 * stressed letter, then convertToIpa() walks the remaining letters and appends a sound for each.
 * Every index refers to the stripped list, not to the word passed in. The helpers keep no state;
 * they look only at the letter, its neighbours, the stress index and the constant tables above
 * them.
 */
#include "russian_to_ipa_converter.h"

#include <QHash>

namespace {

const QString kVowels = QStringLiteral("аоуыэяёюие");
// A consonant directly before one of these is written with "ʲ", unless it belongs to one of the
// two fixed groups below.
const QString kSoftening = QStringLiteral("ьяёюие");
const QString kHard = QStringLiteral("жшц");
const QString kSoft = QStringLiteral("чщй");

// The keys also define what counts as a consonant: _isConsonant() asks this table, so a letter
// added here changes how the vowel after it is read too.
const QHash<QChar, QString> &baseSounds()
{
    static const QHash<QChar, QString> sounds{
        {u'б', QStringLiteral("b")},  {u'п', QStringLiteral("p")},  {u'в', QStringLiteral("v")},
        {u'ф', QStringLiteral("f")},  {u'г', QStringLiteral("g")},  {u'к', QStringLiteral("k")},
        {u'д', QStringLiteral("d")},  {u'т', QStringLiteral("t")},  {u'ж', QStringLiteral("ʐ")},
        {u'ш', QStringLiteral("ʂ")},  {u'з', QStringLiteral("z")},  {u'с', QStringLiteral("s")},
        {u'ц', QStringLiteral("ts")}, {u'ч', QStringLiteral("tɕ")}, {u'щ', QStringLiteral("ɕː")},
        {u'л', QStringLiteral("l")},  {u'м', QStringLiteral("m")},  {u'н', QStringLiteral("n")},
        {u'р', QStringLiteral("r")},  {u'х', QStringLiteral("x")},  {u'й', QStringLiteral("j")},
    };
    return sounds;
}

const QHash<QChar, QString> &devoiced()
{
    static const QHash<QChar, QString> sounds{
        {u'б', QStringLiteral("p")}, {u'в', QStringLiteral("f")}, {u'г', QStringLiteral("k")},
        {u'д', QStringLiteral("t")}, {u'ж', QStringLiteral("ʂ")}, {u'з', QStringLiteral("s")},
    };
    return sounds;
}

bool isStressMark(QChar c)
{
    return c == QChar(0x0301) || c == u'\'';
}

} // namespace

bool RussianToIpaConverter::_isVowel(QChar c) { return kVowels.contains(c); }
bool RussianToIpaConverter::_isConsonant(QChar c) { return baseSounds().contains(c); }
bool RussianToIpaConverter::_isSign(QChar c) { return c == u'ъ' || c == u'ь'; }
bool RussianToIpaConverter::_isAlwaysHard(QChar c) { return kHard.contains(c); }
bool RussianToIpaConverter::_isAlwaysSoft(QChar c) { return kSoft.contains(c); }

// Expects lower-case text, since the tables hold lower-case letters only. "молоко́" gives six
// letters and stress 5, the index of the last "о".
std::pair<QList<QChar>, int> RussianToIpaConverter::_parseStress(const QString &lowered)
{
    QList<QChar> letters;
    letters.reserve(lowered.size());
    int stress = -1;
    for (const QChar c : lowered) {
        if (isStressMark(c)) {
            // A mark that doesn't follow a vowel is dropped without effect. With several valid
            // marks the last one wins.
            if (!letters.isEmpty() && _isVowel(letters.last()))
                stress = int(letters.size()) - 1;
            continue;
        }
        letters.append(c);
        // "ё" counts as stressed when nothing was found before it; a mark on a later vowel still
        // overrides it.
        if (c == u'ё' && stress < 0)
            stress = int(letters.size()) - 1;
    }
    return {letters, stress};
}

int RussianToIpaConverter::_findPrevVowelIndex(int index, const QList<QChar> &letters)
{
    for (int i = index - 1; i >= 0; --i)
        if (_isVowel(letters.at(i)))
            return i;
    return -1;
}

QString RussianToIpaConverter::_processVowel(QChar letter, int index, int stressIndex, const QList<QChar> &letters)
{
    const bool stressed = index == stressIndex;
    // The nearest vowel left of the stress is reduced less than the others: in "молоко́" the "о"
    // at 3 becomes "ɐ" and the one at 1 becomes "ə".
    const bool pretonic = stressIndex >= 0 && _findPrevVowelIndex(stressIndex, letters) == index;
    const bool first = index == 0;
    // At the start and after a vowel, a sign or any other non-consonant, "я", "е", "ё" and "ю"
    // begin with "j". "объём" gives "[ɐbjom]", because "ё" follows "ъ".
    const bool iotated = first || !_isConsonant(letters.at(index - 1));
    const bool afterHard = !first && _isAlwaysHard(letters.at(index - 1));
    const auto pick = [stressed](const char16_t *yes, const char16_t *no) {
        return QString::fromUtf16(stressed ? yes : no);
    };
    switch (letter.unicode()) {
    case u'а':
        return pick(u"a", pretonic ? u"ɐ" : u"ə");
    case u'о':
        return pick(u"o", pretonic ? u"ɐ" : u"ə");
    case u'у':
        return QStringLiteral("u");
    case u'ы':
        return QStringLiteral("ɨ");
    case u'э':
        return QStringLiteral("ɛ");
    case u'и':
        return !first && afterHard ? QStringLiteral("ɨ") : QStringLiteral("i");
    case u'я':
        return iotated ? pick(u"ja", u"jɪ") : pick(u"a", u"ɪ");
    case u'е':
        // Tested before the general rule, which would give "ɪ" for the unstressed vowel: "жена́"
        // becomes "[ʐɨna]".
        if (afterHard)
            return pick(u"e", u"ɨ");
        return iotated ? pick(u"je", u"jɪ") : pick(u"e", u"ɪ");
    case u'ё':
        return iotated && !afterHard ? QStringLiteral("jo") : QStringLiteral("o");
    case u'ю':
        return iotated ? QStringLiteral("ju") : QStringLiteral("u");
    default:
        return QString(letter);
    }
}

QString RussianToIpaConverter::_processConsonant(QChar letter, int index, const QList<QChar> &letters)
{
    const int count = int(letters.size());
    // A closing sign has no sound of its own, so the consonant before it still ends the word. In
    // "любо́вь" the "в" is devoiced and softened as well, giving "[lʲubofʲ]".
    const bool final = index == count - 1 || (index == count - 2 && _isSign(letters.at(count - 1)));
    const QString base = baseSounds().value(letter);
    // Returns before the softening step, so these letters never get "ʲ": "жить" is "[ʐɨtʲ]". Of
    // the three only "ж" changes at the end, as in "нож", "[noʂ]".
    if (_isAlwaysHard(letter))
        return final && letter == u'ж' ? QStringLiteral("ʂ") : base;
    if (_isAlwaysSoft(letter))
        return base;
    // Letters without a devoiced partner fall back to their base sound.
    QString sound = final ? devoiced().value(letter, base) : base;
    if (index + 1 < count && kSoftening.contains(letters.at(index + 1)))
        sound += QStringLiteral("ʲ");
    return sound;
}

QString RussianToIpaConverter::convertToIpa(const QString &word)
{
    if (word.isEmpty())
        return {};
    if (word.startsWith(u'[') && word.endsWith(u']'))
        return word;
    auto [letters, stress] = _parseStress(word.toLower());
    // A single vowel must carry the stress. With two or more and no mark the index stays -1, and
    // every vowel takes its unstressed, non-pretonic form: "молоко" gives "[mələkə]".
    if (stress < 0) {
        int vowels = 0;
        int only = -1;
        for (int i = 0; i < letters.size(); ++i) {
            if (_isVowel(letters.at(i))) {
                ++vowels;
                only = i;
            }
        }
        if (vowels == 1)
            stress = only;
    }
    QString ipa = QStringLiteral("[");
    for (int i = 0; i < letters.size(); ++i) {
        const QChar letter = letters.at(i);
        // Signs write nothing themselves; their neighbours have read them from the list, which is
        // why they are skipped here and not removed earlier.
        if (_isSign(letter))
            continue;
        if (_isVowel(letter))
            ipa += _processVowel(letter, i, stress, letters);
        else if (_isConsonant(letter))
            ipa += _processConsonant(letter, i, letters);
        else
            ipa += letter;
    }
    return ipa + u']';
}
