#include "epub_service.h"

#include "epub_archive.h"
#include "epub_fallback_service.h"
#include "epub_paths.h"
#include "epub_storage_service.h"
#include "epub_xml.h"

#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <map>
#include <stdexcept>

namespace {

void log(const QString &message) { LogUtils::printLog(EpubService::tag, message); }

std::runtime_error serviceFailure(const QString &text) { return std::runtime_error(text.toStdString()); }

struct ManifestItem
{
    QString id;
    QString path; // resolved against the package document's folder
    QString mediaType;
    QString properties;
};

struct TocEntry
{
    QString title;
    std::optional<QString> anchor;
    QString path; // the content file, resolved against the package document's folder
};

// What the primary reader makes of a book.
struct PrimaryBook
{
    QString title;
    QStringList creators;
    QStringList descriptions, publishers, languages, subjects, dates, rights, contributors, identifiers, sources;
    std::optional<QString> coverEntry; // the cover's archive entry, read only when wanted
    std::optional<QByteArray> cover;
    QList<TocEntry> toc;
    // The spine's content files in reading order.
    QStringList spine;
};

// The content files of each contents entry: a chapter runs from its entry's file up to the next
// entry's file in spine order, so the spine files between them (which no entry names) are read
// with it; the spine files before the first named one go with the first chapter. Entries into
// the same file share it and what follows it (their parts of it are cut later, at their
// anchors). An entry whose file is not in the spine has that file only.
QList<QStringList> chapterFiles(const PrimaryBook &book)
{
    QList<qsizetype> starts;
    for (const TocEntry &entry : book.toc)
        starts << book.spine.indexOf(entry.path);
    qsizetype first = -1;
    for (qsizetype i = 0; i < starts.size(); ++i)
        if (starts[i] >= 0 && (first < 0 || starts[i] < starts[first]))
            first = i;
    QList<QStringList> files;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        if (starts[i] < 0) {
            files << QStringList{book.toc[i].path};
            continue;
        }
        qsizetype end = book.spine.size();
        for (const qsizetype other : std::as_const(starts))
            if (other > starts[i] && other < end)
                end = other;
        const qsizetype from = i == first ? 0 : starts[i];
        files << book.spine.mid(from, end - from);
    }
    return files;
}

// Where the elements that carry the `wanted` ids (or an <a>'s name) begin in a content file's
// source, in one pass over it. A chapter entered at an element begins at the first of the start
// tags that lead straight up to it, with no text or end tag between: one entered at
// `<div><h2><a id="c2"/>Глава 2</h2>` keeps its heading. Comments, declarations and processing
// instructions are passed over; an id seen again keeps its first place.
QHash<QString, qsizetype> anchorStarts(const QString &html, const QSet<QString> &wanted)
{
    static const QRegularExpression attribute(
        QStringLiteral("(?:^|\\s)(id|name)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'>/]+))"));
    QHash<QString, qsizetype> found;
    qsizetype run = -1; // the first start tag since the last text or end tag
    qsizetype i = 0;
    const qsizetype length = html.size();
    while (i < length && found.size() < wanted.size()) {
        const qsizetype lt = html.indexOf(u'<', i);
        const qsizetype textEnd = lt < 0 ? length : lt;
        for (qsizetype c = i; c < textEnd; ++c)
            if (!html[c].isSpace()) {
                run = -1;
                break;
            }
        if (lt < 0)
            break;
        if (QStringView(html).mid(lt, 4) == u"<!--") {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), lt + 4);
            i = close < 0 ? length : close + 3;
            continue;
        }
        const qsizetype gt = html.indexOf(u'>', lt + 1);
        if (gt < 0)
            break;
        i = gt + 1;
        const QStringView inner = QStringView(html).mid(lt + 1, gt - lt - 1);
        if (inner.startsWith(u'!') || inner.startsWith(u'?'))
            continue;
        if (inner.startsWith(u'/')) {
            run = -1;
            continue;
        }
        if (run < 0)
            run = lt;
        qsizetype nameEnd = 0;
        while (nameEnd < inner.size() && !inner[nameEnd].isSpace() && inner[nameEnd] != u'/')
            ++nameEnd;
        const QString name = inner.left(nameEnd).toString().toLower();
        if (inner.contains(u'=')) {
            for (auto it = attribute.globalMatch(inner.mid(nameEnd)); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const bool isName = m.capturedView(1).compare(u"name", Qt::CaseInsensitive) == 0;
                if (isName && name != u"a" && !name.endsWith(QStringLiteral(":a")))
                    continue;
                const QString id = m.captured(2) + m.captured(3) + m.captured(4);
                if (wanted.contains(id) && !found.contains(id))
                    found.insert(id, run);
            }
        }
        // A picture or a rule is content of its own: what follows it is no longer led up to.
        if (name == u"img" || name == u"image" || name == u"hr" || name == u"br")
            run = -1;
    }
    return found;
}

// A reference decoded strictly: a broken escape fails the primary path.
QString decodedReference(const QString &href)
{
    const std::optional<QString> decoded = EpubPaths::decodeComponent(href);
    if (!decoded)
        throw serviceFailure(QStringLiteral("引用的 percent encoding 无效: ") + href);
    return *decoded;
}

QString contentText(const QByteArray &bytes)
{
    const std::optional<QString> text = epubDecodeUtf8(bytes);
    return text ? *text : QString::fromLatin1(bytes);
}

QStringList textsOf(const EpubXmlElement *metadata, const QString &localName)
{
    QStringList out;
    if (!metadata)
        return out;
    for (const EpubXmlElement *e : metadata->descendantsNs(EpubXmlNs::dc, localName))
        out << e->innerText.trimmed();
    return out;
}

class PrimaryReader
{
public:
    explicit PrimaryReader(const QString &path) : m_archive(EpubArchive::open(path)) {}

    PrimaryBook read()
    {
        const QString opfPath = packagePath();
        const EpubXmlDocument package = document(opfPath);
        const EpubXmlElement &root = package.root();
        if (root.namespaceUri != EpubXmlNs::opf || root.localName != QStringLiteral("package"))
            throw serviceFailure(QStringLiteral("包文档的根元素不是 package"));
        const QString opfFolder = EpubPaths::folderOf(opfPath);

        std::map<QString, ManifestItem> manifest;
        if (const EpubXmlElement *list = root.firstNs(EpubXmlNs::opf, QStringLiteral("manifest"))) {
            for (const EpubXmlElement *item : list->descendantsNs(EpubXmlNs::opf, QStringLiteral("item"))) {
                ManifestItem entry{item->attribute(QStringLiteral("id")),
                                   EpubPaths::normalize(EpubPaths::join(
                                       opfFolder, decodedReference(item->attribute(QStringLiteral("href"))))),
                                   item->attribute(QStringLiteral("media-type")),
                                   item->attribute(QStringLiteral("properties"))};
                manifest[entry.id] = entry;
            }
        }
        const EpubXmlElement *spine = root.firstNs(EpubXmlNs::opf, QStringLiteral("spine"));
        PrimaryBook book;
        if (spine) {
            for (const EpubXmlElement *ref : spine->descendantsNs(EpubXmlNs::opf, QStringLiteral("itemref"))) {
                const auto item = manifest.find(ref->attribute(QStringLiteral("idref")));
                if (item == manifest.end())
                    throw serviceFailure(QStringLiteral("书脊条目不在清单中: ") + ref->attribute(QStringLiteral("idref")));
                // The navigation document is the contents, not the book's text: no chapter runs
                // through it (an entry naming it still has it).
                const bool navigation =
                    item->second.properties.split(u' ', Qt::SkipEmptyParts).contains(QStringLiteral("nav"));
                if (!navigation && !book.spine.contains(item->second.path))
                    book.spine << item->second.path;
            }
        }
        const EpubXmlElement *metadata = root.firstNs(EpubXmlNs::opf, QStringLiteral("metadata"));
        const QStringList titles = textsOf(metadata, QStringLiteral("title"));
        book.title = titles.isEmpty() ? QString() : titles.first();
        book.creators = textsOf(metadata, QStringLiteral("creator"));
        book.descriptions = textsOf(metadata, QStringLiteral("description"));
        book.publishers = textsOf(metadata, QStringLiteral("publisher"));
        book.languages = textsOf(metadata, QStringLiteral("language"));
        book.subjects = textsOf(metadata, QStringLiteral("subject"));
        book.dates = textsOf(metadata, QStringLiteral("date"));
        book.rights = textsOf(metadata, QStringLiteral("rights"));
        book.contributors = textsOf(metadata, QStringLiteral("contributor"));
        book.identifiers = textsOf(metadata, QStringLiteral("identifier"));
        book.sources = textsOf(metadata, QStringLiteral("source"));

        book.toc = tableOfContents(root, spine, manifest);
        // Contents without a single entry would open as no chapters: the fallback reads the spine.
        if (book.toc.isEmpty())
            throw serviceFailure(QStringLiteral("目录中没有条目"));
        book.coverEntry = cover(metadata, manifest);
        return book;
    }

    // Reads every content file the chapters hold once and lays the chapters out as getChapters
    // would, keeping nothing: a damaged entry, or a book whose chapters would be refused when it
    // opens, fails here, at its import.
    void verify(const PrimaryBook &book) { chapters(book, false); }

    // Reads the cover into `book` (after the chapters were checked, so that the two are never
    // held together).
    void readCover(PrimaryBook &book)
    {
        if (book.coverEntry)
            book.cover = m_archive->read(*book.coverEntry);
    }

    // The chapters as getChapters gives them; with `keep` false only what they would hold is
    // counted against the text bound (the import's check that the book will open), and nothing
    // is returned.
    QList<EpubChapterModel> chapters(const PrimaryBook &book, bool keep = true)
    {
        QList<QStringList> files = chapterFiles(book);
        // Each file is decoded once; a file that several entries enter is cut at their anchors.
        QHash<QString, QString> texts;
        const auto textOf = [&](const QString &file) -> const QString & {
            auto text = texts.find(file);
            if (text == texts.end())
                text = texts.insert(file, contentText(contentBytes(file)));
            return *text;
        };
        // Counting only, a file that no other entry shares is decoded for its length alone.
        QHash<QString, qsizetype> lengths;
        const auto lengthOf = [&](const QString &file) -> qsizetype {
            if (const auto text = texts.constFind(file); text != texts.cend())
                return text->size();
            if (const auto length = lengths.constFind(file); length != lengths.cend())
                return *length;
            return *lengths.insert(file, contentText(contentBytes(file)).size());
        };
        const QList<Slice> slices = entrySlices(book, textOf);
        const qint64 bound = EpubLimits::current().maxTextBytes;
        qint64 held = 0;
        QList<EpubChapterModel> out;
        for (qsizetype i = 0; i < book.toc.size(); ++i) {
            const TocEntry &entry = book.toc[i];
            const Slice &slice = slices[i];
            // An entry followed by another into the same file ends within it.
            if (slice.to >= 0) {
                const qsizetype own = files[i].indexOf(entry.path);
                if (own >= 0)
                    files[i] = files[i].mid(0, own + 1);
            }
            EpubChapterModel chapter{entry.title, QString(), int(i), entry.anchor, {}};
            // An entry that shares its start with one before it holds nothing: the text is that
            // one's.
            if (slice.none) {
                const qsizetype own = files[i].indexOf(entry.path);
                files[i] = files[i].mid(0, std::max<qsizetype>(own, 0));
            }
            const qsizetype size = _extractChapterContent(entry, files[i], slice, textOf, lengthOf, keep, chapter);
            // What the chapters hold together stays within the text bound the files were read in.
            held += size;
            if (held > bound)
                throw EpubRefusal(EpubRefusalReason::unpacksTooLarge,
                                  QStringLiteral("章节正文总量超过 %1 字符").arg(bound));
            if (keep)
                out << chapter;
        }
        return out;
    }

private:
    // Where an entry's text begins in its own file, and where it ends there (-1: at the file's
    // end, going on through the files that follow as the chapter's files say).
    struct Slice
    {
        qsizetype from = 0;
        qsizetype to = -1;
        bool none = false; // holds no text at all
    };

    // The content of one contents entry: its part of its own file (the whole file unless other
    // entries into it cut it at their anchors) and the spine files read with it, put into
    // `chapter` with where each file begins. Answers how many characters that is; with `keep`
    // false the characters are only counted.
    template<typename TextOf, typename LengthOf>
    static qsizetype _extractChapterContent(const TocEntry &entry, const QStringList &files, const Slice &slice,
                                            TextOf &&textOf, LengthOf &&lengthOf, bool keep, EpubChapterModel &chapter)
    {
        qsizetype size = 0;
        for (const QString &file : files) {
            const bool whole = file != entry.path || (slice.from == 0 && slice.to < 0);
            const qsizetype from = whole ? 0 : slice.from;
            if (!keep) {
                size += (whole || slice.to < 0 ? lengthOf(file) : slice.to) - from;
                continue;
            }
            const QString &text = textOf(file);
            const qsizetype length = (whole || slice.to < 0 ? text.size() : slice.to) - from;
            size += length;
            chapter.sources << EpubChapterSource{file, int(chapter.content.size())};
            if (whole && chapter.content.isEmpty())
                chapter.content = text;
            else
                chapter.content += QStringView(text).mid(from, length);
        }
        return size;
    }

    // Entries that enter one file by anchors each hold the part from their anchor up to the next
    // entry's anchor, in the order of the file; the first of them also holds what comes before
    // its anchor, the last what follows it. An entry without an anchor begins at the file's
    // start; one whose anchor the file lacks begins where the entry before it into that file
    // ends, so it holds nothing of its own. Entries that begin at one place are held once, by
    // the first of them: a file is never held twice, however many entries name it.
    template<typename TextOf>
    QList<Slice> entrySlices(const PrimaryBook &book, TextOf &&textOf)
    {
        QList<Slice> slices(book.toc.size());
        QHash<QString, QList<qsizetype>> byFile;
        for (qsizetype i = 0; i < book.toc.size(); ++i)
            byFile[book.toc[i].path] << i;
        for (auto group = byFile.cbegin(); group != byFile.cend(); ++group) {
            const QList<qsizetype> &entries = group.value();
            if (entries.size() < 2)
                continue;
            // An anchor as the contents write it and as the id is written (percent-decoded).
            QSet<QString> wanted;
            for (const qsizetype e : entries)
                if (const std::optional<QString> &anchor = book.toc[e].anchor; anchor && !anchor->isEmpty()) {
                    wanted.insert(*anchor);
                    wanted.insert(EpubPaths::decodeComponent(*anchor).value_or(*anchor));
                }
            const QHash<QString, qsizetype> starts = anchorStarts(textOf(group.key()), wanted);
            // (start in the file, entry); a missing anchor sorts right after the entry it follows.
            struct Placed
            {
                qsizetype at = 0;
                qsizetype entry = 0;
            };
            QList<Placed> order;
            for (const qsizetype e : entries) {
                Placed placed{0, e};
                if (const std::optional<QString> &anchor = book.toc[e].anchor; anchor && !anchor->isEmpty()) {
                    const auto found = starts.constFind(*anchor);
                    const auto decoded = starts.constFind(EpubPaths::decodeComponent(*anchor).value_or(*anchor));
                    if (found != starts.cend())
                        placed.at = *found;
                    else if (decoded != starts.cend())
                        placed.at = *decoded;
                    else if (!order.isEmpty())
                        placed.at = order.last().at;
                }
                order << placed;
            }
            // In the file's order; entries at one place keep the contents' order.
            std::stable_sort(order.begin(), order.end(), [](const Placed &a, const Placed &b) { return a.at < b.at; });
            for (qsizetype k = 0; k < order.size(); ++k) {
                Slice &slice = slices[order[k].entry];
                if (k > 0 && order[k - 1].at == order[k].at) {
                    slice = Slice{order[k].at, order[k].at, true};
                    continue;
                }
                slice.from = k == 0 ? 0 : order[k].at;
                for (qsizetype j = k + 1; j < order.size() && slice.to < 0; ++j)
                    if (order[j].at > order[k].at)
                        slice.to = order[j].at;
            }
        }
        return slices;
    }

    QString packagePath()
    {
        const std::optional<QString> container = m_archive->find(QStringLiteral("META-INF/container.xml"));
        if (!container)
            throw serviceFailure(QStringLiteral("缺少 META-INF/container.xml"));
        const EpubXmlDocument document = EpubXmlDocument::parse(m_archive->read(*container), *container, true);
        const EpubXmlElement *rootfile = document.root().firstNs(EpubXmlNs::container, QStringLiteral("rootfile"));
        if (!rootfile || rootfile->attribute(QStringLiteral("full-path")).isEmpty())
            throw serviceFailure(QStringLiteral("container.xml 没有 rootfile"));
        return EpubPaths::normalize(rootfile->attribute(QStringLiteral("full-path")));
    }

    EpubXmlDocument document(const QString &path)
    {
        const std::optional<QString> name = m_archive->find(path);
        if (!name)
            throw serviceFailure(QStringLiteral("条目不存在: ") + path);
        return EpubXmlDocument::parse(m_archive->read(*name), *name, true);
    }

    QByteArray contentBytes(const QString &path)
    {
        const std::optional<QString> name = m_archive->find(path);
        if (!name)
            throw serviceFailure(QStringLiteral("目录指向的文件不存在: ") + path);
        return m_archive->readText(*name);
    }

    QList<TocEntry> tableOfContents(const EpubXmlElement &package, const EpubXmlElement *spine,
                                    const std::map<QString, ManifestItem> &manifest)
    {
        const ManifestItem *nav = nullptr;
        const ManifestItem *ncx = nullptr;
        if (spine) {
            const auto it = manifest.find(spine->attribute(QStringLiteral("toc")));
            if (it != manifest.end())
                ncx = &it->second;
        }
        for (const auto &[id, item] : manifest) {
            if (!nav && item.properties.split(u' ', Qt::SkipEmptyParts).contains(QStringLiteral("nav")))
                nav = &item;
            if (!ncx && item.mediaType == QStringLiteral("application/x-dtbncx+xml"))
                ncx = &item;
        }
        const bool epub3 = package.attribute(QStringLiteral("version")).startsWith(u'3');
        QSet<QString> manifestPaths;
        for (const auto &[id, item] : manifest)
            manifestPaths.insert(item.path);
        if (nav && (epub3 || !ncx))
            return navEntries(nav->path, manifestPaths);
        if (ncx)
            return ncxEntries(ncx->path, manifestPaths);
        throw serviceFailure(QStringLiteral("未找到目录文件 (NCX 或导航文档)"));
    }

    TocEntry entry(const QString &title, const QString &href, const QString &tocPath, const QSet<QString> &manifestPaths)
    {
        TocEntry entry;
        entry.title = title.simplified();
        const int hash = href.indexOf(u'#');
        const QString file = hash < 0 ? href : href.left(hash);
        if (hash >= 0)
            entry.anchor = href.mid(hash + 1);
        const QString path = EpubPaths::normalize(EpubPaths::join(EpubPaths::folderOf(tocPath), decodedReference(file)));
        if (!manifestPaths.contains(path))
            throw serviceFailure(QStringLiteral("目录条目的文件不在清单中: ") + href);
        if (!m_archive->find(path))
            throw serviceFailure(QStringLiteral("目录指向的文件不存在: ") + path);
        entry.path = path;
        return entry;
    }

    QList<TocEntry> ncxEntries(const QString &path, const QSet<QString> &manifestPaths)
    {
        const EpubXmlDocument ncx = document(path);
        const EpubXmlElement *navMap = ncx.root().firstNs(EpubXmlNs::ncx, QStringLiteral("navMap"));
        if (!navMap)
            throw serviceFailure(QStringLiteral("NCX 没有 navMap"));
        QList<TocEntry> entries;
        for (const EpubXmlElement *point : navMap->childrenNs(EpubXmlNs::ncx, QStringLiteral("navPoint"))) {
            QString label;
            if (const EpubXmlElement *navLabel = point->firstNs(EpubXmlNs::ncx, QStringLiteral("navLabel")))
                if (const EpubXmlElement *text = navLabel->firstNs(EpubXmlNs::ncx, QStringLiteral("text")))
                    label = text->innerText;
            const auto contents = point->childrenNs(EpubXmlNs::ncx, QStringLiteral("content"));
            const QString src = contents.empty() ? QString() : contents.front()->attribute(QStringLiteral("src"));
            entries << entry(label, src, path, manifestPaths);
        }
        return entries;
    }

    QList<TocEntry> navEntries(const QString &path, const QSet<QString> &manifestPaths)
    {
        const EpubXmlDocument document = this->document(path);
        const auto navs = document.root().descendantsNs(EpubXmlNs::xhtml, QStringLiteral("nav"));
        const EpubXmlElement *toc = nullptr;
        for (const EpubXmlElement *nav : navs)
            if (!toc && nav->attributeNs(EpubXmlNs::ops, QStringLiteral("type")).split(u' ').contains(QStringLiteral("toc")))
                toc = nav;
        if (!toc)
            throw serviceFailure(QStringLiteral("导航文档没有目录"));
        const auto lists = toc->childrenNs(EpubXmlNs::xhtml, QStringLiteral("ol"));
        QList<TocEntry> entries;
        if (lists.empty())
            return entries;
        for (const EpubXmlElement *item : lists.front()->childrenNs(EpubXmlNs::xhtml, QStringLiteral("li"))) {
            const auto links = item->childrenNs(EpubXmlNs::xhtml, QStringLiteral("a"));
            if (links.empty())
                throw serviceFailure(QStringLiteral("导航目录条目没有链接"));
            entries << entry(links.front()->innerText, links.front()->attribute(QStringLiteral("href")), path,
                             manifestPaths);
        }
        return entries;
    }

    std::optional<QString> cover(const EpubXmlElement *metadata, const std::map<QString, ManifestItem> &manifest)
    {
        const ManifestItem *item = nullptr;
        if (metadata) {
            for (const EpubXmlElement *meta : metadata->descendantsNs(EpubXmlNs::opf, QStringLiteral("meta"))) {
                if (meta->attribute(QStringLiteral("name")) != QStringLiteral("cover"))
                    continue;
                const auto it = manifest.find(meta->attribute(QStringLiteral("content")));
                if (it == manifest.end())
                    throw serviceFailure(QStringLiteral("封面条目指向不存在的清单项: ") + meta->attribute(QStringLiteral("content")));
                item = &it->second;
                break;
            }
        }
        for (auto it = manifest.begin(); !item && it != manifest.end(); ++it)
            if (it->second.properties.split(u' ', Qt::SkipEmptyParts).contains(QStringLiteral("cover-image")))
                item = &it->second;
        if (!item)
            return std::nullopt;
        const std::optional<QString> name = m_archive->find(item->path);
        if (!name) {
            log(QStringLiteral("封面文件不在压缩包中: ") + item->path);
            return std::nullopt;
        }
        return name;
    }

    std::unique_ptr<EpubArchive> m_archive;
};

std::optional<QString> firstOf(const QStringList &list) { return list.isEmpty() ? std::nullopt : std::optional(list.first()); }
std::optional<QString> joined(const QStringList &list)
{
    return list.isEmpty() ? std::nullopt : std::optional(list.join(QStringLiteral(", ")));
}

void logRefusal(const QString &path, const EpubRefusal &refusal)
{
    log(QStringLiteral("EPUB 文件被拒绝 (%1): %2: %3").arg(path, refusal.reasonText(), refusal.detail()));
}

} // namespace

QString EpubService::_generateBookId(const QString &path)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : path.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 1099511628211ULL;
    }
    return QString::number(hash);
}

QByteArray EpubService::readWithinLimit(const QString &path, const EpubLimits &limits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw serviceFailure(QStringLiteral("无法读取文件: ") + path);
    if (file.size() > limits.maxFileBytes)
        throw EpubRefusal(EpubRefusalReason::tooLarge,
                          QStringLiteral("%1 字节，上限 %2 字节").arg(file.size()).arg(limits.maxFileBytes));
    return file.readAll();
}

namespace {

// The picture's raster format by its first bytes, or empty.
QByteArray rasterFormat(const QByteArray &bytes)
{
    // Only raster pictures: a vector one (SVG) may name files outside the book, which its reader
    // loads as it parses (a local photo, or a FIFO that never answers). The format is told from the
    // first bytes alone, before any reader parses the picture.
    static const QByteArrayList raster = {"png", "jpeg", "jpg", "gif", "webp"};
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader probe(&buffer);
    const QByteArray format = probe.format().toLower();
    return raster.contains(format) ? format : QByteArray();
}

// The reader reads `buffer` in `format` only, never in a format it would guess from the content.
void openPicture(QImageReader &reader, QBuffer &buffer, const QByteArray &format)
{
    reader.setDevice(&buffer);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}

} // namespace

bool EpubService::coverAllowed(const QByteArray &bytes, QString *why, const EpubLimits &limits)
{
    const QByteArray format = rasterFormat(bytes);
    QString reason;
    QSize size;
    if (!format.isEmpty()) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader;
        openPicture(reader, buffer, format);
        size = reader.size();
    }
    if (format.isEmpty())
        reason = QStringLiteral("不是位图图片 (只读 PNG、JPEG、GIF、WebP)");
    else if (!size.isValid())
        reason = QStringLiteral("无法识别的图片");
    else if (qint64(size.width()) * size.height() > limits.maxCoverPixels)
        reason = QStringLiteral("封面 %1×%2 像素，超过上限 %3").arg(size.width()).arg(size.height()).arg(limits.maxCoverPixels);
    if (why)
        *why = reason;
    return reason.isEmpty();
}

QByteArray EpubService::encodeCoverJpeg(QByteArray bytes, QString *why, const EpubLimits &limits)
{
    if (!coverAllowed(bytes, why, limits))
        return {};
    QImage image;
    {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader;
        openPicture(reader, buffer, rasterFormat(bytes));
        reader.setAllocationLimit(std::min(limits.coverAllocationMb, 128));
        image = reader.read();
        if (image.isNull()) {
            if (why)
                *why = reader.errorString();
            return {};
        }
    }
    // The file's bytes go before the JPEG is made: the decoded image and its encoding are the
    // import's largest buffers.
    bytes = QByteArray();
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(100);
    if (!writer.write(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image)) {
        if (why)
            *why = writer.errorString();
        return {};
    }
    return jpeg;
}

std::optional<QString> EpubService::_saveCoverImage(const QString &id, const QByteArray &bytes)
{
    const QString folder = EpubStorageService::coversFolder();
    QSaveFile file(folder + u'/' + id + QStringLiteral(".jpg"));
    if (folder.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        log(QStringLiteral("保存封面失败: ") + (folder.isEmpty() ? QStringLiteral("无法创建封面目录") : file.errorString()));
        return std::nullopt;
    }
    log(QStringLiteral("封面保存成功: ") + file.fileName());
    return file.fileName();
}

std::optional<EpubBookModel> EpubService::parseEpubFile(const QString &path, QString *refusal) const
{
    log(QStringLiteral("开始解析 EPUB 文件: ") + path);
    if (!QFileInfo::exists(path)) {
        log(QStringLiteral("文件不存在: ") + path);
        return std::nullopt;
    }
    PrimaryBook book;
    try {
        PrimaryReader reader(path);
        book = reader.read();
        reader.verify(book);
        reader.readCover(book);
    } catch (const EpubRefusal &refused) {
        logRefusal(path, refused);
        if (refusal)
            *refusal = refused.reasonText();
        return std::nullopt;
    } catch (const std::exception &error) {
        const QString text = QString::fromStdString(error.what());
        if (text.contains(QStringLiteral("percent encoding")))
            log(QStringLiteral("检测到 URI 编码问题，切换到兼容模式解析: ") + text);
        else
            LogUtils::printErrorStack(text, QString(), tag);
        log(QStringLiteral("尝试切换到兼容模式解析..."));
        return EpubFallbackService::parseEpubFile(path, refusal);
    } catch (...) {
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(), tag);
        log(QStringLiteral("尝试切换到兼容模式解析..."));
        return EpubFallbackService::parseEpubFile(path, refusal);
    }

    EpubBookModel model;
    model.id = _generateBookId(path);
    if (book.cover) {
        // A cover that cannot be had never fails the parse.
        try {
            QString why;
            const QByteArray jpeg = encodeCoverJpeg(std::move(*book.cover), &why);
            if (!jpeg.isEmpty())
                model.coverPath = _saveCoverImage(model.id, jpeg);
            else
                log(QStringLiteral("获取封面失败: ") + why);
        } catch (...) {
            log(QStringLiteral("获取封面失败: ") + zf::errorText(std::current_exception()));
        }
    }
    model.description = firstOf(book.descriptions);
    model.publisher = joined(book.publishers);
    model.language = firstOf(book.languages);
    model.subjects = book.subjects;
    model.publishDate = firstOf(book.dates);
    model.rights = joined(book.rights);
    model.contributor = joined(book.contributors);
    model.identifier = firstOf(book.identifiers);
    model.source = firstOf(book.sources);
    log(QStringLiteral("提取到元数据: description=%1, publisher=%2, language=%3, subjects=%4个, publishDate=%5")
            .arg(model.description ? QStringLiteral("有") : QStringLiteral("无"), model.publisher.value_or(QString()),
                 model.language.value_or(QString()))
            .arg(model.subjects.size())
            .arg(model.publishDate.value_or(QString())));
    model.title = book.title;
    model.author = book.creators.join(QStringLiteral(", "));
    model.filePath = path;
    model.lastReadTime = zf::Clock::instance().now();
    model.totalChapters = int(book.toc.size());
    model.fileSize = QFileInfo(path).size();
    model.importTime = zf::Clock::instance().now();
    log(QStringLiteral("EPUB 解析成功: ") + model.title);
    return model;
}

QHash<QString, QImage> EpubService::readImages(const QString &path, const QStringList &paths) const
{
    constexpr int longestSide = 1600;
    constexpr qint64 decodedBudget = 64LL * 1024 * 1024;
    QHash<QString, QImage> images;
    if (paths.isEmpty() || !QFileInfo::exists(path))
        return images;
    try {
        const std::unique_ptr<EpubArchive> opened = EpubArchive::open(path);
        EpubArchive &archive = *opened;
        qint64 decoded = 0;
        for (const QString &image : paths) {
            const std::optional<QString> name = archive.find(image);
            if (!name) {
                log(QStringLiteral("图片不在压缩包中: ") + image);
                continue;
            }
            const QByteArray bytes = archive.read(*name);
            QString why;
            if (!coverAllowed(bytes, &why)) {
                log(QStringLiteral("图片未载入 (%1): %2").arg(image, why));
                continue;
            }
            QBuffer buffer;
            buffer.setData(bytes);
            QImageReader reader;
            openPicture(reader, buffer, rasterFormat(bytes));
            reader.setAllocationLimit(std::min(EpubLimits::current().coverAllocationMb, 128));
            const QSize size = reader.size();
            if (std::max(size.width(), size.height()) > longestSide)
                reader.setScaledSize(size.scaled(longestSide, longestSide, Qt::KeepAspectRatio));
            QImage decodedImage = reader.read();
            if (decodedImage.isNull()) {
                log(QStringLiteral("图片解码失败 (%1): %2").arg(image, reader.errorString()));
                continue;
            }
            decoded += decodedImage.sizeInBytes();
            if (decoded > decodedBudget) {
                log(QStringLiteral("图片总量超过上限，其余图片未载入: ") + image);
                break;
            }
            images.insert(image, std::move(decodedImage));
        }
    } catch (const EpubRefusal &refused) {
        logRefusal(path, refused);
    } catch (const std::exception &error) {
        log(QStringLiteral("读取图片失败: ") + QString::fromStdString(error.what()));
    } catch (...) {
        log(QStringLiteral("读取图片失败: ") + zf::errorText(std::current_exception()));
    }
    return images;
}

QList<EpubChapterModel> EpubService::getChapters(const QString &path) const
{
    log(QStringLiteral("获取章节列表: ") + path);
    if (!QFileInfo::exists(path)) {
        log(QStringLiteral("文件不存在: ") + path);
        return {};
    }
    try {
        PrimaryReader reader(path);
        const PrimaryBook book = reader.read();
        QList<EpubChapterModel> chapters = reader.chapters(book);
        log(QStringLiteral("获取到 %1 个章节").arg(chapters.size()));
        return chapters;
    } catch (const EpubRefusal &refused) {
        logRefusal(path, refused);
        return {};
    } catch (const std::exception &error) {
        const QString text = QString::fromStdString(error.what());
        if (text.contains(QStringLiteral("percent encoding")))
            log(QStringLiteral("检测到 URI 编码问题，使用兼容模式获取章节: ") + text);
        else
            LogUtils::printErrorStack(text, QString(), tag);
        log(QStringLiteral("尝试使用兼容模式获取章节..."));
        return EpubFallbackService::getChapters(path);
    } catch (...) {
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(), tag);
        log(QStringLiteral("尝试使用兼容模式获取章节..."));
        return EpubFallbackService::getChapters(path);
    }
}
