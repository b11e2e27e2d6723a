// The book-resource records, the local file names of downloads, the status line of a download
// and the category and file-type tables of the resource views.
#include "modules/book_resources/controllers/book_resource_detail_controller.h"
#include "modules/book_resources/controllers/book_resource_file_name.h"
#include "modules/book_resources/controllers/book_resource_report.h"
#include "modules/book_resources/controllers/book_resources_controller.h"
#include "modules/book_resources/models/book_resource_records.h"
#include "modules/book_resources/widgets/book_resource_look.h"
#include "modules/book_resources/widgets/book_pattern_painter.h"

#include "design/design_tokens.h"

#include "backend_data.h"
#include "palette_names.h"
#include "russian_spelling.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Expected names are worked out with this rather than pasted in, so a case stays readable when its
// URL changes. The text is hashed as UTF-8, and length counts hex digits, not bytes: 8 digits
// stand for 4 bytes of the digest. Hex is plain ASCII, so reading it as Latin-1 loses nothing.
QString md5(const QString &text, int length)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().left(length));
}

// Parsed anew on each call, so a test may erase or overwrite keys without touching what another
// one sees. The order of the keys matters, since dumps are compared with it as text. There is no
// coverStyle key, while description and coverUrl are present but empty, which lets the tests tell
// absent from empty.
Json resourceJson()
{
    return Json::parse(R"({"objectId":"r1","title":"Падежи","description":"","category":"grammar","coverUrl":"",
        "fileUrl":"http://files.example/a.epub","fileType":"epub","status":"approved","uploaderId":"u1",
        "uploaderName":"李娜","createdAt":"2024-03-05T08:30:00","updatedAt":"2024-03-05T08:30:00"})");
}

} // namespace

TEST(BookResourceRecordsTest, DecodingKeepsOrderAndRefusesMissingTexts)
{
    const BookResourceResponse resource = BookResourceResponse::fromJson(resourceJson());
    EXPECT_EQ(resource.title, QStringLiteral("Падежи"));
    // QString's == treats a null and an empty string as equal, so this holds for either.
    EXPECT_EQ(resource.coverUrl, QString());
    // An absent key leaves the field unset, where the empty coverUrl above is a value of its own.
    EXPECT_FALSE(resource.coverStyle);
    // Compared as text, so the order of the keys counts, and so does the absence of any key for
    // the unset coverStyle.
    EXPECT_EQ(resource.toJson().dump(),
              R"({"objectId":"r1","title":"Падежи","description":"","category":"grammar","coverUrl":"",)"
              R"("fileUrl":"http://files.example/a.epub","fileType":"epub","status":"approved","uploaderId":"u1",)"
              R"("uploaderName":"李娜","createdAt":"2024-03-05T08:30:00","updatedAt":"2024-03-05T08:30:00"})");
    for (const char *key : {"title", "fileUrl", "uploaderName"}) {
        // A fresh copy for each key, otherwise the key spoilt in the previous turn would make the
        // decoding throw and hide whether this one is checked.
        Json broken = resourceJson();
        broken.erase(key);
        EXPECT_THROW(BookResourceResponse::fromJson(broken), DecodeError) << key;
        // Assigning puts the erased key back with a number in it, so the second check is about the
        // wrong type and no longer about a missing key.
        broken[key] = 5;
        EXPECT_THROW(BookResourceResponse::fromJson(broken), DecodeError) << key;
    }

    // A page: defaults for what is missing; one bad record fails the whole reply.
    const auto page = BookResourcesModelFactory::fromJson(
        Json{{"success", true}, {"code", 2000}, {"data", {{"records", Json::array({resourceJson()})}, {"pages", 3}}}});
    // Must stop the test on failure, as the lines below dereference data.
    ASSERT_TRUE(page.data);
    EXPECT_EQ(page.data->records.size(), 1);
    EXPECT_EQ(page.data->pages, 3);
    EXPECT_TRUE(page.data->optimizeCountSql);
    // The reply gave only records and pages. The rest of the text is defaults: zero for the
    // numbers, an empty list for orders, true for the three flags. Writing a page back therefore
    // yields more keys than were read.
    EXPECT_EQ(page.data->toJson().dump(),
              R"({"records":[)" + resourceJson().dump() + R"(],"total":0,"size":0,"current":0,"orders":[],)"
              R"("optimizeCountSql":true,"searchCount":true,"optimizeJoinOfCountSql":true,"pages":3})");
    // A sound record stands beside the bad one, so the test would notice if the bad one were
    // merely dropped from the list.
    Json bad = resourceJson();
    bad.erase("objectId");
    const auto failed = BookResourcesModelFactory::fromJson(
        Json{{"success", true}, {"code", 2000}, {"data", {{"records", Json::array({resourceJson(), bad})}}}});
    // The envelope says success, yet data stays empty. Unlike decoding a single record, the
    // factory lets no DecodeError out, so callers have to look at data as well as at the success
    // flag.
    EXPECT_FALSE(failed.data);

    BookResourceQueryRequest request;
    // Unset category and keyword are left out altogether instead of being sent as null or empty.
    // The status and the paging have defaults and are written even when nobody set them.
    EXPECT_EQ(request.toJson().dump(), R"({"status":"approved","pageNum":1,"pageSize":20})");
    request.category = QStringLiteral("grammar");
    request.keyword = QStringLiteral("язык");
    request.pageNum = 2;
    // The keys follow a fixed order, not the order of assignment: category comes before status,
    // and keyword after it.
    EXPECT_EQ(request.toJson().dump(), R"({"category":"grammar","status":"approved","keyword":"язык","pageNum":2,"pageSize":20})");
}

// Every name lies in the folder and names the file's type: the rules of the name and the
// hostile names a shared catalogue may bring.
TEST(BookResourceFileNameTest, NamesAreCleanConfinedAndTyped)
{
    // 250 bytes, over the limit on the stem. The expected name keeps 191 letters and adds an
    // underscore and 8 hex digits, 200 bytes in all. The digits come from the full stem, so two
    // long names with the same beginning still differ.
    const QString longAscii = QString(250, u'a');
    // Only 120 characters, fewer than the 191 kept above, but too long in bytes. This one is not
    // cut: it gets the book_ name, hashed from the whole URL instead of the stem.
    const QString longCyrillic = QString(120, u'ж'); // 240 bytes
    const QString stem300 = QString(300, u'b');
    const QString base = QStringLiteral("http://localhost:9/files/");
    struct Case
    {
        QString url;
        QString fileType;
        QString expected;
    };
    // The name is percent-decoded before it is cleaned, so an encoded %2F counts as a separator. A
    // run of blanks gives one underscore, and so does each forbidden character and each pair of
    // dots: "../../evil" becomes four underscores and "evil", and "...hidden" becomes "_.hidden".
    // An empty stem, or an extension that differs from the file type, leads to book_ with 16
    // digits and the type's own extension. For type exe no extension is added at all. Case is
    // ignored in comparing extensions, and the URL's spelling is kept, as in ".EPUB".
    const QList<Case> cases{
        {base + QStringLiteral("%D0%9C%D0%BE%D1%8F%20%D0%BA%D0%BD%D0%B8%D0%B3%D0%B0.EPUB"), QStringLiteral("epub"),
         QStringLiteral("Моя_книга.EPUB")},
        {base + QStringLiteral("a%3Cb%3Ec%3Fd%2Ae%7Cf%22g%3Ah.pdf"), QStringLiteral("pdf"), QStringLiteral("a_b_c_d_e_f_g_h.pdf")},
        {base + QStringLiteral("two%20%20%09spaces.txt"), QStringLiteral("txt"), QStringLiteral("two_spaces.txt")},
        {base + longAscii + QStringLiteral(".pdf"), QStringLiteral("pdf"),
         QString(191, u'a') + u'_' + md5(longAscii, 8) + QStringLiteral(".pdf")},
        {base + longCyrillic + QStringLiteral(".epub"), QStringLiteral("epub"),
         QStringLiteral("book_") + md5(base + longCyrillic + QStringLiteral(".epub"), 16) + QStringLiteral(".epub")},
        {base + QStringLiteral(".epub"), QStringLiteral("epub"),
         QStringLiteral("book_") + md5(base + QStringLiteral(".epub"), 16) + QStringLiteral(".epub")},
        {base + QStringLiteral("%20.epub"), QStringLiteral("epub"), QStringLiteral("_.epub")},
        // Hostile: separators and parent steps decoded from the name, a hidden name, NUL, a
        // program named as a document, an extension that is not the file's type, a long stem.
        {base + QStringLiteral("..%2F..%2Fevil.epub"), QStringLiteral("epub"), QStringLiteral("____evil.epub")},
        {base + QStringLiteral("..%5C..%5Cevil.epub"), QStringLiteral("epub"), QStringLiteral("____evil.epub")},
        {base + QStringLiteral("...hidden.txt"), QStringLiteral("txt"), QStringLiteral("_.hidden.txt")},
        {base + QStringLiteral("bad%00name.pdf"), QStringLiteral("pdf"), QStringLiteral("bad_name.pdf")},
        {base + QStringLiteral("report.pdf.exe"), QStringLiteral("pdf"),
         QStringLiteral("book_") + md5(base + QStringLiteral("report.pdf.exe"), 16) + QStringLiteral(".pdf")},
        {base + QStringLiteral("book.pdf"), QStringLiteral("epub"),
         QStringLiteral("book_") + md5(base + QStringLiteral("book.pdf"), 16) + QStringLiteral(".epub")},
        {base + QStringLiteral("setup.exe"), QStringLiteral("exe"),
         QStringLiteral("book_") + md5(base + QStringLiteral("setup.exe"), 16)},
        {base + stem300 + QStringLiteral(".epub"), QStringLiteral("epub"),
         QString(191, u'b') + u'_' + md5(stem300, 8) + QStringLiteral(".epub")},
        {QStringLiteral("http://localhost:9/"), QStringLiteral("pdf"),
         QStringLiteral("book_") + md5(QStringLiteral("http://localhost:9/"), 16) + QStringLiteral(".pdf")},
    };
    for (const Case &c : cases) {
        const QString name = BookResourceFileName::generate(c.url, c.fileType);
        EXPECT_EQ(name, c.expected) << c.url.toStdString();
        // Checked apart from the expected text, so a new case with a badly chosen expectation
        // still cannot pass with a separator, a NUL, a leading dot or a parent step in it.
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)) || name.startsWith(u'.')
                     || name.contains(QLatin1String("..")))
            << name.toStdString();
        // Measured in UTF-8 bytes because a Cyrillic letter takes two. 200 is for the stem and 6
        // leaves room for the extension with its dot: the longest name here is 200 + 5 for
        // ".epub".
        EXPECT_LE(name.toUtf8().size(), 200 + 6) << name.toStdString();
    }
}

TEST(BookResourceDetailTest, ProgressTextWithAndWithoutLength)
{
    // A megabyte is 1048576 bytes here: 524288 is 0.5 MB, and a quarter of 2097152.
    EXPECT_EQ(BookResourceDetailController::progressText(524288, 2097152), QStringLiteral("下载中... 25.0% (0.5 MB / 2.0 MB)"));
    EXPECT_EQ(BookResourceDetailController::progressText(1048576, 1048576), QStringLiteral("下载中... 100.0% (1.0 MB / 1.0 MB)"));
    // Qt reports a total of -1 when the server gave no length. Only the amount received can be
    // shown then: 1572864 / 1048576 = 1.5.
    EXPECT_EQ(BookResourceDetailController::progressText(1572864, -1), QStringLiteral("下载中... 1.5 MB"));
    // A total of zero takes the same path as an unknown one, so there is no percentage and no
    // division by zero.
    EXPECT_EQ(BookResourceDetailController::progressText(0, 0), QStringLiteral("下载中... 0.0 MB"));
}

TEST(BookResourceLookTest, CategoryAndFileTypeTables)
{
    using namespace BookResourceLook;
    // The card and the information panel have separate tables, hence a name and a colour for each.
    struct Row
    {
        QString category;
        QString cardName;
        QString cardColor;
        QString infoName;
        QString infoColor; // empty: the accent
        QString icon;      // the card's
    };
    // The first two rows show that an English name in any case and the Chinese name lead to the
    // same entry. Listening is known to the card but not to the information table, which returns
    // the word as it came with the fallback #74b9ff. Poetry is in neither, so both keep the word,
    // and the card falls back to #3b82f6. QColor::name() gives lower-case hex, so the colours must
    // be written that way.
    const QList<Row> rows{
        {QStringLiteral("Grammar"), QStringLiteral("语法"), QStringLiteral("#10b981"), QStringLiteral("语法"), {}, QStringLiteral("school")},
        {QStringLiteral("语法"), QStringLiteral("语法"), QStringLiteral("#10b981"), QStringLiteral("语法"), {}, QStringLiteral("school")},
        {QStringLiteral("listening"), QStringLiteral("听力"), QStringLiteral("#8b5cf6"), QStringLiteral("listening"),
         QStringLiteral("#74b9ff"), QStringLiteral("library_books")},
        {QStringLiteral("poetry"), QStringLiteral("poetry"), QStringLiteral("#3b82f6"), QStringLiteral("poetry"),
         QStringLiteral("#74b9ff"), QStringLiteral("library_books")},
        {QStringLiteral("dictionary"), QStringLiteral("词典"), QStringLiteral("#06b6d4"), QStringLiteral("词典"), {}, QStringLiteral("translate")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.category.toStdString());
        EXPECT_EQ(cardCategoryName(r.category), r.cardName);
        EXPECT_EQ(cardCategoryColor(r.category).name(), r.cardColor);
        EXPECT_EQ(infoCategoryName(r.category), r.infoName);
        // The accent is read from the design tokens, not written as a number, so changing the
        // token does not break this table.
        EXPECT_EQ(infoCategoryColor(r.category).name(), r.infoColor.isEmpty() ? DesignTokens::primary().name() : r.infoColor);
        EXPECT_EQ(cardCategoryIcon(r.category), r.icon);
    }
    // Chinese names of the rows without icons of their own keep only the card colour.
    EXPECT_EQ(cardCategoryColor(QStringLiteral("听力")).name(), QStringLiteral("#8b5cf6"));
    EXPECT_EQ(infoCategoryColor(QStringLiteral("听力")).name(), QStringLiteral("#74b9ff"));

    EXPECT_EQ(fileTypeText(QStringLiteral("pdf")), QStringLiteral("PDF"));
    EXPECT_EQ(cardFileTypeIcon(QStringLiteral("PDF")), infoFileTypeIcon(QStringLiteral("pdf")));
    // The card draws mobi and epub alike, while the information panel, on the next line, tells
    // them apart.
    EXPECT_EQ(cardFileTypeIcon(QStringLiteral("MOBI")), cardFileTypeIcon(QStringLiteral("epub")));
    EXPECT_NE(infoFileTypeIcon(QStringLiteral("mobi")), infoFileTypeIcon(QStringLiteral("epub")));
    // On the card txt has no icon of its own and gets the one for unknown types.
    EXPECT_EQ(cardFileTypeIcon(QStringLiteral("txt")), cardFileTypeIcon(QStringLiteral("unknown")));

    EXPECT_EQ(formatDateTime(QStringLiteral("2024-03-05T08:30:00")), QStringLiteral("2024-03-05"));
    // 23:30 at -05:00 is 04:30 on the 6th in UTC. The offset has to be applied before the date is
    // taken; cutting off the first ten characters would give the 5th.
    EXPECT_EQ(formatDateTime(QStringLiteral("2024-03-05T23:30:00-05:00")), QStringLiteral("2024-03-06"));
    // Text that is not a date is shown as it came, neither blank nor an error.
    EXPECT_EQ(formatDateTime(QStringLiteral("yesterday")), QStringLiteral("yesterday"));

    const QColor dark = darkenColor(QColor(0x10, 0xB9, 0x81));
    // Darkening subtracts 0.15 from the HSL lightness and does not scale it: #10b981 goes from
    // about 0.39 to about 0.24. The tolerance covers the rounding of the colour's channels.
    EXPECT_NEAR(dark.lightnessF(), QColor(0x10, 0xB9, 0x81).lightnessF() - 0.15, 0.01);
    // Black has nothing left to subtract, and the result stops at zero.
    EXPECT_EQ(darkenColor(QColor(Qt::black)).lightnessF(), 0.0);
}

// The file types' icons are icon-font ligatures, the card's and the info card's.
TEST(BookResourceLookTest, FileTypeIconsAreIconFontNames)
{
    using namespace BookResourceLook;
    struct Row
    {
        const char *fileType;
        const char *card;
        const char *info;
    };
    // Spells out the names, where the test above only compares icons with each other. DOCX is in
    // capitals to show that case is ignored. From mobi onwards the information panel has just its
    // fallback insert_drive_file, while the card still distinguishes the kinds; the card's own
    // fallback is "book".
    for (const Row &r : {Row{"pdf", "picture_as_pdf", "picture_as_pdf"}, Row{"DOCX", "description", "description"},
                         Row{"epub", "menu_book", "chrome_reader_mode"}, Row{"mobi", "menu_book", "insert_drive_file"},
                         Row{"mp3", "music_note", "insert_drive_file"}, Row{"avi", "movie", "insert_drive_file"},
                         Row{"rar", "folder_zip", "insert_drive_file"}, Row{"txt", "book", "insert_drive_file"}}) {
        SCOPED_TRACE(r.fileType);
        EXPECT_EQ(cardFileTypeIcon(QString::fromLatin1(r.fileType)), QLatin1String(r.card));
        EXPECT_EQ(infoFileTypeIcon(QString::fromLatin1(r.fileType)), QLatin1String(r.info));
    }
    EXPECT_EQ(BookResourcesController::getCategoryIcon(QStringLiteral("词汇")), QStringLiteral("menu_book"));
    EXPECT_EQ(BookResourcesController::getCategoryIcon(QStringLiteral("其它")), QStringLiteral("more_horiz"));
    EXPECT_EQ(BookResourcesController::getCategoryIcon(QStringLiteral("poetry")), QStringLiteral("library_books"));
}

// A resource's generated cover on its detail page is drawn in the information's colour of its
// category (the chip's tint beside it), which for most categories is not the card's.
TEST(BookResourceLookTest, TheDetailCoverHasTheInformationColour)
{
    using namespace BookResourceLook;
    // Mixes English names in different cases, Chinese names, a word no table knows and an empty
    // category, so that the fallback colour is covered as well. Expectations come from
    // infoCategoryColor, so a change of palette needs no edit here.
    for (const char *category : {"grammar", "Vocabulary", "literature", "dictionary", "reading", "listening", "听力", "其它", "poetry", ""}) {
        SCOPED_TRACE(category);
        BookResourceResponse resource;
        // The list holds Chinese text, which fromLatin1 would garble.
        resource.category = QString::fromUtf8(category);
        resource.fileType = QStringLiteral("pdf");
        const QVariantMap detail = detailView(resource);
        const QColor info = infoCategoryColor(resource.category);
        EXPECT_EQ(detail.value("coverColor").value<QColor>().name(), info.name());
        EXPECT_EQ(detail.value("gradientEnd").value<QColor>().name(), darkenColor(info).name());
        const QVariantList stops = detail.value("gradientColors").toList();
        // first() and last() below may not be called on an empty list, so this has to end the
        // test.
        ASSERT_FALSE(stops.isEmpty());
        EXPECT_EQ(stops.first().value<QColor>().name(), info.name());
        // The gradient runs from the category's colour to its darkened form. Only the two ends are
        // fixed here; stops between them are free.
        EXPECT_EQ(stops.last().value<QColor>().name(), darkenColor(info).name());
        EXPECT_EQ(detail.value("categoryColor").value<QColor>().name(), infoCategoryColor(resource.category).name());
    }
}

TEST(BookResourceLookTest, CatalogueCategoriesColumnsAndStripes)
{
    EXPECT_EQ(BookResourcesController::_toChinese(QStringLiteral("GRAMMAR")), QStringLiteral("语法"));
    // A category outside the table passes through unchanged in both directions, so an unfamiliar
    // one from the catalogue still has a text to show.
    EXPECT_EQ(BookResourcesController::_toChinese(QStringLiteral("poetry")), QStringLiteral("poetry"));
    EXPECT_EQ(BookResourcesController::_toEnglish(QStringLiteral("其它")), QStringLiteral("other"));
    EXPECT_EQ(BookResourcesController::_toEnglish(QStringLiteral("poetry")), QStringLiteral("poetry"));
    EXPECT_EQ(BookResourcesController::getCategoryIcon(QStringLiteral("listening")),
              BookResourcesController::getCategoryIcon(QStringLiteral("听力")));
    EXPECT_EQ(BookResourcesController::gridColumns(false, false), 3);
    EXPECT_EQ(BookResourcesController::gridColumns(true, false), 4);
    EXPECT_EQ(BookResourcesController::gridColumns(true, true), 5);

    // The stripes' pattern: one quadrilateral every 20 pixels from -H to W + H.
    const QPainterPath stripes = book_resources::BookPatternPainter::stripes(100, 40);
    // The end is exclusive: with W = 100 and H = 40 a stripe at 140 would be the tenth.
    EXPECT_EQ(stripes.toSubpathPolygons().size(), 9); // -40, -20, ... 120
    // The stripes slant. Half way down, at y = 20, the stripe that starts at x = 0 has moved 20
    // pixels to the left, so x = -15 is 5 pixels into it. The next check, 15 pixels along, falls
    // in the gap before the following stripe.
    EXPECT_TRUE(stripes.contains(QPointF(5 - 20, 20))); // inside the stripe starting at x = 0
    EXPECT_FALSE(stripes.contains(QPointF(15 - 20, 20)));
}

TEST(BookResourceReportTest, ReportTextAndRequest)
{
    BookResourceResponse resource = BookResourceResponse::fromJson(resourceJson());
    // An empty description is replaced by the word 无, so the line in the report is never left
    // blank.
    EXPECT_EQ(BookResourceReportState::reportText(resource, QStringLiteral("链接失效"), QString()),
              QStringLiteral("举报图书资源：\n资源标题：Падежи\n资源ID：r1\n举报原因：链接失效\n详细描述：无\n"));
    // Only a truly empty text counts as no description: two spaces are passed on untrimmed.
    EXPECT_EQ(BookResourceReportState::reportText(resource, QStringLiteral("其他问题"), QStringLiteral("  ")),
              QStringLiteral("举报图书资源：\n资源标题：Падежи\n资源ID：r1\n举报原因：其他问题\n详细描述：  \n"));
    const FeedbackCreateRequest request = BookResourceReportState::reportRequest(resource, QStringLiteral("侵犯版权"), QString());
    EXPECT_EQ(request.category, QStringLiteral("图书资源举报"));
    EXPECT_EQ(request.contactInfo, QString());
    // The user name is left unset, not set to an empty string.
    EXPECT_FALSE(request.username);

    BookResourceReportState state;
    state.setResource(resource);
    // A resource alone is not enough; a reason has to be chosen too.
    EXPECT_FALSE(state.canSubmit());
    state.chooseReason(QStringLiteral("虚假信息"));
    EXPECT_TRUE(state.canSubmit());
    state.chooseReason(QStringLiteral("虚假信息"));
    EXPECT_FALSE(state.canSubmit()) << "the chosen reason tapped again clears it";
    state.setDescription(QString(250, u'я'));
    // The excess is cut off and the rest kept. The limit counts QString's UTF-16 units, not bytes:
    // 200 of these letters take 400 bytes in UTF-8.
    EXPECT_EQ(state.description().size(), 200);
}

// Each value of the report sheet tells of its own change, and canSubmit only when it turns.
TEST(BookResourceReportTest, EachValueTellsOfItsOwnChange)
{
    BookResourceReportState state;
    QSignalSpy reason(&state, &BookResourceReportState::selectedReasonChanged);
    QSignalSpy description(&state, &BookResourceReportState::descriptionChanged);
    QSignalSpy submittable(&state, &BookResourceReportState::canSubmitChanged);
    // The steps share one state and build on each other, so their order is part of the test.
    // Swapping one reason for another leaves canSubmit true, hence no signal for it. Tapping the
    // chosen reason clears it and turns canSubmit off, so the first reset has only the description
    // left to clear. No resource is set here, which shows that canSubmit turns on the reason
    // alone.
    const struct
    {
        const char *name;
        std::function<void()> step;
        int reasons, descriptions, submittables;
    } steps[] = {
        {"a reason chosen", [&] { state.chooseReason(QStringLiteral("链接失效")); }, 1, 0, 1},
        {"another reason", [&] { state.chooseReason(QStringLiteral("虚假信息")); }, 1, 0, 0},
        {"a description", [&] { state.setDescription(QStringLiteral("打不开")); }, 0, 1, 0},
        {"the same description", [&] { state.setDescription(QStringLiteral("打不开")); }, 0, 0, 0},
        {"the reason tapped again", [&] { state.chooseReason(QStringLiteral("虚假信息")); }, 1, 0, 1},
        {"reset", [&] { state.reset(); }, 0, 1, 0},
        {"reset with nothing to forget", [&] { state.reset(); }, 0, 0, 0},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        // Each spy gathers signals until cleared, so without this the counts would include the
        // earlier steps.
        reason.clear();
        description.clear();
        submittable.clear();
        s.step();
        EXPECT_EQ(reason.size(), s.reasons);
        EXPECT_EQ(description.size(), s.descriptions);
        EXPECT_EQ(submittable.size(), s.submittables);
    }
}

// The stand-in's catalogue: its Russian is spelled right, its Chinese descriptions are Chinese.
TEST(BookResourceStandInTest, CatalogueTextsAreSpelledRight)
{
    const QJsonArray records = zt::BackendData::json(QStringLiteral("book_resources/resources.json")).toArray();
    // A catalogue that failed to load would give an empty array, and the loop below would then
    // pass without checking anything.
    ASSERT_GE(records.size(), 40);
    QSet<QString> russian;
    // Ё and ё are named separately because they lie outside the ranges А-Я and а-я in Unicode.
    // Without them a word such as "ещё" would lose its last letter and be reported as misspelt.
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]+"));
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    QSet<QString> categories;
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        // Lower-cased first, so two spellings of a category that differ only in case count once
        // towards the six expected below.
        categories.insert(record.value(QStringLiteral("category")).toString().toLower());
        EXPECT_TRUE(record.value(QStringLiteral("description")).toString().contains(han)) << record.value(QStringLiteral("objectId")).toString().toStdString();
        for (const char *key : {"title", "description"})
            for (auto it = cyrillic.globalMatch(record.value(QLatin1String(key)).toString()); it.hasNext();)
                russian.insert(it.next().captured());
    }
    EXPECT_EQ(categories.size(), 6);
    // With no words collected the spelling check would have nothing to object to and would pass
    // for the wrong reason.
    ASSERT_FALSE(russian.isEmpty());
    // Where no spelling check can be had the test is skipped, not failed. The checks above have
    // already run by then, so the size, the categories and the Chinese descriptions are still
    // covered.
    const zt::SpellingCheck check = zt::checkRussianSpelling(russian);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

TEST(BookResourcePalette, TheFileHoldsEveryNameTheTablesAskForAndNoOther)
{
    // The ":/" path reads the palette from Qt's compiled-in resources, so the file has to be built
    // into the test program. It is held against the names the look tables give out, so a colour
    // added to or dropped from one side has to change on the other.
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/book_resources/palette.json"), BookResourceLook::colorNames()));
}
