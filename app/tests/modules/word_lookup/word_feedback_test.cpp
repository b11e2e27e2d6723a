// The word-error and word-book feedback sheets: the report text, what is sent, the delivery rule
// over the backend's replies, and the sheet as the learner uses it.
#include "word_lookup_fixture.h"
#include "in_reach.h"
#include "large_text.h"
#include "screen_size.h"

#include "modules/word_lookup/word_feedback_bottom_sheet.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "word_query_opener.h"
#include "base/log_mask.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTest>

namespace {

// Word errors and word-book suggestions are both looked up under this one path, so the category in
// the body, word_error or suggestion, is what tells the two reports apart.
const QString kFeedbackPath = QStringLiteral("/api/feedback");

TEST(WordFeedbackReportText, ListsWhatWasGivenInItsOrder)
{
    // The details go in with blanks and a line break around them and come out trimmed. The extra
    // pairs keep the order they were given in and are joined by an ASCII colon and a space, while
    // the fixed fields use the full-width colon; the expected text pins down both.
    const QString full = WordFeedbackSheetState::buildReportText(
        QStringLiteral("книга"), QStringLiteral("42"), QStringLiteral("书"), QStringLiteral("ˈknʲiɡə"),
        QStringLiteral("翻译错误"), QStringLiteral("  应为“书籍”  \n"),
        {{QStringLiteral("词书"), QStringLiteral("四级词汇")}, {QStringLiteral("掌握状态"), QStringLiteral("学习中")}});
    EXPECT_EQ(full, QStringLiteral("【单词数据错误反馈】\n单词：книга\n单词ID：42\n翻译：书\n读音：ˈknʲiɡə\n\n"
                                   "【错误类型】\n翻译错误\n\n【详细说明】\n应为“书籍”\n\n"
                                   "【附加信息】\n词书: 四级词汇\n掌握状态: 学习中\n"));

    // Without id, translation and pronunciation the word line is followed by the empty line; an
    // empty translation still has its line.
    EXPECT_EQ(WordFeedbackSheetState::buildReportText(QStringLiteral("дом"), std::nullopt, std::nullopt, std::nullopt,
                                                      QStringLiteral("其他错误"), QStringLiteral("x"), {}),
              QStringLiteral("【单词数据错误反馈】\n单词：дом\n\n【错误类型】\n其他错误\n\n【详细说明】\nx\n"));
    // Whether the optional holds a value decides about the line, not whether the string is empty:
    // QString() is a value, std::nullopt is not. The pronunciation is left out here, so the bare
    // translation line must be followed directly by the empty line.
    EXPECT_TRUE(WordFeedbackSheetState::buildReportText(QStringLiteral("дом"), std::nullopt, QString(), std::nullopt,
                                                        QStringLiteral("其他错误"), QStringLiteral("x"), {})
                    .contains(QStringLiteral("\n翻译：\n\n")));
}

TEST(WordFeedbackReportText, ChoosesOneTypeAtATimeAndCutsTheDetails)
{
    // The state is built directly, without a window or a sheet around it, so these are the rules
    // of the state itself and not of the view.
    WordFeedbackSheetState sheet(QStringLiteral("дом"), std::nullopt, std::nullopt, std::nullopt, {});
    EXPECT_FALSE(sheet.canSubmit());
    // A second type replaces the first, and toggling the chosen type again clears it. The details
    // are still empty here and canSubmit() is nevertheless true once a type is chosen: it doesn't
    // wait for the details, whose absence is reported when the report is submitted.
    sheet.toggleType(QStringLiteral("读音错误"));
    sheet.toggleType(QStringLiteral("例句错误"));
    EXPECT_EQ(sheet.selectedType(), QStringLiteral("例句错误"));
    EXPECT_TRUE(sheet.canSubmit());
    sheet.toggleType(QStringLiteral("例句错误"));
    EXPECT_EQ(sheet.selectedType(), QString());
    EXPECT_FALSE(sheet.canSubmit());
    // The selection is empty at this point, so if an unknown name were accepted it would show up
    // as the selected type.
    sheet.toggleType(QStringLiteral("不存在的类型"));
    EXPECT_EQ(sheet.selectedType(), QString());

    // The setter cuts the text itself, so the limit holds for text that doesn't come from the
    // keyboard too. How typing behaves at the limit is a rule of the field and has its own test
    // further down.
    sheet.setDetails(QString(600, u'я'));
    EXPECT_EQ(sheet.details().size(), WordFeedbackSheetState::maxDetailsLength);
}

TEST(WordbookFeedbackRequest, SendsTheTrimmedContactOrNone)
{
    // A contact of nothing but blanks becomes std::nullopt and not an empty string, so the request
    // carries no contact at all. The content is trimmed before it is put under its heading.
    const FeedbackCreateRequest request = WordbookFeedbackSheetState::buildRequest(QStringLiteral(" 商务俄语 "), QStringLiteral("   "));
    EXPECT_EQ(request.content, QStringLiteral("【词书建议反馈】\n\n【建议内容】\n商务俄语\n"));
    EXPECT_EQ(request.category, QStringLiteral("suggestion"));
    EXPECT_EQ(request.contactInfo, std::nullopt);
    EXPECT_EQ(WordbookFeedbackSheetState::buildRequest(QStringLiteral("a"), QStringLiteral(" me@example.com ")).contactInfo,
              QStringLiteral("me@example.com"));
}

TEST(FeedbackLog, MasksTheContactDetails)
{
    FeedbackCreateRequest request;
    request.content = QStringLiteral("建议");
    // The value looks like neither an e-mail address nor a phone number, so a mask that went by
    // the shape of the text would let it through. The content must stay readable in the same log
    // text, which rules out masking the whole body.
    request.contactInfo = QStringLiteral("wx-lisa-1990");
    const QString logged = LogMask::maskedText(request.toJson());
    EXPECT_FALSE(logged.contains(QStringLiteral("wx-lisa-1990"))) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("建议")));
}

class WordFeedbackSheetTest : public WordLookupTest
{
protected:
    // Opens the sheet for one fixed word and returns its state, or null when no sheet is in the
    // scene; callers assert on that before going on. The pointer is a plain one, so tests that
    // look at the state after the sheet has closed keep it in a QPointer.
    WordFeedbackSheetState *openSheet(WordFeedbackExtraInfo extra = {})
    {
        // show() takes the word last and the pronunciation before the translation, roughly the
        // reverse of buildReportText(). The arguments are all texts, so two of them swapped would
        // still compile and only show in the card or the report.
        WordFeedbackBottomSheet::show(std::move(extra), QStringLiteral("[ˈknʲiɡə]"), QStringLiteral("书；书籍"),
                                      QStringLiteral("1001"), QStringLiteral("книга"));
        pages().render();
        QQuickItem *sheet = item(QStringLiteral("wordFeedbackSheet"));
        return sheet ? qvariant_cast<WordFeedbackSheetState *>(sheet->property("sheetState")) : nullptr;
    }
};

// The delivery rule over the backend's replies: only success with code 0 or 2000 closes the sheet;
// anything else keeps the sheet and the input for a second try.
TEST_F(WordFeedbackSheetTest, OnlyADeliveredReportClosesTheSheet)
{
    loadWindow();
    // The first reply says success but has no code: a missing code must not be read as 0, or the
    // sheet would close on it. The last two replies fail one half of the rule each: success with a
    // wrong code, and a right code without success.
    const struct
    {
        const char *reply;
        bool delivered;
    } cases[] = {
        {R"({"success":true,"message":"ok"})", false},
        {R"({"success":true,"code":0})", true},
        {R"({"success":true,"code":2000})", true},
        {R"({"success":true,"code":500})", false},
        {R"({"success":false,"code":2000})", false},
    };
    for (const auto &c : cases) {
        // The toasts of the round before are dropped first. The checks below ask whether a message
        // is contained in the list, so an old thank-you would make a failed delivery look
        // delivered.
        toasts->clear();
        ToastUtils::resetForTest();
        replyWith(kFeedbackPath, c.reply);
        // A delivered report may take the state away together with its sheet, so the pointer has
        // to notice that. A null pointer and a state that is no longer shown both count as closed.
        QPointer<WordFeedbackSheetState> sheet = openSheet();
        ASSERT_NE(sheet, nullptr) << c.reply;
        sheet->toggleType(QStringLiteral("读音错误"));
        sheet->setDetails(QStringLiteral("重音在第一个音节"));
        run(sheet->_submitFeedback());
        settle(std::chrono::milliseconds(60));
        EXPECT_EQ(sheet.isNull() || !sheet->isShown(), c.delivered) << c.reply;
        // The two toasts exclude each other: for each reply one of them must be there and the
        // other must not, so a sheet that stayed open while thanking the learner would fail here.
        EXPECT_EQ(toastMessages().contains(QStringLiteral("感谢您的反馈，我们会尽快处理")), c.delivered) << c.reply;
        EXPECT_EQ(toastMessages().contains(QStringLiteral("提交失败，请稍后重试")), !c.delivered) << c.reply;
        // After a failure the submitting flag must be down again, or a second try would be
        // blocked, and the type and the details must be as they were. The sheet is then closed by
        // hand so that the next round starts without it.
        if (!c.delivered) {
            EXPECT_FALSE(sheet->isSubmitting());
            EXPECT_EQ(sheet->selectedType(), QStringLiteral("读音错误"));
            EXPECT_EQ(sheet->details(), QStringLiteral("重音在第一个音节"));
            sheet->requestClose();
        }
        settle(std::chrono::milliseconds(40));
    }
    // Closing must also take the entry out of the overlay; after five sheets a single leftover
    // entry would show here.
    EXPECT_EQ(overlay()->entries().size(), 0);
}

TEST_F(WordFeedbackSheetTest, MissingInputNeverReachesTheBackend)
{
    loadWindow();
    WordFeedbackSheetState *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // At this call both the type and the details are missing, yet the expected list below has just
    // the message about the type: the type is checked first and the submission stops there. The
    // second call has a type but only white space as details, which counts as no details.
    run(sheet->_submitFeedback());
    sheet->toggleType(QStringLiteral("翻译错误"));
    sheet->setDetails(QStringLiteral("   \n "));
    run(sheet->_submitFeedback());
    // The whole list is compared, not just searched, so a further toast, such as one about a
    // failed delivery, would fail the test as well.
    EXPECT_EQ(toastMessages(), (QStringList{QStringLiteral("请选择错误类型"), QStringLiteral("请填写详细说明")}));
    EXPECT_EQ(requestsTo(kFeedbackPath), 0);
    EXPECT_TRUE(sheet->isShown());
}

// The whole sheet as the learner uses it: the word card, choosing a chip, typing, submitting; the
// stand-in stores the report with the word-error category and no contact details.
TEST_F(WordFeedbackSheetTest, TheLearnerReportsAnErrorThroughTheSheet)
{
    loadWindow();
    WordFeedbackSheetState *sheet = openSheet({{QStringLiteral("学习模式"), QStringLiteral("传统学习")}});
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(shows(QStringLiteral("反馈错误")));
    EXPECT_TRUE(shows(QStringLiteral("书；书籍")));
    EXPECT_TRUE(shows(QStringLiteral("[ˈknʲiɡə]")));
    QQuickItem *submit = item(QStringLiteral("feedbackSubmit"));
    ASSERT_NE(submit, nullptr);
    // The button's look follows the choice of a type alone: it turns active after the chip is
    // tapped, before a word of explanation is written.
    EXPECT_FALSE(submit->property("active").toBool());

    // A chip's object name is built from the type's label, so renaming a type changes the name it
    // is found by here.
    tap(item(QStringLiteral("errorType_重音标注错误")));
    EXPECT_EQ(sheet->selectedType(), QStringLiteral("重音标注错误"));
    EXPECT_TRUE(submit->property("active").toBool());
    QQuickItem *details = item(QStringLiteral("feedbackDetails"));
    ASSERT_NE(details, nullptr);
    // The text is set on the field in the view and read back from the state, which checks the
    // connection between the two; calling setDetails() would go round it.
    details->setProperty("text", QStringLiteral("重音应在第一个音节：кни́га"));
    EXPECT_EQ(sheet->details(), QStringLiteral("重音应在第一个音节：кни́га"));
    shot(QStringLiteral("word-lookup-feedback-sheet-420.png"));

    tap(submit);
    // The wait ends as soon as the sheet is gone or after five seconds at the latest. Running out
    // of time doesn't fail by itself, hence the check on the next line.
    zt::runUntil([&] { return item(QStringLiteral("wordFeedbackSheet")) == nullptr; }, std::chrono::seconds(5));
    EXPECT_EQ(item(QStringLiteral("wordFeedbackSheet")), nullptr);
    ASSERT_EQ(requestsTo(kFeedbackPath), 1);
    const QJsonObject body = lastBodyTo(kFeedbackPath);
    EXPECT_EQ(body.value(QStringLiteral("category")).toString(), QStringLiteral("word_error"));
    EXPECT_TRUE(body.value(QStringLiteral("content")).toString().startsWith(QStringLiteral("【单词数据错误反馈】\n单词：книга\n单词ID：1001\n")));
    EXPECT_TRUE(body.value(QStringLiteral("content")).toString().endsWith(QStringLiteral("【附加信息】\n学习模式: 传统学习\n")));
    // The optional fields must be in the body as explicit nulls, not left out. For a key that
    // isn't there QJsonObject::value() gives Undefined, which isNull() doesn't accept, and
    // contains() states the demand openly.
    for (const char *key : {"contactInfo", "username", "device", "version"})
        EXPECT_TRUE(body.contains(QLatin1String(key)) && body.value(QLatin1String(key)).isNull()) << key;
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("感谢您的反馈，我们会尽快处理")));
}

// On a phone's width every line of the word card wraps inside the card, whichever of them is long:
// a phrase, its translation or its transcription (spaced, or one unbroken run).
TEST_F(WordFeedbackSheetTest, EveryLineOfTheWordCardStaysInsideTheCard)
{
    loadWindow();
    zt::resizeScreen(pages(), QSize(420, 800));
    settle();
    const QString phrase = QStringLiteral("привет, как дела, как живёшь, меня зовут Анна, очень рада познакомиться");
    const QString meaning = QStringLiteral("你好，最近怎么样，过得好吗，我叫安娜，很高兴认识你，希望我们以后常常见面");
    const QString spaced = QStringLiteral("[prʲɪˈvʲet kak dʲɪˈla kak ʐɨˈvʲɵʂ mʲɪˈnʲa zɐˈvut ˈanə ˈoʧʲɪnʲ ˈradə pəznɐˈkomʲɪtsə]");
    const QString unbroken = QStringLiteral("[pəznɐˈkomʲɪtsəpəznɐˈkomʲɪtsəpəznɐˈkomʲɪtsəpəznɐˈkomʲɪtsə]");
    // Three cases have one long line and two short ones, so a failure names the line that doesn't
    // wrap. The unbroken transcription has no space to break at and passes only if the text may
    // also wrap inside a word.
    const struct
    {
        const char *name;
        QString word;
        QString translation;
        QString pronunciation;
    } cases[] = {
        {"a long phrase", phrase, QStringLiteral("你好"), QStringLiteral("[prʲɪˈvʲet]")},
        {"a long translation", QStringLiteral("привет"), meaning, QStringLiteral("[prʲɪˈvʲet]")},
        {"a long transcription", QStringLiteral("привет"), QStringLiteral("你好"), spaced},
        {"an unbroken transcription", QStringLiteral("познакомиться"), QStringLiteral("认识"), unbroken},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WordFeedbackBottomSheet::show({}, c.pronunciation, c.translation, std::nullopt, c.word);
        pages().render();
        QQuickItem *card = item(QStringLiteral("feedbackWordCard"));
        ASSERT_NE(card, nullptr);
        for (const char *line : {"feedbackWord", "feedbackTranslation", "feedbackPronunciation"}) {
            QQuickItem *text = inside(card, QLatin1String(line));
            ASSERT_NE(text, nullptr) << line;
            const QRectF box = text->mapRectToItem(card, QRectF(0, 0, text->width(), text->height()));
            // A text that doesn't wrap can draw past its own item, so the wider of the item and
            // its content counts. With an item 300 wide at 16 and a content 420 wide, the right
            // end is 436, not 316; in a card 380 wide the item alone would wrongly pass.
            const qreal drawnRight = box.left() + std::max(text->width(), text->property("contentWidth").toReal());
            EXPECT_GE(box.left(), 0) << line;
            EXPECT_LE(drawnRight, card->width()) << line;
        }
        auto *sheet = qvariant_cast<WordFeedbackSheetState *>(item(QStringLiteral("wordFeedbackSheet"))->property("sheetState"));
        ASSERT_NE(sheet, nullptr);
        // The sheet has to be gone before the next round, because the card is looked up by name
        // and the lookup could otherwise find the one just measured.
        sheet->requestClose();
        settle();
        ASSERT_EQ(item(QStringLiteral("wordFeedbackSheet")), nullptr);
    }
}

// At the limit of the explanation field what is typed is dropped where it is typed: the text
// already written, its end included, stays as it was, and the cursor stays where the typing went.
TEST_F(WordFeedbackSheetTest, TypingAtTheLimitKeepsTheTextAlreadyWritten)
{
    loadWindow();
    WordFeedbackSheetState *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    QQuickItem *field = item(QStringLiteral("feedbackDetails"));
    ASSERT_NE(field, nullptr);
    // The field wraps the item that is really edited. The text is set on the field, but the focus
    // and the cursor belong to this inner area.
    auto *area = field->property("area").value<QQuickItem *>();
    ASSERT_NE(area, nullptr);
    // The first text has 250 + 249 + 1 = 500 characters and leaves no room; the second has 496 + 1
    // = 497 and leaves room for three. The last letter differs from the rest, so a text cut at its
    // end to make room for typing in the middle is noticed, even though its length would still be
    // right.
    const QString full = QString(250, u'а') + QString(249, u'б') + u'я';
    const QString nearly = QString(496, u'а') + u'я';
    const struct
    {
        QString before;
        int cursor;
        QString typed;
        QString after;
        int cursorAfter;
    } cases[] = {
        {full, 0, QStringLiteral("xy"), full, 0},
        {full, 137, QStringLiteral("xy"), full, 137},
        {full, 500, QStringLiteral("xy"), full, 500},
        // three characters still fit: they go in, the fourth is dropped
        {nearly, 100, QStringLiteral("xyzw"), nearly.left(100) + QStringLiteral("xyz") + nearly.mid(100), 103},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cursor);
        // The text goes in before the cursor is placed: position 500 exists only once there are
        // 500 characters.
        field->setProperty("text", c.before);
        area->forceActiveFocus();
        area->setProperty("cursorPosition", c.cursor);
        // The keys go in one at a time, as from a keyboard, so the limit is met in the middle of
        // the typing. They are sent as Latin-1, so the typed strings must stay within it:
        // toLatin1() gives 0 for a Cyrillic letter.
        for (const QChar key : c.typed)
            QTest::keyClick(&pages().window(), key.toLatin1());
        pages().render();
        // For the case with room, 100 characters, the three typed ones and the remaining 397 make
        // 500, and the cursor ends at 100 + 3 = 103. The state must agree with the area, or the
        // report would differ from what the learner sees.
        EXPECT_EQ(area->property("text").toString(), c.after);
        EXPECT_EQ(area->property("cursorPosition").toInt(), c.cursorAfter);
        EXPECT_EQ(sheet->details(), c.after);
    }
}

// On a short window the text box of both feedback sheets reaches below the sheet's visible part:
// the line the learner types in it stays in sight, and so does the caret walked back up.
TEST_F(WordFeedbackSheetTest, AShortWindowKeepsTheCaretOfEitherSheetInSight)
{
    const struct
    {
        const char *sheet;
        const char *field;
        std::function<void()> open;
    } cases[] = {
        {"wordFeedbackSheet", "feedbackDetails", [this] { openSheet(); }},
        {"wordbookFeedbackSheet", "wordbookContent", [] { WordbookFeedbackBottomSheet::show(); }},
    };
    // Six lines in a box on a window 360 or 480 high, in Chinese and Russian, so the caret is
    // moved on by line breaks in a text of mixed scripts.
    const QStringList lines{QStringLiteral("重音标错了。"), QStringLiteral("Правильно: кни́га."), QStringLiteral("复数是 книги。"),
                            QStringLiteral("二格复数是 книг。"), QStringLiteral("例句：Я читаю книгу."), QStringLiteral("谢谢！")};
    for (const auto &c : cases) {
        for (const QSize size : {QSize(760, 360), QSize(1280, 480)}) {
            SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(c.sheet)).arg(size.width()).arg(size.height()).toStdString());
            zt::resizeScreen(pages(), size);
            loadWindow();
            c.open();
            // The sheet is given time to come to rest before a tap is aimed at a position inside
            // it.
            settle(std::chrono::milliseconds(400));
            pages().render();
            QQuickItem *box = item(QString::fromLatin1(c.field));
            ASSERT_NE(box, nullptr);
            auto *area = box->property("area").value<QQuickItem *>();
            ASSERT_NE(area, nullptr);
            const auto settled = [this] { settle(std::chrono::milliseconds(20)); };
            ASSERT_TRUE(zt::tapAtTheColumnsFoot(pages(), area, settled));
            // The helper gathers what went wrong along the way instead of stopping at the first
            // fault; an empty list means the caret stayed in sight throughout.
            const QStringList faults = zt::typeWatchingTheCaret(pages(), area, lines, settled);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            settle(std::chrono::milliseconds(400));
        }
    }
}

// On a phone, at the normal and at the largest text size, the hint of either sheet's empty text
// box reads whole inside the box: a line wider than the box breaks into lines instead of ending
// in an ellipsis.
TEST_F(WordFeedbackSheetTest, TheTextBoxesHintsReadWholeAtTheLargestTextSize)
{
    const struct
    {
        const char *field;
        std::function<void()> open;
    } cases[] = {
        {"feedbackDetails", [this] { openSheet(); }},
        {"wordbookContent", [] { WordbookFeedbackBottomSheet::show(); }},
    };
    // Scene coordinates make the boxes of two items comparable even when the items have different
    // parents.
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const double scale : {1.0, 1.6}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.field << ", text at " << scale);
            zt::resizeScreen(pages(), QSize(360, 640));
            loadWindow();
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            c.open();
            settle(std::chrono::milliseconds(400));
            pages().render();
            QQuickItem *box = item(QString::fromLatin1(c.field));
            ASSERT_NE(box, nullptr);
            auto *area = box->property("area").value<QQuickItem *>();
            ASSERT_NE(area, nullptr);
            // The hint is found by its wording among the texts visible in the area. If none
            // matches, the pointer stays null and the assertion below reports a missing hint,
            // instead of the size checks passing on nothing.
            const QString hint = area->property("placeholderText").toString();
            QQuickItem *shown = nullptr;
            for (QQuickItem *text : zt::visibleTextItems(area))
                if (text->property("text").toString() == hint)
                    shown = text;
            ASSERT_NE(shown, nullptr) << "the hint shows";
            // Three ways to lose part of the hint are told apart: cut with an ellipsis, drawn
            // wider than its own item, or placed partly outside the text box. The half pixel
            // allows for fractional positions after scaling.
            EXPECT_FALSE(shown->property("truncated").toBool()) << "the hint is cut";
            EXPECT_LE(shown->property("contentWidth").toReal(), shown->width() + 0.5) << "the hint runs past the box";
            EXPECT_TRUE(sceneBox(area).adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneBox(shown))) << "the hint leaves the box";
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            settle(std::chrono::milliseconds(400));
        }
    }
}

// On a phone at the largest text size either sheet keeps its form inside the window's sides:
// every text reads whole and uncut by the area it is drawn in, and the text boxes and the submit
// button lie across the window (a line too wide for the sheet wraps instead of widening the form).
TEST_F(WordFeedbackSheetTest, EitherSheetsFormStaysInsideAPhoneAtTheLargestTextSize)
{
    const struct
    {
        const char *sheet;
        QStringList boxes;
        std::function<void()> open;
    } cases[] = {
        {"wordFeedbackSheet", {QStringLiteral("feedbackDetails"), QStringLiteral("feedbackSubmit")}, [this] { openSheet(); }},
        {"wordbookFeedbackSheet", {QStringLiteral("wordbookContent"), QStringLiteral("wordbookContact"), QStringLiteral("wordbookSubmit")},
         [] { WordbookFeedbackBottomSheet::show(); }},
    };
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const QSize window : {QSize(320, 640), QSize(360, 640)}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.sheet << " at " << window.width() << " wide");
            zt::resizeScreen(pages(), window);
            loadWindow();
            ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
            c.open();
            settle(std::chrono::milliseconds(400));
            pages().render();
            QQuickItem *sheet = item(QString::fromLatin1(c.sheet));
            ASSERT_NE(sheet, nullptr);
            for (QQuickItem *text : zt::visibleTextItems(sheet)) {
                const QString shown = text->property("text").toString();
                const QRectF drawn = sceneBox(text);
                const QRectF seen = zt::sightOf(text);
                EXPECT_FALSE(text->property("truncated").toBool()) << shown.toStdString() << " is cut";
                // A text that lies wholly outside its visible area, for instance scrolled away, is
                // passed over. For the others only the sides count, since being cut at the top or
                // bottom is normal while scrolling: with a visible area ending at 320, a text
                // reaching 330 fails, as 330 is more than 320.5.
                if (drawn.intersects(seen))
                    EXPECT_TRUE(drawn.left() >= seen.left() - 0.5 && drawn.right() <= seen.right() + 0.5)
                        << shown.toStdString() << " is cut at a side";
            }
            for (const QString &name : c.boxes) {
                QQuickItem *box = item(name);
                ASSERT_NE(box, nullptr) << name.toStdString();
                // The boxes are measured against the window and not against the sheet, because a
                // form widened by a long line could take the sheet along with it and still fit
                // inside.
                EXPECT_TRUE(sceneBox(box).left() >= 0 && sceneBox(box).right() <= window.width() + 0.5)
                    << name.toStdString() << " runs past the window's side";
            }
            QTest::keyClick(&pages().window(), Qt::Key_Escape);
            settle(std::chrono::milliseconds(400));
        }
    }
}

// The dictionary page sits below the look-up and hands its entry's report to the opener, which
// shows the same word-error sheet.
TEST_F(WordFeedbackSheetTest, APageBelowTheLookUpReportsThroughTheOpener)
{
    loadWindow();
    // The installation comes before the report is handed over. The test doesn't call
    // WordFeedbackBottomSheet itself, so a sheet that appears came by way of the opener.
    installWordLookup();
    // The report crosses as plain variant values: the context is a list of maps with a key and a
    // value, the counterpart of the extra pairs the other tests pass directly. There is no word
    // id, and the pronunciation is present but empty; the sheet must open all the same.
    WordQueryOpener::instance().report(QVariantMap{
        {QStringLiteral("word"), QStringLiteral("книга")},
        {QStringLiteral("translation"), QStringLiteral("书；书籍")},
        {QStringLiteral("pronunciation"), QString()},
        {QStringLiteral("context"), QVariantList{QVariantMap{{QStringLiteral("key"), QStringLiteral("来源")},
                                                             {QStringLiteral("value"), QStringLiteral("词典")}}}}});
    pages().render();
    QQuickItem *sheet = item(QStringLiteral("wordFeedbackSheet"));
    ASSERT_NE(sheet, nullptr);
    QPointer<WordFeedbackSheetState> state = qvariant_cast<WordFeedbackSheetState *>(sheet->property("sheetState"));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(shows(QStringLiteral("书；书籍")));
    // Escape closes it, as a tap beside it does.
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle(std::chrono::milliseconds(40));
    EXPECT_EQ(item(QStringLiteral("wordFeedbackSheet")), nullptr);
    EXPECT_TRUE(state.isNull() || !state->isShown());
}

// A sheet closed while its report is on the way: the report still completes and says so, and the
// closed sheet is left alone.
TEST_F(WordFeedbackSheetTest, ClosingDuringTheSubmissionLetsItFinish)
{
    loadWindow();
    QPointer<WordFeedbackSheetState> sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->toggleType(QStringLiteral("其他错误"));
    sheet->setDetails(QStringLiteral("例句缺少翻译"));
    // The reply is held back until releaseHeld(), which keeps the submission open for as long as
    // the test needs. This has to be set before the submission starts.
    backend.setFault(kFeedbackPath, zt::StandInFault{.hold = true});
    // The pointer is passed as a parameter and not captured: the lambda is a temporary that is
    // gone after this statement, while the coroutine runs on. A parameter is copied into the
    // coroutine's frame; a capture would be read from the destroyed lambda.
    auto pending = zt::start([](QPointer<WordFeedbackSheetState> s) -> QCoro::Task<bool> {
        co_await s->_submitFeedback();
        co_return true;
    }(sheet));
    // The sheet may be closed only once the request has reached the backend, or the test would
    // cover closing before sending instead of during it.
    zt::runUntil([&] { return backend.heldCount() == 1; }, std::chrono::seconds(5));
    EXPECT_TRUE(sheet->isSubmitting());
    tapBarrier();
    settle(std::chrono::milliseconds(40));
    EXPECT_EQ(item(QStringLiteral("wordFeedbackSheet")), nullptr);
    EXPECT_TRUE(sheet.isNull() || !sheet->isShown());
    backend.releaseHeld();
    // The coroutine was suspended inside a member of the state while its sheet closed. It must
    // still run to its end after the release, and the thanks must appear without a sheet.
    zt::runUntil([&] { return pending->done; }, std::chrono::seconds(5));
    EXPECT_TRUE(pending->done);
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("感谢您的反馈，我们会尽快处理")));
}

// A drag down that starts on the handle strip or the title moves the sheet with the finger: let go
// past a quarter of its height, or in a quick swipe, it closes; a short slow drag lets it spring
// back.
TEST_F(WordFeedbackSheetTest, ADragOnTheHandleOrTheTitleFollowsTheFingerAndClosesTheSheet)
{
    loadWindow();
    QQuickWindow *window = &pages().window();
    struct Case
    {
        const char *from; // where the finger goes down
        double share;     // of the sheet's height
        int stepMs;       // 20 steps: 40 ms each is slow, 2 ms a swipe
        bool closes;
    };
    // For a panel 600 high, 0.1 is 60 pixels: at 40 ms a step they take 800 ms, about 75 pixels a
    // second, and at 2 ms only 40 ms, about 1500 a second. The same short way thus closes by speed
    // alone, while 0.1 and 0.3 lie on either side of the quarter.
    const Case cases[] = {
        {"sheetHandle", 0.1, 40, false},  {"sheetHandle", 0.3, 40, true}, {"feedbackTitle", 0.1, 40, false},
        {"feedbackTitle", 0.3, 40, true}, {"feedbackTitle", 0.1, 2, true}, {"sheetHandle", 0.1, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.share << " in steps of " << c.stepMs << " ms");
        ASSERT_NE(openSheet(), nullptr);
        QQuickItem *panel = item(QStringLiteral("sheetPanel"));
        QQuickItem *grab = item(QString::fromLatin1(c.from));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(grab, nullptr);
        // The resting place is taken before the press; both the way the sheet follows and its
        // return are measured from it.
        const qreal restY = panel->mapToScene(QPointF()).y();
        const int dy = int(panel->height() * c.share);
        const QPoint start = grab->mapToScene(QPointF(grab->width() / 2, grab->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start, 20);
        // The product is formed before the division, so the steps stay even in whole numbers and
        // the last one lands exactly on dy: for dy = 65 the first step is 3 and the twentieth 65.
        // Dividing step by 20 first would give 0 up to the last step.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + QPoint(0, dy * step / 20), c.stepMs);
        pages().render();
        // This is measured while the button is still down; after the release the panel is already
        // on its way out or back.
        EXPECT_NEAR(panel->mapToScene(QPointF()).y() - restY, dy, 12.0) << "the sheet follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, dy), c.stepMs);
        settle(std::chrono::milliseconds(40));
        if (c.closes) {
            EXPECT_EQ(item(QStringLiteral("wordFeedbackSheet")), nullptr);
        } else {
            pages().render();
            ASSERT_NE(item(QStringLiteral("wordFeedbackSheet")), nullptr);
            // A sheet that sprang back must be where it started, to within a pixel. It is then
            // closed with Escape, so that the next case opens a fresh one.
            EXPECT_NEAR(panel->mapToScene(QPointF()).y(), restY, 1.0);
            QTest::keyClick(window, Qt::Key_Escape);
            settle(std::chrono::milliseconds(40));
            ASSERT_EQ(item(QStringLiteral("wordFeedbackSheet")), nullptr);
        }
    }
}

// On a short window both feedback sheets scroll their sections under the title; a drag down that
// starts in the margin beside the sections or in the foot below them still moves the sheet (one on
// the sections scrolls them): let go past a quarter of its height it closes, a short one lets it
// spring back.
TEST_F(WordFeedbackSheetTest, OnAShortWindowADragBesideTheScrollingSectionsMovesTheSheet)
{
    zt::resizeScreen(pages(), {760, 360});
    loadWindow();
    QQuickWindow *window = &pages().window();
    struct Case
    {
        const char *sheet;
        const char *side;
        double share; // of the sheet's height, in 20 slow steps
        bool closes;
    };
    const Case cases[] = {
        {"wordFeedbackSheet", "left", 0.1, false},    {"wordFeedbackSheet", "left", 0.4, true},
        {"wordFeedbackSheet", "right", 0.4, true},    {"wordFeedbackSheet", "foot", 0.1, false},
        {"wordFeedbackSheet", "foot", 0.4, true},     {"wordbookFeedbackSheet", "left", 0.1, false},
        {"wordbookFeedbackSheet", "left", 0.4, true}, {"wordbookFeedbackSheet", "right", 0.4, true},
        {"wordbookFeedbackSheet", "foot", 0.4, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheet << " from the " << c.side << ", " << c.share);
        const QString name = QString::fromLatin1(c.sheet);
        if (name == QLatin1String("wordFeedbackSheet"))
            ASSERT_NE(openSheet(), nullptr);
        else
            WordbookFeedbackBottomSheet::show();
        pages().render();
        QQuickItem *sheet = item(name);
        ASSERT_NE(sheet, nullptr);
        // The two sheets use the same names for their panel and their sections, so both are looked
        // up inside the sheet under test.
        QQuickItem *panel = inside(sheet, QStringLiteral("sheetPanel"));
        QQuickItem *sections = inside(sheet, QStringLiteral("feedbackSections"));
        ASSERT_TRUE(panel && sections);
        // If everything fitted, nothing would scroll and a drag beside the sections would prove
        // nothing, so the window must be short enough for this to hold.
        ASSERT_GT(sections->property("contentHeight").toReal(), sections->height() + 1) << "the sections scroll";
        const QRectF box = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        const qreal midSections = sections->mapToScene(QPointF(0, sections->height() / 2)).y();
        const QByteArray side(c.side);
        // The press lands five pixels inside the panel's edge: at the foot in the middle of its
        // width, at the sides at half the height of the visible sections. There the scrolling area
        // is at the same height as the finger, and the margin still has to move the sheet.
        const QPoint start = side == "foot"   ? QPointF(box.center().x(), box.bottom() - 5).toPoint()
                             : side == "left" ? QPointF(box.left() + 5, midSections).toPoint()
                                              : QPointF(box.right() - 5, midSections).toPoint();
        const qreal restY = box.top();
        const int dy = int(panel->height() * c.share);
        QTest::mousePress(window, Qt::LeftButton, {}, start, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + QPoint(0, dy * step / 20), 40);
        pages().render();
        EXPECT_NEAR(panel->mapToScene(QPointF()).y() - restY, dy, 12.0) << "the sheet follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, dy), 40);
        settle(std::chrono::milliseconds(40));
        if (c.closes) {
            EXPECT_EQ(item(name), nullptr);
        } else {
            pages().render();
            ASSERT_NE(item(name), nullptr);
            EXPECT_NEAR(panel->mapToScene(QPointF()).y(), restY, 1.0) << "back in place";
        }
        // A short drag leaves the sheet open, and so would a long one that failed to close it; in
        // either case it is cleared away here so that the next case doesn't start with two sheets.
        if (item(name)) {
            QTest::keyClick(window, Qt::Key_Escape);
            settle(std::chrono::milliseconds(40));
            ASSERT_EQ(item(name), nullptr);
        }
    }
}

TEST_F(WordFeedbackSheetTest, TheWordbookSuggestionIsSentAndTheSheetEmptiedBeforeClosing)
{
    loadWindow();
    WordbookFeedbackBottomSheet::show();
    pages().render();
    QQuickItem *view = item(QStringLiteral("wordbookFeedbackSheet"));
    ASSERT_NE(view, nullptr);
    QPointer<WordbookFeedbackSheetState> sheet = qvariant_cast<WordbookFeedbackSheetState *>(view->property("sheetState"));
    ASSERT_NE(sheet, nullptr);
    // Blanks alone don't count as a suggestion. Unlike the word-error sheet, where the chosen type
    // decides, here the content itself makes the sheet ready to submit.
    sheet->setContent(QStringLiteral("   "));
    EXPECT_FALSE(sheet->canSubmit());
    sheet->setContent(QStringLiteral("医学专业词汇，适合医学院学生"));
    sheet->setContact(QStringLiteral(" doc@example.com "));
    shot(QStringLiteral("word-lookup-wordbook-feedback-420.png"));
    QStringList contentAtClose;
    // The fields are read at the moment the sheet asks to close, since afterwards it couldn't be
    // told whether they were emptied before or after. One request adds two entries, so the
    // comparison with exactly two empty strings also shows that closing was asked for once.
    QObject::connect(sheet, &SheetState::closeRequested, [&] { contentAtClose << sheet->content() << sheet->contact(); });
    run(sheet->_submitFeedback());
    EXPECT_EQ(contentAtClose, (QStringList{QString(), QString()}));
    const QJsonObject body = lastBodyTo(kFeedbackPath);
    EXPECT_EQ(body.value(QStringLiteral("category")).toString(), QStringLiteral("suggestion"));
    // The contact was set with blanks around it and arrives trimmed, so the trimming of
    // buildRequest() also takes effect on the way through the sheet.
    EXPECT_EQ(body.value(QStringLiteral("contactInfo")).toString(), QStringLiteral("doc@example.com"));
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("感谢您的建议，我们会认真考虑！")));
}

} // namespace
