// TranslateController against the stand-in: the order of the input checks, the word count, the
// language setters, a translation with its grammar check, failures, swapping, clearing, and
// actions that overlap or outlive the controller.
#include "speech_stack.h"
#include "translate_fixture.h"

#include "modules/translate/translate_page_rules.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

const QString kHello = QStringLiteral("你好，朋友！");
const QString kHelloRu = QStringLiteral("Привет, друг!");

// Joins with single spaces, so the controller counts exactly n words: words(500) sits on the limit
// and words(501) is one over it. With n of 0 the result is an empty string.
QString words(int n, const QString &word = QStringLiteral("слово"))
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << word;
    return list.join(u' ');
}

class TranslateControllerTest : public LanguageToolsTest
{
protected:
    // Drives the translation itself to its end. The grammar check that follows a translation into
    // Russian may still be running on return, so call settleGrammar() before looking at the
    // grammar result or starting a new step that it could disturb.
    void translate(TranslateController &controller, const QString &text)
    {
        controller.setSourceText(text);
        driveVoid(controller.executeTranslate());
    }
    // Lets the grammar check started after a translation end.
    void settleGrammar(TranslateController &controller)
    {
        // The condition also holds when no check was started, so a return from here does not prove
        // that one ran. Tests that care look at hasGrammarResult() or at the request count
        // afterwards.
        settle([&] { return !controller.isGrammarChecking(); });
    }
};

TEST_F(TranslateControllerTest, InputChecksComeInOrderAndSendNothing)
{
    struct Case
    {
        QString text;
        QString source;
        QString target;
        const char *warning;
    };
    // Each row but the last is wrong in more than one way, so its warning shows which check comes
    // first. Row one has blank text and two unsupported codes, yet only the text is reported. Row
    // four has 501 words and the target "xx", and the target is named before the length. The last
    // row leaves the length as its single mistake. Mending a second mistake in a row would remove
    // its proof of the order.
    const Case cases[] = {
        {QStringLiteral(" \u00A0\u3000 "), QStringLiteral("en"), QStringLiteral("xx"), "请输入要翻译的文本"},
        {kHello, QStringLiteral("en"), QStringLiteral("xx"), "源语言代码不支持"},
        {kHello, QStringLiteral("zh"), QStringLiteral("xx"), "目标语言代码不支持"},
        {words(501), QStringLiteral("ru"), QStringLiteral("xx"), "目标语言代码不支持"},
        {words(501), QStringLiteral("ru"), QStringLiteral("zh"), "输入文本超出字数限制（最多 500 个单词）"},
    };
    auto controller = startedTranslate();
    // One controller serves all rows, so each row sets the text and both languages, and the toasts
    // are cleared to leave only its own warning.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.warning);
        clearToasts();
        controller->setSourceText(c.text);
        controller->setTargetLanguage(c.target);
        controller->setSourceLanguage(c.source);
        driveVoid(controller->executeTranslate());
        // Comparing the whole list also shows that the checks stop at the first failure: a second
        // warning would make it longer.
        EXPECT_EQ(toastMessages(), QStringList{QString::fromUtf8(c.warning)});
        EXPECT_FALSE(controller->isTranslating());
        EXPECT_FALSE(controller->hasTranslation());
    }
    EXPECT_EQ(backend.countFor(TranslateApiService::path), 0);
}

TEST_F(TranslateControllerTest, WordCountSplitsAtUnicodeWhiteSpaceOnly)
{
    auto controller = startedTranslate();
    struct Case
    {
        QString text;
        int count;
        bool empty;
    };
    // Punctuation splits nothing. The Chinese sentence has a full-width comma but no white space,
    // so it is one word; "Привет , друг !" gives four, since the lone comma and exclamation mark
    // stand between spaces. The no-break space, the ideographic space and the tab separate words
    // like a plain space. Keep words(500) last: its text is still set when the translation after
    // the loop runs.
    const Case cases[] = {
        {QString(), 0, true},
        {QStringLiteral(" \u00A0\u3000\n"), 0, true},
        {QStringLiteral("我每天学习俄语，也喜欢读俄罗斯小说。"), 1, false},
        {QStringLiteral("Привет , друг !"), 4, false},
        {QStringLiteral("раз\u00A0два\u3000три\tчетыре"), 4, false},
        {words(500), 500, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        controller->setSourceText(c.text);
        EXPECT_EQ(controller->wordCount(), c.count);
        EXPECT_EQ(controller->isSourceTextEmpty(), c.empty);
    }

    // 500 words pass the limit (the stand-in then names the sentence it lacks).
    driveVoid(controller->executeTranslate());
    // The loop only set texts, so this single request belongs to the 500-word translation.
    // Together with the 501-word row of the input checks it pins the limit from both sides.
    EXPECT_EQ(backend.countFor(TranslateApiService::path), 1);
}

TEST_F(TranslateControllerTest, SettersMoveTheOtherSideOffAClash)
{
    // The source and target fields hold the expected pair after the call under test. The side that
    // was set keeps the requested code and the other one gives way: a displaced target becomes
    // "zh", or "ru" if "zh" was just chosen as source; a displaced source becomes "ru", or "zh" if
    // "ru" was just chosen as target.
    struct Case
    {
        const char *side; // "source" or "target"
        QString code;
        QString source; // after
        QString target;
    };
    // Each case starts from the clash: both sides on the code before the call.
    const Case cases[] = {
        {"source", QStringLiteral("ru"), QStringLiteral("ru"), QStringLiteral("zh")},
        {"target", QStringLiteral("zh"), QStringLiteral("ru"), QStringLiteral("zh")},
        {"source", QStringLiteral("pl"), QStringLiteral("pl"), QStringLiteral("zh")},
        {"target", QStringLiteral("pl"), QStringLiteral("ru"), QStringLiteral("pl")},
        {"source", QStringLiteral("zh"), QStringLiteral("zh"), QStringLiteral("ru")},
        {"target", QStringLiteral("ru"), QStringLiteral("zh"), QStringLiteral("ru")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + c.code.toStdString());
        // A fresh controller starts at zh to ru, so no row depends on the one before. For source
        // "pl", the preparation gives zh to pl, then setting the source to "pl" pushes the target
        // to "zh". For source "zh", the preparation already clashes and gives ru to zh, and the
        // call under test then turns it into zh to ru.
        auto controller = startedTranslate();
        // QByteArray compares the characters; comparing the two const char pointers directly would
        // compare addresses.
        const bool source = QByteArray(c.side) == "source";
        // The other side first, so the call below meets it.
        if (source)
            controller->setTargetLanguage(c.code);
        else
            controller->setSourceLanguage(c.code);
        if (source)
            controller->setSourceLanguage(c.code);
        else
            controller->setTargetLanguage(c.code);
        EXPECT_EQ(controller->sourceLanguage(), c.source);
        EXPECT_EQ(controller->targetLanguage(), c.target);
    }
    EXPECT_EQ(backend.countFor(TranslateApiService::path), 0) << "choosing a language translates nothing";
}

TEST_F(TranslateControllerTest, TranslationIntoRussianIsCheckedAndSwapped)
{
    auto controller = startedTranslate();
    // The result and the translated text are in place before the translation is announced as
    // shown: a card that appears on hasTranslation never shows the previous text.
    QStringList seen;
    // The slot reads the controller's state while the signal is being emitted, so the recorded
    // text captures the order inside the controller and not just the state at the end.
    QObject::connect(controller.get(), &TranslateController::translatedTextChanged, controller.get(), [&] {
        seen << QStringLiteral("text, result %1, shown %2")
                    .arg(LogUtils::boolText(controller->translationResult().has_value()),
                         LogUtils::boolText(controller->hasTranslation()));
    });
    QObject::connect(controller.get(), &TranslateController::translationChanged, controller.get(), [&] {
        if (controller->hasTranslation())
            seen << QStringLiteral("shown with \"%1\"").arg(controller->translatedText());
    });
    translate(*controller, kHello);
    // Exactly two entries in this order: when the text changes the result is already stored but
    // not yet shown, and when it is shown the new text is readable. Moving the flag ahead of the
    // text in the controller would change the first entry.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("text, result true, shown false"),
                                 QStringLiteral("shown with \"") + kHelloRu + u'"'}));
    EXPECT_TRUE(controller->hasTranslation());
    EXPECT_FALSE(controller->isTranslating());
    EXPECT_EQ(controller->translatedText(), kHelloRu);
    EXPECT_FALSE(controller->isTranslatedTextEmpty());
    ASSERT_TRUE(controller->translationResult().has_value());
    EXPECT_FALSE(controller->isFromCache());
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("翻译完成")));
    settleGrammar(*controller);
    // The next lines read through the result, so the test has to stop here if there is none.
    ASSERT_TRUE(controller->hasGrammarResult());
    EXPECT_EQ(controller->grammarCheckResult()->originalText, kHelloRu) << "the translation, unchanged";
    EXPECT_EQ(controller->grammarCheckResult()->errorCount(), 0);

    // The same text again comes from the backend's cache.
    clearToasts();
    translate(*controller, kHello);
    EXPECT_TRUE(controller->isFromCache());
    settleGrammar(*controller);

    // Swapped: Russian becomes the source; the result and the grammar state stay.
    controller->swapLanguages();
    EXPECT_EQ(controller->sourceLanguage(), QStringLiteral("ru"));
    EXPECT_EQ(controller->targetLanguage(), QStringLiteral("zh"));
    EXPECT_EQ(controller->sourceText(), kHelloRu);
    EXPECT_EQ(controller->translatedText(), kHello);
    // kHello counted as one word, so a count of 2 shows that the swap recounts the new source
    // text.
    EXPECT_EQ(controller->wordCount(), 2);
    EXPECT_TRUE(controller->hasTranslation());
    EXPECT_TRUE(controller->hasGrammarResult());

    // Into Chinese: no grammar check, the earlier one stays.
    const int checks = backend.countFor(TextCheckApiService::path);
    // The swap has already put the Russian text in place, so the translation is run directly
    // without setting the source text again.
    driveVoid(controller->executeTranslate());
    settleGrammar(*controller);
    EXPECT_EQ(controller->translatedText(), kHello);
    // The count was taken after the earlier checks had settled, so an equal number means that this
    // translation sent none.
    EXPECT_EQ(backend.countFor(TextCheckApiService::path), checks);
    EXPECT_TRUE(controller->hasGrammarResult());

    controller->executeClearInput();
    EXPECT_TRUE(controller->sourceText().isEmpty());
    EXPECT_TRUE(controller->translatedText().isEmpty());
    EXPECT_EQ(controller->wordCount(), 0);
    EXPECT_FALSE(controller->hasTranslation());
    EXPECT_FALSE(controller->hasGrammarResult());
    EXPECT_FALSE(controller->isFromCache());
    EXPECT_TRUE(controller->isSourceTextEmpty() && controller->isTranslatedTextEmpty());
    // The source is "ru" only because of the swap; a clear that went back to the starting
    // languages would give "zh" here.
    EXPECT_EQ(controller->sourceLanguage(), QStringLiteral("ru")) << "the languages stay";
    EXPECT_TRUE(toastMessages().contains(QStringLiteral("已清空")));
}

TEST_F(TranslateControllerTest, FailuresKeepTheTextsAndShowTheMessage)
{
    auto controller = startedTranslate();
    translate(*controller, kHello);
    settleGrammar(*controller);

    // A sentence the table lacks: its 400 envelope names it, as a translation service would (not
    // as a table of samples).
    clearToasts();
    translate(*controller, QStringLiteral("这句话不在表里。"));
    EXPECT_FALSE(controller->hasTranslation());
    EXPECT_FALSE(controller->translationResult().has_value());
    // The text outlives the result it came from, so a non-empty translatedText() does not mean
    // that a translation is current. hasTranslation() tells that.
    EXPECT_EQ(controller->translatedText(), kHelloRu) << "the previous translation stays";
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(toastMessages().size(), 1);
    EXPECT_TRUE(toastMessages().first().contains(QStringLiteral("暂时无法翻译这句话：这句话不在表里。"))) << toastMessages().first().toStdString();

    // The client gives nothing (after its own toast): the controller adds "翻译失败".
    clearToasts();
    backend.setFault(TranslateApiService::path, {.status = 200, .body = QByteArrayLiteral("null")});
    translate(*controller, kHello);
    EXPECT_EQ(toastMessages(), (QStringList{QStringLiteral("翻译失败: 响应数据为空"), QStringLiteral("翻译失败")}));
    EXPECT_FALSE(controller->isTranslating());

    // A grammar check that fails is only logged: no result, no toast from the controller.
    backend.clearFaults();
    // The translation fault had to be cleared first, because a check starts only after a
    // translation succeeds. This fault touches the check's path alone.
    backend.setFault(TextCheckApiService::path, {.status = 503, .body = QByteArray()});
    clearToasts();
    translate(*controller, QStringLiteral("你好！"));
    settleGrammar(*controller);
    EXPECT_TRUE(controller->hasTranslation());
    EXPECT_FALSE(controller->hasGrammarResult());
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("翻译完成")});
}

TEST_F(TranslateControllerTest, NewestActionWins)
{
    auto controller = startedTranslate();
    // A held translation overtaken by a newer one ends quietly.
    backend.setFault(TranslateApiService::path, {.hold = true, .times = 1});
    // The translation is started here without being driven to its end, since the translate()
    // helper would wait for an answer that is being held.
    controller->setSourceText(kHello);
    auto first = zt::start(asBool(controller->executeTranslate()));
    // The older request must have reached the backend before the newer action starts. With times =
    // 1 the hold is used up by it, and the second translation is answered normally.
    settle([&] { return backend.heldCount() == 1; });
    ASSERT_TRUE(controller->isTranslating());
    translate(*controller, QStringLiteral("你好！"));
    EXPECT_EQ(controller->translatedText(), QStringLiteral("Привет!"));
    backend.releaseHeld();
    // Waiting for the older action to finish makes the checks below meaningful: its answer has
    // been dealt with, not merely delayed.
    settle([&] { return first->done; });
    EXPECT_EQ(controller->translatedText(), QStringLiteral("Привет!")) << "the older answer is dropped";
    EXPECT_FALSE(controller->isTranslating());
    settleGrammar(*controller);

    // A grammar check running when the input is cleared never shows its result.
    backend.setFault(TextCheckApiService::path, {.hold = true, .times = 1});
    translate(*controller, kHello);
    settle([&] { return backend.heldCount() == 1; });
    ASSERT_TRUE(controller->isGrammarChecking());
    controller->executeClearInput();
    // The flag falls with the clear itself, while the answer is still held.
    EXPECT_FALSE(controller->isGrammarChecking());
    backend.releaseHeld();
    // The test has no handle on the check to wait for, so it runs the pending work to give the
    // late answer its chance to show.
    pump();
    EXPECT_FALSE(controller->hasGrammarResult());
    EXPECT_FALSE(controller->isGrammarChecking());

    // A swap overtakes a running translation: its answer is dropped, the flag cleared.
    backend.setFault(TranslateApiService::path, {.hold = true, .times = 1});
    controller->setSourceLanguage(QStringLiteral("zh"));
    controller->setTargetLanguage(QStringLiteral("ru"));
    controller->setSourceText(kHello);
    auto swapped = zt::start(asBool(controller->executeTranslate()));
    settle([&] { return backend.heldCount() == 1; });
    // The clear above left translatedText empty, so the swap moves kHello there and leaves the
    // source empty. If the held answer were still applied, the text would become kHelloRu, which
    // the last check would catch.
    controller->swapLanguages();
    EXPECT_FALSE(controller->isTranslating());
    backend.releaseHeld();
    settle([&] { return swapped->done; });
    EXPECT_FALSE(controller->hasTranslation());
    EXPECT_EQ(controller->translatedText(), kHello) << "the swapped texts stay";
}

TEST_F(TranslateControllerTest, ClosedOrDestroyedControllerIsLeftAlone)
{
    auto controller = startedTranslate();
    // Without a times limit the hold stays on, so it also catches the second controller's request
    // further down.
    backend.setFault(TranslateApiService::path, {.hold = true});
    controller->setSourceText(kHello);
    auto pending = zt::start(asBool(controller->executeTranslate()));
    settle([&] { return backend.heldCount() == 1; });
    controller->onClose();
    backend.releaseHeld();
    // The started action still runs to its end after onClose(); what it must not do is change the
    // texts or announce success.
    settle([&] { return pending->done; });
    EXPECT_FALSE(controller->hasTranslation());
    EXPECT_TRUE(controller->translatedText().isEmpty());
    EXPECT_FALSE(toastMessages().contains(QStringLiteral("翻译完成")));

    // Gone altogether while its request is held: the answer touches nothing.
    auto other = startedTranslate();
    other->setSourceText(kHello);
    auto gone = zt::start(asBool(other->executeTranslate()));
    settle([&] { return backend.heldCount() == 1; });
    // Destroys the controller while its action waits for the answer. The handle from zt::start is
    // held separately, so done and error can still be read.
    other.reset();
    zt::processEvents();
    backend.releaseHeld();
    settle([&] { return gone->done; });
    // An empty error means the action ended normally instead of throwing once its controller was
    // gone.
    EXPECT_TRUE(gone->error.isEmpty()) << gone->error.toStdString();
}

// A translation read aloud ends with the page: silenced while it plays, never played when its
// audio was still on its way, and no "播放失败" over the page shown next.
TEST_F(TranslateControllerTest, LeavingThePageEndsTheTranslationStillSpoken)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    // Each poll moves the test clock on by 10 ms, so that work waiting on that clock can advance.
    // The result is false if the wanted state is not reached before runUntil gives up.
    const auto untilPlaying = [&](bool playing) {
        return zt::runUntil([&] {
            time.advance(std::chrono::milliseconds(10));
            return speech.playing() == playing;
        });
    };

    auto controller = startedTranslate();
    controller->speak(kHelloRu, QStringLiteral("ru"));
    ASSERT_TRUE(untilPlaying(true));
    controller->onClose();
    EXPECT_TRUE(untilPlaying(false)) << "the translation does not play on over the page below";

    controller = startedTranslate();
    // The answer is both held and a failure: it arrives after the page has closed, when a "播放失败"
    // toast would land on another page.
    speech.voice.setFault(zt::EdgeTtsV2ProxyPaths::generate, zt::StandInFault{.status = 500, .hold = true});
    controller->speak(QStringLiteral("Как дела?"), QStringLiteral("ru"));
    ASSERT_TRUE(zt::runUntil([&] { return speech.voice.heldCount() == 1; }));
    clearToasts();
    controller->onClose();
    speech.voice.releaseHeld();
    // There is no event to wait for when nothing should happen. The condition is constantly false,
    // so each round waits out its 2 ms and then moves the test clock by 20 ms: 100 rounds give
    // late audio or a late toast two seconds of test time to appear.
    for (int i = 0; i < 100; ++i) {
        zt::runUntil([] { return false; }, std::chrono::milliseconds(2));
        time.advance(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(speech.playing());
    // The one entry is the first translation, which was playing before its page closed; the second
    // text added nothing.
    EXPECT_EQ(speech.device->played.size(), 1);
    EXPECT_TRUE(toastMessages().isEmpty()) << toastMessages().join(u' ').toStdString();
}

TEST_F(TranslateControllerTest, ReaderInstanceKeepsItsOwnState)
{
    registerClients();
    auto &container = zf::Container::instance();
    auto *page = container.put(std::make_unique<TranslateController>());
    // The tag lets two controllers of the same type be registered side by side. The container
    // takes ownership of both, and the returned pointers are only borrowed.
    auto *reader = container.put(std::make_unique<TranslateController>(), QStringLiteral("epub_reader"));
    ASSERT_NE(page, reader);
    // The target is "ru" at the start, so this setter moves it to "zh". That is why the text below
    // is translated into Chinese without a call to set the target.
    reader->setSourceLanguage(QStringLiteral("ru"));
    reader->setSourceText(QStringLiteral("Привет!"));
    driveVoid(reader->executeTranslate());
    EXPECT_EQ(reader->translatedText(), QStringLiteral("你好！"));
    EXPECT_TRUE(reader->hasTranslation());
    EXPECT_FALSE(page->hasTranslation());
    EXPECT_TRUE(page->sourceText().isEmpty());
    EXPECT_EQ(page->sourceLanguage(), QStringLiteral("zh"));
    EXPECT_EQ(container.find<TranslateController>(), page) << "the untagged one is the page's";
    // Removes the tagged instance only. The reader pointer must not be used after this line.
    container.remove<TranslateController>(QStringLiteral("epub_reader"));
    EXPECT_FALSE(container.isRegistered<TranslateController>(QStringLiteral("epub_reader")));
    EXPECT_TRUE(container.isRegistered<TranslateController>());
}

} // namespace

namespace {

// The result card's sentence query and read-aloud.
TEST_F(LanguageToolsTest, SentenceQueryNeedsRussianAndReadAloudReportsAFailure)
{
    TranslatePageRules::querySentence(QStringLiteral("   "));
    EXPECT_TRUE(toastMessages().isEmpty()) << "an empty text does nothing";
    // The text is not empty, but it has only Latin letters and digits, so the query stops with a
    // message.
    TranslatePageRules::querySentence(QStringLiteral("Hello, 2024!"));
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("未检测到俄语文本")});

    clearToasts();
    // No speech service registered: speaking throws inside, the page shows "播放失败".
    driveVoid(TranslatePageRules::readAloud(QStringLiteral("Привет!"), QStringLiteral("ru")));
    // The exception does not leave readAloud(); it ends there as this one toast.
    EXPECT_EQ(toastMessages(), QStringList{QStringLiteral("播放失败")});
    clearToasts();
    driveVoid(TranslatePageRules::readAloud(QStringLiteral("  "), QStringLiteral("ru")));
    // There is still no speech service, so an attempt to speak would have failed with a toast. The
    // empty list shows that blank text returns before speaking is tried.
    EXPECT_TRUE(toastMessages().isEmpty());
}

} // namespace
