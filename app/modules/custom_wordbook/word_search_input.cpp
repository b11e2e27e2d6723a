/*
 * Turns the word search page's raw text into what it shows or searches. Typing passes through the
 * shared formatter and the keyword's script picks a badge, while batch input is split into lines
 * and capped. The functions are independent of each other except that batchWords builds on
 * nonBlankLines and overLimitText.
 */
#include "word_search_input.h"

#include "utils/toast_utils.h"
#include "utils/wordbook_input_formatter.h"

QVariantMap WordSearchInput::filtered(const QString &text, int cursor)
{
    TextEditingValue value;
    value.text = text;
    // The bound keeps the cursor inside the text: for three characters, 9 becomes 3 and -1 becomes
    // 0. Equal base and extent mean a bare cursor with nothing selected.
    value.selectionBase = value.selectionExtent = qBound(0, cursor, int(text.size()));
    const TextEditingValue kept = WordbookInputFormatter::formatEditUpdate(value, value);
    return {{QStringLiteral("text"), kept.text}, {QStringLiteral("cursor"), kept.selectionExtent}};
}

QString WordSearchInput::scriptBadge(const QString &keyword)
{
    if (keyword.isEmpty())
        return {};
    const QString type = WordbookInputValidator::getInputType(keyword);
    if (type == QStringLiteral("russian"))
        return QStringLiteral("俄语搜索");
    if (type == QStringLiteral("chinese"))
        return QStringLiteral("中文搜索");
    return {};
}

QStringList WordSearchInput::nonBlankLines(const QString &input)
{
    QStringList lines;
    // Trimming only decides whether a line counts; the line itself is kept as typed. "дом", a
    // blank line and " кот" give two entries, the second still with its space.
    for (const QString &line : input.split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line);
    return lines;
}

QString WordSearchInput::overLimitText(qsizetype total)
{
    // The first arg() fills both %1 places with the limit, the next one fills %2: 53 lines read as
    // 50, 50 and 53.
    return QStringLiteral("单次批量搜索最多支持 %1 个单词\n已自动处理前 %1 个单词，共 %2 个").arg(maxBatchWords).arg(total);
}

QStringList WordSearchInput::batchWords(const QString &input, bool showToasts)
{
    // After this check at least one line holds text, so the list below cannot come out empty.
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty()) {
        if (showToasts)
            ToastUtils::showWarning(QStringLiteral("请输入要搜索的单词"));
        return {};
    }
    QStringList lines = nonBlankLines(trimmed);
    if (lines.size() > maxBatchWords) {
        if (showToasts)
            ToastUtils::showInfo(overLimitText(lines.size()));
        // The toast has to take the full count before this cut, or it would report 50 as the
        // total.
        lines = lines.mid(0, maxBatchWords);
    }
    return lines;
}

QVariantMap WordSearchInput::emptyState(bool batchMode, const QString &batchInput, const QString &keyword)
{
    QString title;
    QString subtitle;
    if (batchMode) {
        if (!batchInput.isEmpty()) {
            title = QStringLiteral("未找到相关单词");
            subtitle = QStringLiteral("请检查输入的单词是否正确");
        } else {
            title = QStringLiteral("输入单词进行批量搜索");
        }
    } else if (!keyword.isEmpty()) {
        title = QStringLiteral("未找到相关单词");
        subtitle = QStringLiteral("尝试使用其他关键词搜索");
    } else {
        title = QStringLiteral("输入关键词开始搜索，推荐输入俄语");
    }
    return {{QStringLiteral("title"), title}, {QStringLiteral("subtitle"), subtitle}};
}
