/*
 * Turns one book model into the plain variant maps and lists that QML lays out, and supplies the
 * fixed texts of the help sheet. view() is the entry for the book sheet: it sends size, time,
 * language and description through the formatting helpers and packs the results under string keys.
 * Those keys are the contract with the QML side, so renaming one here needs the same change there.
 * Nothing about a book is kept between calls, so a changed book needs a new view().
 */
#include "epub_book_info.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

namespace EpubBookInfoBottomSheet {

QString _formatFileSize(qint64 bytes)
{
    // Each limit is exclusive: 1023 gives "1023 B", while 1024 goes on to the next test and gives
    // "1.0 KB".
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    // The unit is chosen from the exact byte count, before rounding. 1048575 bytes are still under
    // this limit, and their 1023.999 KB then round up to "1024.0 KB" instead of moving on to MB.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KB").arg(QString::number(double(bytes) / 1024, 'f', 1));
    // MB is the largest unit, so 3 GB reads "3072.0 MB". The cast to double comes before the
    // division and keeps the fraction: 1572864 bytes give "1.5 MB".
    return QStringLiteral("%1 MB").arg(QString::number(double(bytes) / (1024 * 1024), 'f', 1));
}

QString _formatDateTime(const QDateTime &time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    // arg() fills the lowest numbered marker still left, so the calls have to stay in the order of
    // the markers. All fields but the year are padded with zeros to two digits.
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(d.year())
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(t.hour(), 2, 10, QChar(u'0'))
        .arg(t.minute(), 2, 10, QChar(u'0'));
}

QString _formatLanguage(const QString &code)
{
    // Built on the first call and shared by later ones. Region variants need entries of their own,
    // as a code is not shortened to its language: "en-US" does not find "en".
    static const QHash<QString, QString> names{
        {QStringLiteral("ru"), QStringLiteral("俄语")},       {QStringLiteral("en"), QStringLiteral("英语")},
        {QStringLiteral("zh"), QStringLiteral("中文")},       {QStringLiteral("zh-CN"), QStringLiteral("简体中文")},
        {QStringLiteral("zh-TW"), QStringLiteral("繁体中文")}, {QStringLiteral("fr"), QStringLiteral("法语")},
        {QStringLiteral("de"), QStringLiteral("德语")},       {QStringLiteral("es"), QStringLiteral("西班牙语")},
        {QStringLiteral("it"), QStringLiteral("意大利语")},   {QStringLiteral("hr"), QStringLiteral("克罗地亚语")},
        {QStringLiteral("ja"), QStringLiteral("日语")},       {QStringLiteral("ko"), QStringLiteral("韩语")},
        {QStringLiteral("pt"), QStringLiteral("葡萄牙语")},   {QStringLiteral("ar"), QStringLiteral("阿拉伯语")},
        {QStringLiteral("uk"), QStringLiteral("乌克兰语")},   {QStringLiteral("pl"), QStringLiteral("波兰语")},
        {QStringLiteral("cs"), QStringLiteral("捷克语")},     {QStringLiteral("bg"), QStringLiteral("保加利亚语")},
        {QStringLiteral("sr"), QStringLiteral("塞尔维亚语")}, {QStringLiteral("sk"), QStringLiteral("斯洛伐克语")},
    };
    // The code is passed as its own default, so a language outside the table still shows something
    // readable.
    return names.value(code, code);
}

QString _cleanDescription(const QString &text)
{
    // The class [^>] also matches line breaks, so a tag that runs over two lines is removed whole.
    // A "<" with no ">" after it is left in the text.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString out = text;
    // Tags have to go before the entities are decoded. "&lt;b&gt;" then ends as the visible text
    // "<b>"; decoded first, it would look like a tag and be removed.
    out.remove(tags);
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // Carriage return and line feed references each become a line break of their own, so
    // "&#13;&#10;" yields two.
    out.replace(QStringLiteral("&#13;"), QStringLiteral("\n"));
    out.replace(QStringLiteral("&#10;"), QStringLiteral("\n"));
    // Trimming comes last so that it also takes the line breaks that the references above may have
    // put at either end.
    return out.trimmed();
}

namespace {

QVariantMap row(const QString &label, const QString &value) { return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}}; }

// Leaves the row out when the book has no such value. A value that is present but empty still gets
// its row, with nothing beside the label.
void addPresent(QVariantList &rows, const QString &label, const std::optional<QString> &value)
{
    if (value)
        rows << row(label, *value);
}

} // namespace

QVariantMap view(const EpubBookModel &book)
{
    QVariantList tags;
    // The presence test has to come first, as the optional is dereferenced right after it. An
    // empty language gives no tag.
    if (book.language && !book.language->isEmpty())
        tags << QVariantMap{{QStringLiteral("icon"), QStringLiteral("language")}, {QStringLiteral("text"), _formatLanguage(*book.language)}};
    // Added without a condition, so quickTags has at least this entry; a book without chapters
    // shows "0 章".
    tags << QVariantMap{{QStringLiteral("icon"), QStringLiteral("list")}, {QStringLiteral("text"), QStringLiteral("%1 章").arg(book.totalChapters)}};
    // A size of 0 gives no tag here, whereas the rows further down still list it as "0 B".
    if (book.fileSize > 0)
        tags << QVariantMap{{QStringLiteral("icon"), QStringLiteral("save")}, {QStringLiteral("text"), _formatFileSize(book.fileSize)}};

    QVariantList rows;
    rows << row(QStringLiteral("标题"), book.title);
    addPresent(rows, QStringLiteral("作者"), book.author);
    addPresent(rows, QStringLiteral("出版社"), book.publisher);
    addPresent(rows, QStringLiteral("出版日期"), book.publishDate);
    // addPresent() would show the bare code, so the presence test is repeated here to pass the
    // value through _formatLanguage().
    if (book.language)
        rows << row(QStringLiteral("语言"), _formatLanguage(*book.language));
    addPresent(rows, QStringLiteral("贡献者"), book.contributor);
    addPresent(rows, QStringLiteral("标识符"), book.identifier);
    addPresent(rows, QStringLiteral("来源"), book.source);
    addPresent(rows, QStringLiteral("版权"), book.rights);
    rows << row(QStringLiteral("章节数"), QStringLiteral("%1 章").arg(book.totalChapters));
    rows << row(QStringLiteral("文件大小"), _formatFileSize(book.fileSize));
    rows << row(QStringLiteral("导入时间"), _formatDateTime(book.importTime));

    // Only a local file that exists; a web address is not fetched here.
    const bool localCover = book.coverPath && !book.coverPath->isEmpty() && QFileInfo(*book.coverPath).isFile();
    // Optional fields are flattened for QML: a missing author becomes an empty string, and
    // hasAuthor is false for a missing and an empty author alike.
    return {
        {QStringLiteral("title"), book.title},
        {QStringLiteral("author"), book.author.value_or(QString())},
        {QStringLiteral("hasAuthor"), book.author && !book.author->isEmpty()},
        {QStringLiteral("coverSource"), localCover ? QUrl::fromLocalFile(*book.coverPath).toString() : QString()},
        {QStringLiteral("description"), book.description ? _cleanDescription(*book.description) : QString()},
        {QStringLiteral("hasDescription"), book.description && !book.description->isEmpty()},
        {QStringLiteral("subjects"), book.subjects},
        {QStringLiteral("quickTags"), tags},
        {QStringLiteral("rows"), rows},
    };
}

} // namespace EpubBookInfoBottomSheet

namespace EpubReaderHelpBottomSheet {

namespace {

QVariantMap item(const QString &title, const QString &text) { return {{QStringLiteral("title"), title}, {QStringLiteral("text"), text}}; }

} // namespace

// Needs no book and builds a new list from literals on each call. Sections and items appear in the
// order in which they are written here.
QVariantList sections()
{
    // The items are a list in each section, even where there is just one, so that the sheet can
    // walk all sections in the same way.
    return {
        QVariantMap{{QStringLiteral("icon"), QStringLiteral("folder")},
                    {QStringLiteral("title"), QStringLiteral("支持的文件格式")},
                    {QStringLiteral("items"),
                     QVariantList{item(QStringLiteral("EPUB"),
                                       QStringLiteral("当前仅支持 EPUB 格式的电子书。请从本机选择 .epub 文件导入，或从下方推荐的俄语电子书网站下载 EPUB 格式书籍后导入。"))}}},
        QVariantMap{{QStringLiteral("icon"), QStringLiteral("tune")},
                    {QStringLiteral("title"), QStringLiteral("支持的功能")},
                    {QStringLiteral("items"),
                     QVariantList{
                         item(QStringLiteral("阅读与排版"), QStringLiteral("支持章节目录、字体大小与行距调节、日间/夜间主题、翻页与滚动阅读。")),
                         item(QStringLiteral("查词与翻译"), QStringLiteral("长按选中文本可查词典、翻译或朗读；支持在阅读中随时查俄语单词。")),
                         item(QStringLiteral("笔记与批注"), QStringLiteral("可为选中的文字添加笔记与高亮，并支持多种高亮颜色，方便复习。")),
                         item(QStringLiteral("朗读（TTS）"), QStringLiteral("支持选中段落或全文朗读，适合练听力与跟读。")),
                         item(QStringLiteral("阅读进度"), QStringLiteral("自动保存阅读进度与书签，下次打开从上次位置继续。")),
                     }}},
        QVariantMap{{QStringLiteral("icon"), QStringLiteral("language")},
                    {QStringLiteral("title"), QStringLiteral("俄语电子书获取参考")},
                    {QStringLiteral("items"),
                     QVariantList{
                         item(QStringLiteral("ЛитРес (litres.ru)"), QStringLiteral("大型俄语电子书与有声书平台，正版资源丰富，部分免费。")),
                         item(QStringLiteral("Библиотека Мошкова (lib.ru)"), QStringLiteral("经典俄语文学电子书库，多为公版作品。")),
                         item(QStringLiteral("Викитека (ru.wikisource.org)"), QStringLiteral("俄语电子书网站，提供大量 EPUB 格式书籍。")),
                         item(QStringLiteral("НЭБ (rusneb.ru)"), QStringLiteral("俄语电子书库，可搜索 EPUB 格式俄语书。")),
                         item(QStringLiteral("访问说明"),
                              QStringLiteral("以上网站多为境外俄语站点，在中国大陆可能无法直接访问或访问不稳定。建议优先使用国内正版电子书平台、实体书扫描版（仅限合法渠道）或通过正规渠道购买/借阅。请尊重版权，下载后若为其他格式需自行转换为 EPUB 再导入。")),
                     }}},
    };
}

} // namespace EpubReaderHelpBottomSheet
