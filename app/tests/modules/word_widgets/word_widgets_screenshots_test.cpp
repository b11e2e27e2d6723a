// The word views as a learner sees them, light and dark, and the category picker.
#include "screenshots.h"
#include "utf16_text.h"
#include "word_widgets_fixture.h"

#include "modules/favorites/favorite_word_api.h"
#include "modules/word_widgets/favorite_category_selector.h"
#include "modules/word_widgets/favorite_word_button_state.h"
#include "services/stress_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace std::chrono_literals;

using word_widgets_test::t;

// Draws the word views in one gallery and writes pictures of it and of the category picker in both
// themes. What is asserted is mainly that the states are reached, the pictures are written and the
// QML reports no errors.
class WordWidgetsScreens : public WordWidgetsTest
{
protected:
    void SetUp() override
    {
        WordWidgetsTest::SetUp();
        // Replaces the stress route with one that finds a stress for whatever it is asked, so both
        // stress lines of the gallery have something to draw.
        backend.replaceRoute(QStringLiteral("POST"), StressService::singlePath, [](const zt::RecordedRequest &request) {
            const QString word = QJsonDocument::fromJson(request.body).object().value("word").toString();
            QJsonObject body{{"success", true}, {"original_word", word}, {"has_stress", true}};
            if (word == t(u"замок")) {
                body.insert("stressed_word", t(u"за\u0301мок"));
                body.insert("is_multi_stress", true);
                body.insert("alternatives", QJsonArray{t(u"за\u0301мок"), t(u"замо\u0301к")});
            } else {
                // Sends молоко́ for any word but замок, which fits because the gallery's other
                // stress line asks for молоко. A further word in the gallery would need its own
                // branch here.
                body.insert("stressed_word", t(u"молоко\u0301"));
            }
            return zt::StandInReply{200, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json"};
        });
    }

    // The object names "filled" and "busy" mark two of the three hearts; the test finds the third
    // heart by "busy", so a renamed object breaks it.
    static constexpr const char *gallery = R"(
Rectangle {
    anchors.fill: parent
    color: Tokens.pageBackground
    Column {
        x: 20; y: 20
        width: parent.width - 40
        spacing: 18
        Text { text: "点读文本"; font.pixelSize: 13; color: Tokens.secondaryText }
        ClickableText {
            width: parent.width
            text: "Я люблю́ пить молоко́ по утрам, а ты?"
            font.pixelSize: 18
        }
        ClickableText {
            width: parent.width
            text: "Я изуча́ю русский язык каждый день, и мне это очень нравится."
            font.pixelSize: 18
            dottedUnderline: true
            lineHeight: 1.6
        }
        ClickableText {
            width: parent.width
            isRussian: false
            text: "我每天早上喝牛奶 (milk)。"
            font.pixelSize: 16
        }
        ClickableWord { word: "молоко́"; highlight: true; font.pixelSize: 42; font.weight: Font.Black
                        anchors.horizontalCenter: parent.horizontalCenter }
        Text { text: "重音与音标"; font.pixelSize: 13; color: Tokens.secondaryText }
        WordStressWidget { width: parent.width; word: "молоко"; displayStyle: "standard"; fontSize: 20 }
        WordStressWidget { width: parent.width; word: "замок"; showCopyButton: true; fontSize: 18; alignment: Qt.AlignLeft }
        PronunciationDisplayWidget { anchors.horizontalCenter: parent.horizontalCenter; word: "молоко́"; pronunciation: "ма-ла-КО" }
        PronunciationDisplayWidget { anchors.horizontalCenter: parent.horizontalCenter; word: "жёлтый"
                                     hasStyle: true; styleFont.family: "monospace"; styleFont.pixelSize: 15 }
        Text { text: "收藏"; font.pixelSize: 13; color: Tokens.secondaryText }
        Row {
            spacing: 24
            FavoriteWordButton { objectName: "filled"; wordId: "rw-101" }
            FavoriteWordButton { wordId: "rw-990" }
            FavoriteWordButton { objectName: "busy"; wordId: "rw-991" }
        }
    }
    AppOverlay { anchors.fill: parent; z: 800 }
})";

    // Settles first, so that replies and redraws started just before, such as a theme change, are
    // in the picture. The name is appended straight to the path given for an empty file name.
    void shoot(const QString &name)
    {
        settle();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString()) + name));
    }
};

TEST_F(WordWidgetsScreens, Gallery)
{
    // Asked before the view loads; the word rw-101 must already be a favourite of the signed-in
    // account for its heart to be drawn filled.
    EXPECT_EQ(drive(service().isWordFavorited(QStringLiteral("russian_word"), QStringLiteral("rw-101"))), true);
    ASSERT_TRUE(loadView(gallery, QSize(420, 760)));
    // The gallery has two stress lines, so at least two requests must have gone out before the
    // clock is moved on for their replies.
    ASSERT_TRUE(driveUntil([&] { return backend.countFor(StressService::singlePath) >= 2; }));
    pass();
    // The third heart is busy adding: its picker waits on the categories.
    backend.setFault(FavoriteWordApi::categoriesPath, zt::StandInFault{.hold = true});
    // Calls the button's state by method name instead of clicking. The categories reply is held,
    // so the heart stays busy through the next two pictures.
    QMetaObject::invokeMethod(find(QStringLiteral("busy"))->findChild<FavoriteWordButtonState *>(), "toggleFavorite");
    settle();
    shoot(QStringLiteral("word-widgets-gallery-420.png"));
    theme->toggleTheme();
    shoot(QStringLiteral("word-widgets-gallery-dark-420.png"));
    // Back to the first theme, so that the picker is also taken in that theme before the other.
    theme->toggleTheme();

    backend.clearFaults();
    backend.releaseHeld();
    // Releasing the categories lets the waiting call go on, and the picker opens.
    ASSERT_TRUE(driveUntil([&] { return FavoriteCategorySelector::isShowing(); }));
    shoot(QStringLiteral("word-widgets-selector-420.png"));
    theme->toggleTheme();
    shoot(QStringLiteral("word-widgets-selector-dark-420.png"));
    // Checked at the end, so it covers QML errors from the gallery, the theme changes and the
    // picker.
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

} // namespace
