#include "epub_fallback_service.h"

#include "epub_archive.h"
#include "epub_paths.h"
#include "epub_service.h"
#include "epub_xml.h"

#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace {

void log(const QString &message) { LogUtils::printLog(EpubFallbackService::tag, message); }

std::optional<QString> innerTextOf(const EpubXmlElement *metadata, const QString &name)
{
    if (!metadata)
        return std::nullopt;
    const EpubXmlElement *e = metadata->firstNamed(name);
    return e ? std::optional(e->innerText) : std::nullopt;
}

// The package document of the archive, parsed by qualified names.
struct Package
{
    QString path;
    std::unique_ptr<EpubXmlDocument> document;
};

std::optional<Package> package(EpubArchive &archive)
{
    const std::optional<QString> opf = EpubFallbackService::_findOpfPath(archive);
    if (!opf) {
        log(QStringLiteral("未找到 OPF 文件"));
        return std::nullopt;
    }
    if (!archive.hasEntry(*opf))
        return std::nullopt;
    return Package{*opf, std::make_unique<EpubXmlDocument>(EpubXmlDocument::parse(archive.read(*opf), *opf, false))};
}

// The spine's chapters (see getChapters); with `keep` false each entry is read and checked but
// only its title is kept.
QList<EpubChapterModel> spineChapters(EpubArchive &archive, const Package &opf, bool keep)
{
    const EpubXmlElement &root = opf.document->root();
    QHash<QString, QString> manifest;
    if (const EpubXmlElement *list = root.firstNamed(QStringLiteral("manifest")))
        for (const EpubXmlElement *item : list->descendantsNamed(QStringLiteral("item")))
            if (item->hasAttribute(QStringLiteral("id")) && item->hasAttribute(QStringLiteral("href")))
                manifest.insert(item->attribute(QStringLiteral("id")),
                                EpubFallbackService::_safeDecodeUri(item->attribute(QStringLiteral("href"))));
    const EpubXmlElement *spine = root.firstNamed(QStringLiteral("spine"));
    if (!spine)
        return {};
    const QString folder = EpubPaths::folderOf(opf.path);
    QList<EpubChapterModel> chapters;
    int i = -1;
    for (const EpubXmlElement *ref : spine->descendantsNamed(QStringLiteral("itemref"))) {
        ++i;
        if (!ref->hasAttribute(QStringLiteral("idref")))
            continue;
        const QString idref = ref->attribute(QStringLiteral("idref"));
        const auto href = manifest.constFind(idref);
        if (href == manifest.constEnd())
            continue;
        const std::optional<QString> entry = EpubFallbackService::_findFileInArchive(
            archive, EpubFallbackService::_normalizePath(EpubPaths::join(folder, *href)));
        if (!entry)
            continue;
        const QByteArray bytes = archive.readText(*entry);
        QString content;
        if (keep) {
            const std::optional<QString> text = epubDecodeUtf8(bytes);
            content = text ? *text : QString::fromLatin1(bytes);
        }
        chapters << EpubChapterModel{QStringLiteral("第 %1 章").arg(i + 1), content, i, idref,
                                     {EpubChapterSource{*entry, 0}}};
    }
    return chapters;
}

} // namespace

QString EpubFallbackService::_normalizePath(const QString &path) { return EpubPaths::normalize(path); }

std::optional<QString> EpubFallbackService::_findFileInArchive(const EpubArchive &archive, const QString &path)
{
    return archive.find(path);
}

QString EpubFallbackService::_safeDecodeUri(const QString &text)
{
    if (const auto decoded = EpubPaths::decodeComponent(text))
        return *decoded;
    static const QRegularExpression stray(QStringLiteral("%([^0-9A-Fa-f]|$)"));
    if (!stray.match(text).hasMatch())
        return text;
    QString cleaned = text;
    cleaned.replace(stray, QStringLiteral("\\1"));
    if (const auto decoded = EpubPaths::decodeComponent(cleaned))
        return *decoded;
    log(QStringLiteral("URI 解码失败，使用原始值: %1, 错误: 无效的百分号编码").arg(text));
    return text;
}

std::optional<QString> EpubFallbackService::_findOpfPath(EpubArchive &archive)
{
    const QString name = QStringLiteral("META-INF/container.xml");
    if (!archive.hasEntry(name))
        return std::nullopt;
    try {
        const EpubXmlDocument document = EpubXmlDocument::parse(archive.read(name), name, false);
        const EpubXmlElement *rootfile = document.root().firstNamed(QStringLiteral("rootfile"));
        if (!rootfile || !rootfile->hasAttribute(QStringLiteral("full-path")))
            return std::nullopt;
        return rootfile->attribute(QStringLiteral("full-path"));
    } catch (const EpubRefusal &) {
        throw;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> EpubFallbackService::_extractCoverImage(EpubArchive &archive, const EpubXmlDocument &document,
                                                               const QString &opfPath, const QString &bookPath)
{
    QString coverId;
    for (const EpubXmlElement *meta : document.root().descendantsNamed(QStringLiteral("meta"))) {
        if (meta->attribute(QStringLiteral("name")) == QStringLiteral("cover")) {
            coverId = meta->attribute(QStringLiteral("content"));
            break;
        }
    }
    if (coverId.isEmpty())
        return std::nullopt;
    const EpubXmlElement *manifest = document.root().firstNamed(QStringLiteral("manifest"));
    if (!manifest)
        return std::nullopt;
    QString href;
    bool found = false;
    for (const EpubXmlElement *item : manifest->descendantsNamed(QStringLiteral("item"))) {
        if (item->attribute(QStringLiteral("id")) == coverId) {
            href = item->attribute(QStringLiteral("href"));
            found = item->hasAttribute(QStringLiteral("href"));
            break;
        }
    }
    if (!found)
        return std::nullopt;
    const std::optional<QString> entry = _findFileInArchive(
        archive, _normalizePath(EpubPaths::join(EpubPaths::folderOf(opfPath), _safeDecodeUri(href))));
    if (!entry)
        return std::nullopt;
    // Encoded as the primary path does: what is saved is a JPEG made from a raster picture.
    QString why;
    const QByteArray jpeg = EpubService::encodeCoverJpeg(archive.read(*entry), &why);
    if (jpeg.isEmpty())
        throw std::runtime_error(why.toStdString());
    return EpubService::_saveCoverImage(EpubService::_generateBookId(bookPath), jpeg);
}

std::optional<EpubBookModel> EpubFallbackService::parseEpubFile(const QString &path, QString *refusal)
{
    log(QStringLiteral("启动兼容模式解析: ") + path);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    try {
        const std::unique_ptr<EpubArchive> opened = EpubArchive::open(path);
        EpubArchive &archive = *opened;
        std::optional<Package> opf = package(archive);
        if (!opf)
            return std::nullopt;
        const EpubXmlElement &root = opf->document->root();
        // A book the reader could not open is not a book: one chapter at least must read, before
        // anything (the cover) is written.
        if (spineChapters(archive, *opf, false).isEmpty()) {
            log(QStringLiteral("兼容模式未读到任何章节，不导入: ") + path);
            return std::nullopt;
        }
        const EpubXmlElement *metadata = root.firstNamed(QStringLiteral("metadata"));

        EpubBookModel book;
        book.title = innerTextOf(metadata, QStringLiteral("dc:title")).value_or(QStringLiteral("未知标题"));
        book.author = innerTextOf(metadata, QStringLiteral("dc:creator")).value_or(QStringLiteral("未知作者"));
        book.description = innerTextOf(metadata, QStringLiteral("dc:description"));
        book.publisher = innerTextOf(metadata, QStringLiteral("dc:publisher"));
        book.language = innerTextOf(metadata, QStringLiteral("dc:language"));
        if (metadata)
            for (const EpubXmlElement *subject : metadata->descendantsNamed(QStringLiteral("dc:subject")))
                if (!subject->innerText.isEmpty())
                    book.subjects << subject->innerText;
        book.publishDate = innerTextOf(metadata, QStringLiteral("dc:date"));
        book.rights = innerTextOf(metadata, QStringLiteral("dc:rights"));
        book.contributor = innerTextOf(metadata, QStringLiteral("dc:contributor"));
        book.identifier = innerTextOf(metadata, QStringLiteral("dc:identifier"));
        book.source = innerTextOf(metadata, QStringLiteral("dc:source"));
        log(QStringLiteral("兼容模式提取到元数据: description=%1, publisher=%2, language=%3")
                .arg(book.description ? QStringLiteral("有") : QStringLiteral("无"), book.publisher.value_or(QString()),
                     book.language.value_or(QString())));

        try {
            book.coverPath = _extractCoverImage(archive, *opf->document, opf->path, path);
        } catch (const EpubRefusal &) {
            throw;
        } catch (const std::exception &error) {
            log(QStringLiteral("封面提取失败: ") + QString::fromStdString(error.what()));
        } catch (...) {
            log(QStringLiteral("封面提取失败: ") + zf::errorText(std::current_exception()));
        }

        const EpubXmlElement *spine = root.firstNamed(QStringLiteral("spine"));
        // The spine element itself is never an itemref, so its own match does not count.
        book.totalChapters = spine ? int(spine->descendantsNamed(QStringLiteral("itemref")).size()) : 0;

        book.id = EpubService::_generateBookId(path);
        book.filePath = path;
        book.lastReadTime = zf::Clock::instance().now();
        book.fileSize = QFileInfo(path).size();
        book.importTime = zf::Clock::instance().now();
        return book;
    } catch (const EpubRefusal &refused) {
        log(QStringLiteral("EPUB 文件被拒绝 (%1): %2: %3").arg(path, refused.reasonText(), refused.detail()));
        if (refusal)
            *refusal = refused.reasonText();
        return std::nullopt;
    } catch (...) {
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(), tag);
        return std::nullopt;
    }
}

QList<EpubChapterModel> EpubFallbackService::getChapters(const QString &path)
{
    if (!QFileInfo::exists(path))
        return {};
    try {
        const std::unique_ptr<EpubArchive> opened = EpubArchive::open(path);
        EpubArchive &archive = *opened;
        std::optional<Package> opf = package(archive);
        if (!opf)
            return {};
        QList<EpubChapterModel> chapters = spineChapters(archive, *opf, true);
        return chapters;
    } catch (const EpubRefusal &refused) {
        log(QStringLiteral("EPUB 文件被拒绝 (%1): %2: %3").arg(path, refused.reasonText(), refused.detail()));
        return {};
    } catch (...) {
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(), tag);
        return {};
    }
}
