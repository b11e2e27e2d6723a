// TextCheckController against the stand-in check: which texts it accepts, the word limit, a check
// with its errors and statistics, the score bands, failures, and checks that overlap.
#include "../translate/translate_fixture.h"

#include <gtest/gtest.h>

namespace {

const QString kCheckedHint = QStringLiteral("Я учусь русский язык каждый день.");

class TextCheckControllerTest : public LanguageToolsTest
{
protected:
    // Drives the check to its end, so the expectations after a call read the final state. Tests
    // that must look at a check in flight use zt::start instead, which returns while the request
    // is still open.
    void check(TextCheckController &controller, const QString &text)
    {
        controller.setInputText(text);
        driveVoid(controller.executeCheckText());
    }
};

TEST(TextCheckRulesTest, OnlyRussianLettersLatinAndPlainPunctuationPass)
{
    struct Case
    {
        QString text;
        bool valid;
        const char *why;
    };
    // The stress mark is U+0301, a code unit of its own after the vowel, so a text can be refused
    // although its letters are all Russian. Digits are refused as well, so a year has to be
    // written out in words.
    const Case cases[] = {
        {QStringLiteral("Ёлка, ёж и «Мир» — это слова; да? (Нет!) Так: «a-b» – 'c'"), true, "Cyrillic, Ё/ё and the listed marks"},
        {QStringLiteral("Я люблю Moscow, Paris и Берлин!"), true, "Latin letters pass"},
        {QStringLiteral("Строка\nвторая\r\tтретья"), true, "line breaks and tabs"},
        {QStringLiteral("Я родился в 2005 году."), false, "a year in digits"},
        {QStringLiteral("Приве\u0301т"), false, "a stress mark"},
        {QStringLiteral("Ну…"), false, "the ellipsis character"},
        {QStringLiteral("Он сказал “да”"), false, "curly quotes"},
        {QStringLiteral("Привет\u00A0друг"), false, "a non-breaking space"},
        {QStringLiteral("Привет 😀"), false, "an emoji (both halves fail)"},
        {QStringLiteral("Привет 你好"), false, "Chinese"},
        {QStringLiteral("Café"), false, "a Latin letter with a diacritic"},
        {QStringLiteral("Слава Україні"), false, "a Ukrainian letter"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextCheckController::_isValidRussianText(c.text), c.valid) << c.why;
}

// Colour and label are chosen from the raw score and the number shown is the rounded one, so the
// two can seem to disagree at a band's edge: 89.5 is shown as 90 but keeps the 良好 band, which ends
// below 90, and 59.9 is shown as 60 in the lowest band.
TEST(TextCheckRulesTest, ScoreBandsTakeTheUnroundedScore)
{
    struct Case
    {
        double score;
        // QRgb is laid out as 0xAARRGGBB, so the leading FF is full opacity.
        QRgb colour;
        const char *label;
        int shown;
    };
    const Case cases[] = {
        {100, 0xFF4CAF50, "优秀", 100}, {90, 0xFF4CAF50, "优秀", 90},   {89.99, 0xFF8BC34A, "良好", 90},
        {89.5, 0xFF8BC34A, "良好", 90}, {80, 0xFF8BC34A, "良好", 80},   {79.9, 0xFFFFC107, "中等", 80},
        {70, 0xFFFFC107, "中等", 70},   {60, 0xFFFF9800, "及格", 60},   {59.9, 0xFFF44336, "需要改进", 60},
        {0, 0xFFF44336, "需要改进", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(TextCheckController::scoreBandColor(c.score).rgba(), c.colour);
        EXPECT_EQ(TextCheckController::scoreBandLabel(c.score), QString::fromUtf8(c.label));
        EXPECT_EQ(TextCheckController::shownScore(c.score), c.shown);
    }
}

TEST_F(TextCheckControllerTest, InputChecksAndTheWordLimit)
{
    auto controller = startedTextCheck();
    struct Case
    {
        QString text;
        const char *warning; // "" when the check runs
    };
    // Joined with blanks this is exactly 100 words, which still pass; one more "да" makes 101 and
    // is refused.
    QStringList hundred;
    for (int i = 0; i < 100; ++i)
        hundred << QStringLiteral("да");
    // The first text is made of blanks alone, among them the ideographic space U+3000 that a
    // Chinese keyboard types, and must count as empty.
    const Case cases[] = {
        {QStringLiteral("  \u3000 "), "请输入要检查的俄语文本"},
        {QStringLiteral("Я родился в 2005 году."), "只能输入俄语文本和标点符号，不支持其他语言或表情符号"},
        {hundred.join(u' ') + QStringLiteral(" да"), "输入文本超出字数限制（最多 100 个单词）"},
        {hundred.join(u' '), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.warning);
        // One controller and one backend serve all the cases, so the toasts and requests of the
        // case before have to go first. Otherwise the exact list and the counts below would
        // include them.
        clearToasts();
        backend.clearRequests();
        check(*controller, c.text);
        const QString warning = QString::fromUtf8(c.warning);
        // The accepted text is judged by its single request and not by its toasts, because a
        // finished check shows a toast of its own.
        if (warning.isEmpty()) {
            EXPECT_EQ(backend.countFor(TextCheckApiService::path), 1);
        } else {
            EXPECT_EQ(toastMessages(), QStringList{warning});
            EXPECT_EQ(backend.countFor(TextCheckApiService::path), 0);
        }
    }
    // Words are what stands between blanks: "Я", ",", "ты" and "он" make 4.
    controller->setInputText(QStringLiteral("Я , ты он"));
    EXPECT_EQ(controller->wordCount(), 4) << "a comma between blanks is a word";
}

TEST_F(TextCheckControllerTest, ACheckShowsItsErrorsAndStatistics)
{
    auto controller = startedTextCheck();
    EXPECT_EQ(controller->getScoreColor().rgba(), 0xFFF44336) << "no result: score 0";
    EXPECT_EQ(controller->getErrorStatistics(), (QVariantMap{{"grammar", 0}, {"spelling", 0}}));

    // The blanks in front are there to be trimmed, and the added "Превет!" gives the spelling
    // error that the hint alone lacks.
    check(*controller, QStringLiteral("  ") + kCheckedHint + QStringLiteral(" Превет!"));
    // Must be an ASSERT: the next line dereferences the result, which is empty when the check
    // failed.
    ASSERT_TRUE(controller->showsResult());
    const TextCheckData &data = *controller->result();
    EXPECT_EQ(data.originalText, kCheckedHint + QStringLiteral(" Превет!")) << "sent trimmed";
    ASSERT_EQ(data.grammarErrors.size(), 1);
    EXPECT_EQ(data.grammarErrors.first().errorText, QStringLiteral("учусь русский язык"));
    // Counted from 0 in the trimmed text: "Я" and the blank take 0 and 1, so the error begins at
    // 2. Counted in the text as typed it would be 4.
    EXPECT_EQ(data.grammarErrors.first().position, 2);
    ASSERT_EQ(data.spellingErrors.size(), 1);
    EXPECT_EQ(data.spellingErrors.first().errorText, QStringLiteral("Превет"));
    EXPECT_EQ(controller->getErrorStatistics(), (QVariantMap{{"grammar", 1}, {"spelling", 1}}));
    EXPECT_EQ(controller->getScoreColor(), TextCheckController::scoreBandColor(data.overallScore));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("文本检查完成")));
    EXPECT_FALSE(controller->isChecking());

    // A faultless text after a faulty one: the earlier errors must be replaced, not added to.
    check(*controller, QStringLiteral("Я изучаю русский язык каждый день."));
    EXPECT_TRUE(controller->result()->allErrors().isEmpty());
    EXPECT_EQ(controller->getErrorStatistics(), (QVariantMap{{"grammar", 0}, {"spelling", 0}}));

    controller->executeClearInput();
    EXPECT_FALSE(controller->showsResult());
    EXPECT_EQ(controller->wordCount(), 0);
    EXPECT_TRUE(controller->inputText().isEmpty());
}

TEST_F(TextCheckControllerTest, FailuresLeaveNoResult)
{
    auto controller = startedTextCheck();
    // A successful check comes first, so that the failure after it has an old result to remove.
    check(*controller, kCheckedHint);
    ASSERT_TRUE(controller->showsResult());
    clearToasts();
    backend.setFault(TextCheckApiService::path, {.status = 503, .body = QByteArray()});
    check(*controller, kCheckedHint);
    EXPECT_FALSE(controller->showsResult());
    EXPECT_FALSE(controller->result().has_value());
    // With an empty error body the toast is the status text of the 503. The input stays in place,
    // so the same text can be sent again.
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("Service Unavailable")});
    EXPECT_EQ(controller->inputText(), kCheckedHint);

    clearToasts();
    // A 200 without a body is a failure too, and it shows two toasts in this order: the detailed
    // one, then the general one.
    backend.setFault(TextCheckApiService::path, {.status = 200, .body = QByteArray()});
    check(*controller, kCheckedHint);
    EXPECT_EQ(toastMessages(), (QStringList{QStringLiteral("文本检查失败: 响应数据为空"), QStringLiteral("文本检查失败")}));
    EXPECT_FALSE(controller->isChecking());
}

TEST_F(TextCheckControllerTest, NewestActionWinsAndClosingStopsEverything)
{
    auto controller = startedTextCheck();
    // With times = 1 the fault holds one request, so the newer check started below gets its answer
    // while the older one is still waiting.
    backend.setFault(TextCheckApiService::path, {.hold = true, .times = 1});
    controller->setInputText(kCheckedHint);
    auto older = zt::start(asBool(controller->executeCheckText()));
    // Wait until the request has reached the backend. Acting earlier could overtake a check that
    // has not sent anything yet.
    settle([&] { return backend.heldCount() == 1; });
    ASSERT_TRUE(controller->isChecking());
    check(*controller, QStringLiteral("Привет, друг!"));
    backend.releaseHeld();
    settle([&] { return older->done; });
    ASSERT_TRUE(controller->showsResult());
    EXPECT_EQ(controller->result()->originalText, QStringLiteral("Привет, друг!")) << "the older answer is dropped";
    EXPECT_FALSE(controller->isChecking());

    // Cleared while checking: no result arrives after "已清空".
    backend.setFault(TextCheckApiService::path, {.hold = true, .times = 1});
    controller->setInputText(kCheckedHint);
    auto cleared = zt::start(asBool(controller->executeCheckText()));
    settle([&] { return backend.heldCount() == 1; });
    controller->executeClearInput();
    // Clearing ends the checking state at once, although the request is still held at the backend.
    EXPECT_FALSE(controller->isChecking());
    backend.releaseHeld();
    settle([&] { return cleared->done; });
    EXPECT_FALSE(controller->showsResult());

    // Closed while checking: the answer touches nothing.
    backend.setFault(TextCheckApiService::path, {.hold = true, .times = 1});
    controller->setInputText(kCheckedHint);
    auto closed = zt::start(asBool(controller->executeCheckText()));
    settle([&] { return backend.heldCount() == 1; });
    controller->onClose();
    // Cleared after the close, so a completion toast found below could come from the late answer
    // alone. The result was already empty through the clear above, so the same holds for
    // showsResult.
    clearToasts();
    backend.releaseHeld();
    settle([&] { return closed->done; });
    EXPECT_FALSE(controller->showsResult());
    EXPECT_FALSE(toastMessages().contains(QStringLiteral("文本检查完成")));
}

TEST_F(TextCheckControllerTest, ReaderInstanceKeepsItsOwnInputAndResult)
{
    registerClients();
    auto &container = zf::Container::instance();
    // Two controllers of one type live in the container side by side, told apart by the tag
    // "epub_reader". The container takes ownership, and the pointers here only refer to its
    // objects.
    auto *page = container.put(std::make_unique<TextCheckController>());
    auto *reader = container.put(std::make_unique<TextCheckController>(), QStringLiteral("epub_reader"));
    check(*reader, kCheckedHint);
    EXPECT_TRUE(reader->showsResult());
    EXPECT_FALSE(page->showsResult());
    EXPECT_TRUE(page->inputText().isEmpty());
    EXPECT_EQ(page->wordCount(), 0);
}

} // namespace
