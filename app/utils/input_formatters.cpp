#include "utils/dictionary_input_formatter.h"
#include "utils/morphology_input_formatter.h"
#include "utils/wordbook_input_formatter.h"

using namespace InputClasses;

QString DictionaryInputFormatter::_filterText(const QString &text)
{
    QString result;
    bool mark = false;
    for (const QChar c : text) {
        // The flag follows the last unit appended: a unit that is dropped leaves it as it was.
        bool append = false;
        bool isMark = false;
        if (isChinese(c)) {
            append = !containsRussian(result);
        } else if (isCyrillic(c)) {
            append = !containsChinese(result);
        } else if (isLatin(c)) {
            append = true;
        } else if (isSpace(c)) {
            append = !result.endsWith(QLatin1Char(' '));
        } else if (isPunctuation(c)) {
            append = !mark;
            isMark = true;
        } else if (isHyphen(c)) {
            append = !result.isEmpty() && !mark;
            isMark = true;
        }
        if (append) {
            result += c;
            mark = isMark;
        }
    }
    return result;
}

TextEditingValue DictionaryInputFormatter::formatEditUpdate(const TextEditingValue &, const TextEditingValue &newValue)
{
    if (newValue.text.isEmpty() || newValue.composing())
        return newValue;
    return applyFilter(newValue, _filterText(newValue.text), [](QChar c) {
        return isChinese(c) || isCyrillic(c) || isLatin(c) || isSpace(c) || isPunctuation(c) || isHyphen(c);
    });
}

QString MorphologyInputFormatter::_filterText(const QString &text)
{
    QString result;
    for (const QChar c : text)
        if (isCyrillic(c) || isHyphen(c))
            result += c;
    return result;
}

TextEditingValue MorphologyInputFormatter::formatEditUpdate(const TextEditingValue &, const TextEditingValue &newValue)
{
    if (newValue.text.isEmpty())
        return newValue;
    return applyFilter(newValue, _filterText(newValue.text), [](QChar c) { return isCyrillic(c) || isHyphen(c); });
}

QString WordbookInputFormatter::_filterText(const QString &text)
{
    QString result;
    bool hyphen = false;
    for (const QChar c : text) {
        if (isChinese(c) || isCyrillic(c) || isLatin(c)) {
            result += c;
            hyphen = false;
        } else if (isSpace(c)) {
            if (!result.endsWith(QLatin1Char(' ')))
                result += c;
            hyphen = false;
        } else if (isHyphen(c) && !result.isEmpty() && !hyphen) {
            result += c;
            hyphen = true;
        }
    }
    return result;
}

TextEditingValue WordbookInputFormatter::formatEditUpdate(const TextEditingValue &, const TextEditingValue &newValue)
{
    if (newValue.text.isEmpty())
        return newValue;
    return applyFilter(newValue, _filterText(newValue.text), [](QChar c) {
        return isChinese(c) || isCyrillic(c) || isLatin(c) || isSpace(c) || isHyphen(c);
    });
}

QString WordbookInputValidator::getInputType(const QString &text)
{
    const bool chinese = containsChinese(text);
    const bool russian = containsRussian(text);
    if (chinese && russian)
        return QStringLiteral("mixed");
    if (chinese)
        return QStringLiteral("chinese");
    if (russian)
        return QStringLiteral("russian");
    return QStringLiteral("invalid");
}

bool WordbookInputValidator::containsEnglish(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("[a-zA-Z]"));
    return re.match(text).hasMatch();
}

bool WordbookInputValidator::isValidInput(const QString &text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && (containsChinese(trimmed) || containsRussian(trimmed));
}
