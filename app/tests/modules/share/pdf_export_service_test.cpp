// Word-book page images: the page count and word ranges, numbering across pages, exact sizes,
// and the errors (empty list, a page that cannot be rendered).
#include "screenshots.h"
#include "feature_test.h"

#include "modules/share/pdf_export_service.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The text is picked by n modulo the seven stems, so word(7) is "книга" again, but its id "7" and
// translation "释义7" keep it distinct from word(0). n must not be negative, or the index would be
// too. Pronunciation, part of speech and examples are left for the caller to fill.
RussianWordDto word(int n)
{
    static const QStringList words{QStringLiteral("книга"), QStringLiteral("дом"), QStringLiteral("вода"),
                                   QStringLiteral("школа"), QStringLiteral("город"), QStringLiteral("время"),
                                   QStringLiteral("друг")};
    RussianWordDto dto;
    dto.wordId = QString::number(n);
    dto.word = words[n % words.size()];
    dto.translation = QStringLiteral("释义") + QString::number(n);
    return dto;
}

// Numbers run from 0 to count - 1; a count of 0 gives an empty list.
QList<RussianWordDto> words(int count)
{
    QList<RussianWordDto> list;
    for (int i = 0; i < count; ++i)
        list.append(word(i));
    return list;
}

class PdfExportServiceTest : public zt::FeatureTest
{
protected:
    void TearDown() override
    {
        // The hook is set through a static call and belongs to no fixture object, so a failure
        // left in place would carry over into the next test's export.
        PdfExportService::setRenderFailureForTesting({});
        zt::FeatureTest::TearDown();
    }

    // Runs the export with the fake clock moving; the images, or the error text.
    std::pair<QList<QByteArray>, QString> exportBook(const QString &title, const QList<RussianWordDto> &list)
    {
        auto pending = zt::start(PdfExportService::generateWordbookImages(title, list));
        // Fake time moves 100 ms only when a 10 ms wait ends without a result, so timers inside
        // the export can fire. The 2000 rounds cap this at 200 s of fake time, so a stuck export
        // fails the test instead of hanging it.
        for (int i = 0; i < 2000 && !pending->done; ++i)
            if (!zt::runUntil([&] { return pending->done; }, std::chrono::milliseconds(10)))
                time.advance(std::chrono::milliseconds(100));
        // This has to be EXPECT: a fatal ASSERT returns without a value, which a function
        // returning a pair cannot do.
        EXPECT_TRUE(pending->done);
        // Without a value the list is empty, so callers tell failure from success by the error
        // text.
        return {pending->value.value_or(QList<QByteArray>()), pending->error};
    }
};

// Ranges are zero-based with the end excluded: 13 words give 0-5, 6-11 and a last page holding
// only word 12.
TEST(PdfExportPages, RangesOfSixWords)
{
    using R = QList<QPair<int, int>>;
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(PdfExportService::pageRanges(1), (R{{0, 1}}));
    EXPECT_EQ(PdfExportService::pageRanges(6), (R{{0, 6}}));
    EXPECT_EQ(PdfExportService::pageRanges(7), (R{{0, 6}, {6, 7}}));
    EXPECT_EQ(PdfExportService::pageRanges(13), (R{{0, 6}, {6, 12}, {12, 13}}));
    EXPECT_TRUE(PdfExportService::pageRanges(0).isEmpty());
}

TEST(PdfExportPages, EntriesAreNumberedAcrossTheBook)
{
    RussianWordDto full = word(0);
    full.partOfSpeech = QStringLiteral("名词");
    full.pronunciation = QStringLiteral("ˈknʲiɡə");
    full.examples = QStringLiteral("Это моя книга.");
    full.exampleTranslation = QStringLiteral("这是我的书。");
    RussianWordDto bare = word(1);
    // With no part of speech, pronunciation or example translation, those lines and their brackets
    // must vanish rather than print empty.
    bare.partOfSpeech = QString();
    bare.examples = QStringLiteral("Мой дом.");
    // The first argument is the zero-based position of the page's first word in the book, so 6
    // makes the entries 7 and 8.
    const WordbookPage page = PdfExportService::_buildWordsPageWidget(6, {full, bare});
    EXPECT_EQ(page.entryLines(), (QStringList{QStringLiteral("7. книга"), QStringLiteral("释义0 [名词]"),
                                              QStringLiteral("[ˈknʲiɡə]"), QStringLiteral("例: Это моя книга."),
                                              QStringLiteral("  这是我的书。"), QStringLiteral("8. дом"),
                                              QStringLiteral("释义1"), QStringLiteral("例: Мой дом.")}));
    EXPECT_EQ(WordbookPage::dateLine(QDate(2026, 3, 5)), QStringLiteral("导出日期: 2026-03-05"));
}

TEST_F(PdfExportServiceTest, PageImagesPerWordCount)
{
    const struct {
        int words;
        // One title page plus one page per started group of six: 13 words give 1 + 3 = 4.
        int images;
    } cases[] = {{1, 2}, {6, 2}, {7, 3}, {13, 4}};
    for (const auto &c : cases) {
        const auto [images, error] = exportBook(QStringLiteral("我的词书"), words(c.words));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        // Fatal, so a wrong count stops before the images are examined.
        ASSERT_EQ(images.size(), c.images) << c.words << " words";
        for (const QByteArray &png : images) {
            QImage image;
            ASSERT_TRUE(image.loadFromData(png, "PNG"));
            EXPECT_EQ(image.size(), QSize(1190, 1684));
        }
    }
}

TEST_F(PdfExportServiceTest, ErrorsNameWhatFailed)
{
    // An empty list is an error of its own, not a book with just a title page.
    EXPECT_EQ(exportBook(QStringLiteral("空"), {}).second, QStringLiteral("单词列表为空"));

    // The hook receives the page index, where 0 is the title page and word pages start at 1.
    PdfExportService::setRenderFailureForTesting([](int page) { return page == 0; });
    EXPECT_EQ(exportBook(QStringLiteral("词书"), words(3)).second, QStringLiteral("标题页图片生成失败"));

    // A word page that fails fails the export instead of leaving its words out.
    PdfExportService::setRenderFailureForTesting([](int page) { return page == 2; });
    const auto [images, error] = exportBook(QStringLiteral("词书"), words(13));
    EXPECT_EQ(error, QStringLiteral("第2页图片生成失败"));
    // Page 2 holds words 6 to 11 of the 13; the pages around it are not handed back as a partial
    // book.
    EXPECT_TRUE(images.isEmpty());
}

// Renders the pages directly, without the asynchronous export, so no clock has to be advanced.
TEST_F(PdfExportServiceTest, Screenshot)
{
    QList<RussianWordDto> list;
    const struct {
        const char *word, *translation, *pos, *pronunciation, *example, *exampleTranslation;
    } entries[] = {
        {"книга", "书", "名词", "ˈknʲiɡə", "Я читаю интересную книгу.", "我在读一本有趣的书。"},
        {"читать", "读；阅读", "动词", "t͡ɕɪˈtatʲ", "Она любит читать по вечерам.", "她喜欢在晚上读书。"},
        {"красивый", "美丽的", "形容词", "krɐˈsʲivɨj", "Какой красивый город!", "多么美丽的城市！"},
        {"быстро", "快地", "副词", "ˈbɨstrə", "Он быстро бегает.", "他跑得很快。"},
        {"друг", "朋友", "名词", "druk", "", ""},
        {"вода", "水", "名词", "vɐˈda", "Дайте, пожалуйста, воды.", "请给我一些水。"},
        {"дом", "房子；家", "名词", "dom", "Мой дом рядом со школой.", "我家在学校旁边。"},
    };
    for (const auto &e : entries) {
        RussianWordDto dto;
        dto.word = QString::fromUtf8(e.word);
        dto.translation = QString::fromUtf8(e.translation);
        dto.partOfSpeech = QString::fromUtf8(e.pos);
        dto.pronunciation = QString::fromUtf8(e.pronunciation);
        dto.examples = QString::fromUtf8(e.example);
        dto.exampleTranslation = QString::fromUtf8(e.exampleTranslation);
        list.append(dto);
    }
    // mid(0, 6) passes one full page of words. The local name hides the words() helper for the
    // rest of the test.
    const QImage words = PdfExportService::_buildWordsPageWidget(0, list.mid(0, 6)).render();
    const QImage title = PdfExportService::_buildTitlePageWidget(QDate(2026, 12, 15), QStringLiteral("大学俄语 第一册")).render();
    EXPECT_EQ(words.size(), QSize(1190, 1684));
    // save() returns false when the file cannot be written, which makes a missing screenshot a
    // test failure.
    EXPECT_TRUE(words.save(zt::screenshotPath(QStringLiteral("share-word-page.png"))));
    EXPECT_TRUE(title.save(zt::screenshotPath(QStringLiteral("share-word-title-page.png"))));
}

} // namespace
