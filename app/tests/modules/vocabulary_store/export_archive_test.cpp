/*
 * Drives the wordbook image export from the first request to the finished zip and checks what it
 * leaves behind: the dialogs shown, the toasts, the archive in the documents folder and the
 * temporary images. The fixture plays the user, as exportBook() starts the export without waiting,
 * answers each dialog as it appears and keeps what the preview and the success dialog carried.
 * Tests then list both folders and unpack the archive to compare names, order and image sizes. The
 * name rules are tested apart from this, directly on the exporter's static functions. Failed and
 * cancelled runs must end with both folders empty.
 */
#include "word_list_fixture.h"

#include "modules/share/pdf_export_service.h"
#include "modules/vocabulary_store/word_list/wordbook_export_service.h"

#include "folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gtest/gtest.h>

namespace {

// The dialog data kept in previewImages and successDialog stays until the next dialog of the same
// kind, so after a run that showed none they still hold the values of an earlier run in the same
// test.
class WordbookExport : public WordListTest
{
protected:
    void SetUp() override
    {
        WordListTest::SetUp();
        // Made on the client of this run.
        exporter = std::make_unique<WordbookExportService>();
    }
    void TearDown() override
    {
        // The exporter goes before the base fixture takes down what it was built on, the reverse
        // of SetUp().
        exporter.reset();
        // The hook is static and would outlive this test; left set, it would make pages fail in
        // whichever test runs next.
        PdfExportService::setRenderFailureForTesting({});
        WordListTest::TearDown();
    }

    // Runs an export of the book; the preview is answered with `confirm`, the success dialog
    // with "稍后". Answers the kinds of the dialogs shown, in order.
    QStringList exportBook(const QString &bookId, const QString &title, bool confirm = true)
    {
        DialogCenter::instance().attach(&dialogHost);
        WordbookInfoDto info;
        info.wordbookId = bookId;
        info.title = title;
        auto pending = zt::start(asBool(exporter->exportWordbookToImages(bookId, info)));
        QStringList shown;
        // Each round either answers one dialog or waits. The limit turns a stuck export into a
        // failed expectation instead of a hang: 600 idle rounds are about 12 s of real waiting and
        // 60 s on the test clock.
        for (int i = 0; i < 600 && !pending->done; ++i) {
            const QVariantMap dialog = DialogCenter::instance().current();
            if (!dialog.isEmpty()) {
                const QString kind = dialog.value(QStringLiteral("kind")).toString();
                shown.append(kind);
                if (kind == WordbookExportService::previewDialogKind)
                    previewImages = dialog.value(QStringLiteral("images")).toList();
                if (kind == WordbookExportService::successDialogKind)
                    successDialog = dialog;
                DialogCenter::instance().finish(dialog.value(QStringLiteral("id")).toInt(),
                                                kind == WordbookExportService::previewDialogKind ? confirm : false);
                // Looks for the next dialog at once, without waiting or moving the clock.
                continue;
            }
            // The clock moves only when 20 ms pass with neither an end nor a dialog, so an export
            // that makes progress by itself is not pushed into timeouts.
            if (!zt::runUntil([&] { return pending->done || !DialogCenter::instance().current().isEmpty(); },
                              std::chrono::milliseconds(20)))
                time.advance(std::chrono::milliseconds(100));
        }
        EXPECT_TRUE(pending->done);
        // Holds for every ending, whether success, cancel or error: no loading text may stay on
        // screen.
        EXPECT_TRUE(exporter->loadingText().isEmpty());
        return shown;
    }
    QStringList archives() const
    {
        // Hidden files count too, so a leftover whose name begins with a dot would not go
        // unnoticed.
        return QDir(zf::Folders::documents()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QStringList temporaryImages() const
    {
        return QDir(zf::Folders::temporary()).entryList({QStringLiteral("wordbook_export_*")}, QDir::Files);
    }
    struct Entry
    {
        QString name;
        QByteArray bytes;
    };
    // Entries come in the order of the zip's directory, which lets tests check the order of the
    // pages. A zip that does not open fails the expectation and gives an empty list.
    static QList<Entry> readArchive(const QString &path)
    {
        QList<Entry> entries;
        QuaZip zip(path);
        EXPECT_TRUE(zip.open(QuaZip::mdUnzip));
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            // Bound to the zip's current entry. Being made inside the loop, it is closed by its
            // destructor before goToNextFile() moves on.
            QuaZipFile file(&zip);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            entries.append({zip.getCurrentFileName(), file.readAll()});
        }
        return entries;
    }

    std::unique_ptr<WordbookExportService> exporter;
    QVariantList previewImages;
    QVariantMap successDialog;
};

TEST_F(WordbookExport, ArchiveNamesAreOneSafeComponent)
{
    struct Case
    {
        QString title;
        QString safe;
    };
    // Replacement is one character for one, so the six in *?"<>| become six underscores. Dots are
    // replaced only at the start: "../.." has its two leading dots and the slash turned into "___"
    // and keeps the last two dots. Nothing is trimmed, and an empty title stays empty, which gives
    // the name "_1765843200000.zip".
    const QList<Case> cases{
        {QStringLiteral("基础俄语入门"), QStringLiteral("基础俄语入门")},
        {QStringLiteral("商务 俄语-2024_A"), QStringLiteral("商务 俄语-2024_A")},
        // Only what a name cannot hold is replaced: punctuation of the title stays.
        {QStringLiteral("俄语（初级）·第1册！ v2.0, A&B"), QStringLiteral("俄语（初级）·第1册！ v2.0, A&B")},
        {QStringLiteral("../a"), QStringLiteral("___a")},
        {QStringLiteral("a/b"), QStringLiteral("a_b")},
        {QStringLiteral("a\\b:c*?\"<>|d"), QStringLiteral("a_b_c______d")},
        {QStringLiteral("tab\there\n"), QStringLiteral("tab_here_")},
        {QStringLiteral(".hidden"), QStringLiteral("_hidden")},
        {QStringLiteral("CON"), QStringLiteral("CON")},
        {QStringLiteral("Русские слова"), QStringLiteral("Русские слова")},
        {QStringLiteral("𠀀字"), QStringLiteral("𠀀字")},
        {QStringLiteral("  "), QStringLiteral("  ")},
        {QStringLiteral("../.."), QStringLiteral("___..")},
        {QString(), QString()},
    };
    const QString documents = zf::Folders::documents();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(WordbookExportService::safeTitle(c.title), c.safe);
        const QString name = WordbookExportService::archiveFileName(c.title, 1765843200000);
        EXPECT_EQ(name, c.safe + QStringLiteral("_1765843200000.zip"));
        const QString written = WordbookExportService::writeArchive(documents, name, {QByteArray("x")});
        // The file lies directly in the folder, so no title made a subfolder or climbed out. The
        // single byte is no image; only the place of the file matters here.
        EXPECT_EQ(QFileInfo(written).absolutePath(), QFileInfo(documents).absoluteFilePath());
        EXPECT_TRUE(QFile::exists(written));
    }
    // In UTF-8 this character takes three bytes, so 300 of them make 900, more than the 255 many
    // file systems allow for a name. Writing the archive shows that the shortened name fits.
    const QString longTitle(300, u'长');
    EXPECT_EQ(WordbookExportService::safeTitle(longTitle), QString(WordbookExportService::maxTitleLength, u'长'));
    const QString written = WordbookExportService::writeArchive(
        documents, WordbookExportService::archiveFileName(longTitle, 1), {QByteArray("x")});
    EXPECT_EQ(QFileInfo(written).absolutePath(), QFileInfo(documents).absoluteFilePath());

    // A name that would leave the folder is refused, and nothing is written.
    const int before = int(archives().size());
    // The name is passed without archiveFileName(), so it is writeArchive() itself that has to
    // refuse it. The folder already holds the archives of the cases above, hence a comparison of
    // counts instead of a check for emptiness.
    EXPECT_THROW(WordbookExportService::writeArchive(documents, QStringLiteral("../escape.zip"), {QByteArray("x")}),
                 std::runtime_error);
    EXPECT_FALSE(QFile::exists(QFileInfo(documents).absolutePath() + QStringLiteral("/escape.zip")));
    EXPECT_EQ(int(archives().size()), before);
}

// If pages are filled in order, three pages for 13 words mean five or six words to a page. The
// slash in the title takes the name rules through a complete export.
TEST_F(WordbookExport, ThirteenWordsGiveACoverAndThreePagesWithUtf8Names)
{
    const QString book = putBook(QStringLiteral("俄语/常用词"), 13);
    const QStringList shown = exportBook(book, QStringLiteral("俄语/常用词"));
    EXPECT_EQ(shown, (QStringList{WordbookExportService::previewDialogKind, WordbookExportService::successDialogKind}));
    EXPECT_EQ(previewImages.size(), 4);
    EXPECT_TRUE(toasted(QStringLiteral("success:图片导出成功！")));
    // The count includes the cover: one cover and three pages.
    EXPECT_EQ(successDialog.value(QStringLiteral("imageCount")).toString(), QStringLiteral("4 张"));
    EXPECT_EQ(successDialog.value(QStringLiteral("wordCount")).toString(), QStringLiteral("13 个"));

    const QStringList files = archives();
    ASSERT_EQ(files.size(), 1);
    // The part between title and extension differs from run to run, so only the two ends are
    // compared.
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("俄语_常用词_"))) << files[0].toStdString();
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".zip")));
    EXPECT_TRUE(temporaryImages().isEmpty());

    const QString path = zf::Folders::documents() + u'/' + files[0];
    const QList<Entry> entries = readArchive(path);
    QStringList names;
    for (const Entry &entry : entries) {
        names.append(entry.name);
        // Bytes that are no PNG give a null image of size 0 x 0, so the size check catches those
        // as well.
        const QImage image = QImage::fromData(entry.bytes, "PNG");
        EXPECT_EQ(image.size(), QSize(1190, 1684)) << entry.name.toStdString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("封面.png"), QStringLiteral("第1页.png"), QStringLiteral("第2页.png"),
                                  QStringLiteral("第3页.png")}));

    // Other unzip tools read the names as UTF-8 by the flag in every local header (bit 11).
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    int headers = 0;
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4)) {
        // The two flag bytes lie at offsets 6 and 7 of a local header, low byte first. Bit 11 is
        // therefore bit 3 of the second byte: 00 08 reads as 0x0800.
        const quint16 flags = quint8(bytes[at + 6]) | (quint8(bytes[at + 7]) << 8);
        EXPECT_TRUE(flags & 0x0800);
        ++headers;
    }
    // Without this count the loop above would also pass if it found no header at all.
    EXPECT_GE(headers, 4);
    EXPECT_TRUE(bytes.contains(QStringLiteral("封面.png").toUtf8()));
}

// The smallest book still gets its own cover, and page numbers start at 1 after it.
TEST_F(WordbookExport, OneWordGivesTwoEntries)
{
    const QString book = putBook(QStringLiteral("一词"), 1);
    exportBook(book, QStringLiteral("一词"));
    const QStringList files = archives();
    ASSERT_EQ(files.size(), 1);
    const QList<Entry> entries = readArchive(zf::Folders::documents() + u'/' + files[0]);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, QStringLiteral("封面.png"));
    EXPECT_EQ(entries[1].name, QStringLiteral("第1页.png"));
}

TEST_F(WordbookExport, AFailedPageOrACancelledPreviewLeavesNoFile)
{
    const QString book = putBook(QStringLiteral("词书"), 13);
    // The hook's number is the one the user reads: failing 2 gives the toast about 第2页.
    PdfExportService::setRenderFailureForTesting([](int page) { return page == 2; });
    // No dialog at all: one failed page stops the export before the preview.
    EXPECT_TRUE(exportBook(book, QStringLiteral("词书")).isEmpty());
    EXPECT_TRUE(toasted(QStringLiteral("error:导出失败: 第2页图片生成失败")));
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(temporaryImages().isEmpty());

    PdfExportService::setRenderFailureForTesting({});
    // This run renders every page, so the images behind the cancelled preview have to be deleted
    // again.
    EXPECT_EQ(exportBook(book, QStringLiteral("词书"), false), QStringList{WordbookExportService::previewDialogKind});
    EXPECT_TRUE(archives().isEmpty());
    EXPECT_TRUE(temporaryImages().isEmpty());
}

TEST_F(WordbookExport, FetchesTheWholeBookAndStopsOnAnErrorCode)
{
    const QString book = putBook(QStringLiteral("大词书"), 250);
    QStringList loadingTexts;
    // An empty text only marks the end of loading and is left out of the record.
    QObject::connect(exporter.get(), &WordbookExportService::loadingTextChanged, &toastHost,
                     [&] { if (!exporter->loadingText().isEmpty()) loadingTexts.append(exporter->loadingText()); });
    // The third page answers with an error code.
    int requests = 0;
    backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/wordbooks/words"), [&](const zt::RecordedRequest &request) {
        if (++requests == 3)
            return zt::StandInReply::json(R"({"code":5001,"message":"服务暂时不可用"})");
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        return zt::StandInReply::json(QJsonDocument(zt::vocabularyStateOf(backend).wordbookWords(body)).toJson());
    });
    // The 200 words already fetched are dropped: a part of a book is not offered for export.
    EXPECT_TRUE(exportBook(book, QStringLiteral("大词书")).isEmpty());
    EXPECT_EQ(requests, 3);
    // The server's message is shown as it came, without the prefix a failed page gets.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("error:服务暂时不可用")});
    EXPECT_EQ(loadingTexts, (QStringList{QStringLiteral("正在获取词书单词..."), QStringLiteral("正在获取词书单词... (100/250)"),
                                         QStringLiteral("正在获取词书单词... (200/250)")}));
    EXPECT_TRUE(archives().isEmpty());
}

// Both runs use the same exporter, so the second also shows that a refused export does not block
// the next. The toasts add up in the order of the runs.
TEST_F(WordbookExport, EmptyIdAndEmptyBookAreReported)
{
    exportBook(QString(), QStringLiteral("x"));
    exportBook(putBook(QStringLiteral("空"), 0), QStringLiteral("空"));
    EXPECT_EQ(toasts, (QStringList{QStringLiteral("error:词书ID为空"), QStringLiteral("error:词书没有单词可以导出")}));
    EXPECT_TRUE(archives().isEmpty());
}

} // namespace
