/*
 * Drives the shared QML components, and the C++ state objects behind them, through their visible
 * behaviour. Most tests load a small QML snippet into the harness window, look items up by
 * objectName, send real mouse, wheel and key events, and then poll, because pictures and
 * animations finish only while the event loop runs. Two clocks matter: time.advance() moves the
 * fake one, which retry and close delays wait on, while zt::runUntil() lets the loop run. The
 * state classes with pure rules are tested directly, without a window. The signed-in user, the API
 * base address, the router and the picture cache are process-wide, so the fixture resets them
 * around each test.
 */
#include "ink_checks.h"
#include "screenshots.h"
#include <gtest/gtest.h>

#include "themed_view_test.h"

#include "app_bar_factory.h"
#include "audio_play_button_state.h"
#include "current_user_record.h"
#include "default_avatar_state.h"
#include "user_avatar_state.h"
#include "email_autocomplete_state.h"
#include "ex_image_state.h"
#include "handwriting_state.h"
#include "photo_browser_state.h"
#include "zoom_state.h"

#include "base/api/api.h"
#include "design/design_tokens.h"
#include "global/services/haptic_feedback_service.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "utils/avatar_utils.h"
#include "utils/optimized_image_cache.h"

#include "container.h"
#include "harness.h"
#include "navigation_host.h"
#include "page_harness.h"
#include "preferences_store.h"
#include "router.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

namespace {

// A picture server on 127.0.0.1: "/ok.png" answers a small PNG, every other path 404.
class PictureServer : public QObject
{
public:
    // Encodes the picture once, before the server listens, so that each successful answer sends
    // the same ready bytes from m_png.
    PictureServer()
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // One newConnection signal can stand for several waiting connections, so the loop drains
        // them all; a single nextPendingConnection() could leave one unanswered. The socket is the
        // context object of its own readyRead connection, so the lambda goes away together with
        // the socket, on whose pointer it relies.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
        // With no port given the system picks a free one, so test processes running side by side
        // do not collide. The port is known only from here on, which is why base() asks the server
        // for it instead of naming a constant.
        m_server.listen(QHostAddress::LocalHost);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // Paths in the order they came, repeats included. Tests count them to tell a retry from a
    // first try, so a path must not be stored just once.
    QStringList requests;

private:
    // Takes the path as the second word of the request: "GET /ok.png HTTP/1.1" splits at the
    // spaces into "GET", "/ok.png" and the rest. value(1) gives an empty array when there is no
    // second word, which then counts as an unknown path and is answered with 404.
    void answer(QTcpSocket *socket)
    {
        const QByteArray head = socket->readAll();
        const QByteArray path = head.split(' ').value(1);
        requests << QString::fromLatin1(path);
        const bool ok = path == "/ok.png";
        const QByteArray body = ok ? m_png : QByteArray("missing");
        // Content-Length is taken from the body really sent, so it is right for the PNG and for
        // the short text alike. The header names the connection as closing, and
        // disconnectFromHost() below keeps to that: it lets the bytes still queued go out first,
        // so it may directly follow write().
        socket->write((ok ? "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n" : "HTTP/1.1 404 Not Found\r\n")
                      + QByteArray("Content-Length: ") + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
    QByteArray m_png;
};

// Gives each test a picture server of its own, so its request list starts empty, and points
// relative picture addresses at that server by making it the API base. Tests that change the
// current user, the theme or the router may leave them changed: the next SetUp() or this
// TearDown() brings the user record, the base address and the router back.
class ComponentKitTest : public ThemedViewTest
{
protected:
    // A plain yellow picture file to show; empty when it could not be written.
    QString yellowPicture()
    {
        // The file name is fixed, so a second call within one test overwrites the first picture.
        // The callers assert on the returned name, because an empty one would turn into a
        // component without a source instead of a clear failure.
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        const QString file = folders.root() + "/pic.png";
        return picture.save(file) ? file : QString();
    }
    void SetUp() override
    {
        ThemedViewTest::SetUp();
        haptic = installHaptics();
        // The record outlives a test. A nickname left from an earlier one would show as the
        // initial of every avatar that follows the signed-in user, where the tests expect the
        // letter for "nobody".
        CurrentUserRecord::instance().setRecord({}, {}, {});
        CurrentUserRecord::instance().setUuid({});
        OptimizedImageCache::instance().clearCache();
        // The old address is kept before it is overwritten, because TearDown() puts it back for
        // tests outside this fixture.
        previousBase = Api::settings().baseUrl;
        Api::settings().baseUrl = server.base();
    }
    void TearDown() override
    {
        // The views go first. While they live, their items are still bound to the record, the
        // router and the base address, and would react to each of the resets below.
        harness.reset();
        zf::Router::instance().reset();
        Api::settings().baseUrl = previousBase;
        CurrentUserRecord::instance().setRecord({}, {}, {});
        ThemedViewTest::TearDown();
    }
    // Under `scope` (a component instance), the first item with this objectName.
    static QQuickItem *within(QQuickItem *scope, const QString &name)
    {
        // A null scope gives null, so calls can be nested as within(find("x"), "y") and the lookup
        // ends in one null, whichever step found nothing.
        if (!scope)
            return nullptr;
        if (scope->objectName() == name)
            return scope;
        // Depth first, with the scope itself tested before its children and the first match
        // returned. It walks the visual children, so items of a popup, which are drawn in the
        // window's overlay, are not reached from the component that declares the popup.
        for (QQuickItem *child : scope->childItems())
            if (QQuickItem *found = within(child, name))
                return found;
        return nullptr;
    }
    // The avatar must contain an item named avatarInitial, since the result is used at once;
    // whether that item is visible makes no difference to the text read.
    static QString initialOf(QQuickItem *avatar) { return within(avatar, "avatarInitial")->property("text").toString(); }
    void settle()
    {
        // The condition is never true, so this runs the event loop for the whole 30 ms and the
        // result means nothing. It suits changes that need a few turns of the loop; where a test
        // waits for a certain state it polls for that state instead.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(30));
        harness->render();
    }
    // In scene coordinates, rounded to whole pixels, as the simulated mouse events need them. It
    // is worked out at the moment of the call, so an item that moves or is resized later needs a
    // new call.
    QPoint centre(QQuickItem *item) const { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

    PictureServer server;
    QString previousBase;
    RecordingHapticDevice *haptic = nullptr;
};

// ---- Avatars ------------------------------------------------------------------------------------

TEST_F(ComponentKitTest, PlaceholderInitialAndColourRules)
{
    // The snippets set different subsets of name, userId and style, because a property left out is
    // not the same as one set to an empty text: "empty" has both set and keeps its own letter and
    // colour, while "me" has neither and follows the signed-in user.
    QQuickItem *page = load(R"qml(
Item {
    DefaultAvatarWidget { objectName: "emoji"; size: 48; name: "😀 Маша"; userId: "7" }
    DefaultAvatarWidget { objectName: "lower"; size: 48; name: "ivan"; userId: "7"; style: DefaultAvatarState.Pattern }
    DefaultAvatarWidget { objectName: "combining"; size: 48; name: "e\u0301lan"; userId: "7" }
    DefaultAvatarWidget { objectName: "empty"; size: 48; name: ""; userId: "" }
    DefaultAvatarWidget { objectName: "typing"; size: 88; name: "" }
    DefaultAvatarWidget { objectName: "icon"; size: 48; name: "Named"; style: DefaultAvatarState.Icon }
    DefaultAvatarWidget { objectName: "me"; size: 48 }
})qml");
    ASSERT_TRUE(page);
    // The initial is one whole visible character, not one code unit. The emoji takes two UTF-16
    // units, and the accented letter below is an "e" followed by a combining accent that must stay
    // with it when it is put in upper case; taking just the first unit would break both.
    EXPECT_EQ(initialOf(find("emoji")), "😀");
    EXPECT_EQ(initialOf(find("lower")), "I");
    EXPECT_EQ(initialOf(find("combining")), "E\u0301");
    EXPECT_EQ(initialOf(find("empty")), "U");
    EXPECT_FALSE(zt::isShown(within(find("icon"), "avatarInitial")));
    EXPECT_TRUE(zt::isShown(within(find("icon"), "avatarPersonIcon")));

    // One user id, one colour, whatever the look and size.
    const auto colourOf = [&](const char *name) {
        // Reads the index from the state object inside the widget rather than a pixel, so that the
        // look (solid, pattern, icon) and the size cannot influence the comparison.
        return find(QString::fromLatin1(name))->findChild<DefaultAvatarState *>()->paletteIndex();
    };
    EXPECT_EQ(colourOf("emoji"), AvatarUtils::paletteIndex("7"));
    EXPECT_EQ(colourOf("lower"), colourOf("emoji"));

    // The registration avatar: its letter follows the typed nickname, its colour stays the empty key's.
    QQuickItem *typing = find("typing");
    const int before = colourOf("typing");
    EXPECT_EQ(before, AvatarUtils::paletteIndex(QString()));
    typing->setProperty("name", "zoya");
    EXPECT_EQ(initialOf(typing), "Z");
    EXPECT_EQ(colourOf("typing"), before);

    // The current-user forms (no id and no name; the icon look without an id) follow the record.
    EXPECT_EQ(initialOf(find("me")), "U");
    CurrentUserRecord::instance().setRecord("u-9001", "小明", "");
    EXPECT_EQ(initialOf(find("me")), "小");
    EXPECT_EQ(colourOf("me"), AvatarUtils::paletteIndex("u-9001"));
    EXPECT_EQ(colourOf("icon"), AvatarUtils::paletteIndex("u-9001"));
    // The counterpart to the lines above: an avatar with an id of its own keeps its colour while
    // the record changes around it. "icon" has a name but no id, and so takes the record's id for
    // its colour.
    EXPECT_EQ(colourOf("emoji"), AvatarUtils::paletteIndex("7"));
}

// Covers the ways an avatar gets its picture: a full address, one relative to the API base, one
// that fails, none at all, and one taken from the signed-in user's record. In each case the
// placeholder and the picture must not be shown for the same outcome.
TEST_F(ComponentKitTest, UserAvatarShowsThePictureOrItsPlaceholder)
{
    // The server's port is known only at run time, so the address is filled in for each %1 before
    // loading. "relative" reaches the same server only because SetUp() made it the API base.
    QQuickItem *page = load(QStringLiteral(R"qml(
Item {
    UserAvatar { objectName: "full"; width: 32; height: 32; imageUrl: "%1/ok.png"; name: "Anna"; userId: "3" }
    UserAvatar { objectName: "relative"; width: 32; height: 32; imageUrl: "/ok.png"; name: "Boris" }
    UserAvatar { objectName: "broken"; width: 32; height: 32; imageUrl: "%1/gone.png"; name: "Clara"; userId: "3" }
    UserAvatar { objectName: "empty"; width: 32; height: 32; imageUrl: ""; name: "dima" }
    UserAvatar { objectName: "me"; width: 40; height: 40; useCurrentUser: true }
})qml").arg(server.base()).toUtf8());
    ASSERT_TRUE(page);
    // No address: the placeholder at once, no loading ring.
    EXPECT_TRUE(zt::isShown(within(find("empty"), "avatarPlaceholder")));
    EXPECT_FALSE(zt::isShown(within(find("empty"), "avatarLoading")));
    EXPECT_EQ(initialOf(find("empty")), "D");
    EXPECT_TRUE(zt::isShown(within(find("full"), "avatarLoading")));

    auto shown = [&](const char *name) { return zt::isShown(within(find(QString::fromLatin1(name)), "avatarPicture")); };
    // Three independent requests have to finish, so they are awaited together: two pictures
    // arriving and one 404 turning into the placeholder. Rendering in each round lets the scene
    // take up what has arrived.
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        return shown("full") && shown("relative") && zt::isShown(within(find("broken"), "avatarPlaceholder"));
    }));
    EXPECT_FALSE(zt::isShown(within(find("full"), "avatarPlaceholder")));
    EXPECT_EQ(initialOf(find("broken")), "C");
    EXPECT_TRUE(server.requests.contains("/ok.png"));

    // Following the signed-in user: the placeholder until the record gains a picture address.
    QQuickItem *me = find("me");
    EXPECT_TRUE(zt::isShown(within(me, "avatarPlaceholder")));
    // The nickname alone changes the letter but brings no picture, because the record's picture
    // address is still empty. The next record adds a relative address, which is resolved and
    // loaded without touching the avatar itself.
    CurrentUserRecord::instance().setRecord("42", "Олег", "");
    EXPECT_EQ(initialOf(me), "О");
    CurrentUserRecord::instance().setRecord("42", "Олег", "/ok.png");
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        return zt::isShown(within(me, "avatarPicture"));
    }));
}

// Checks which name and id the avatar hands to its placeholder. The order of preference is the
// avatar's own value, then the record's, then for the id alone the installation id; with
// useCurrentUser off nothing is taken from the record.
TEST_F(ComponentKitTest, UserAvatarPlaceholderForTheSignedInUser)
{
    struct Case
    {
        const char *name;
        // QVariant, so that "not set" (an invalid value) can be told from an empty text. The
        // expected values use the same distinction: in the last case both stay invalid, and it is
        // that which lets the placeholder choose its own current-user form.
        QVariant name_, userId;
        bool useCurrentUser;
        QString userIdOnRecord;
        QVariant placeholderName, placeholderUserId;
    };
    const QList<Case> cases{
        {"own name and id win", "Ann", "5", true, "42", "Ann", "5"},
        {"record's nickname and id", {}, {}, true, "42", "小明", "42"},
        {"record without id: the installation id", {}, {}, true, "", "小明", "install-1"},
        {"not following: the placeholder's own current-user form", {}, {}, false, "42", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CurrentUserRecord::instance().setRecord(c.userIdOnRecord, "小明", "");
        // Set in every case, also in those where the record has an id. So the second case shows
        // that "42" wins over "install-1", and the third that the installation id steps in once
        // the record's id is empty.
        CurrentUserRecord::instance().setUuid("install-1");
        UserAvatarState state;
        state.setName(c.name_);
        state.setUserId(c.userId);
        state.setUseCurrentUser(c.useCurrentUser);
        EXPECT_EQ(state.placeholderName(), c.placeholderName);
        EXPECT_EQ(state.placeholderUserId(), c.placeholderUserId);
        EXPECT_FALSE(state.showsImage());
    }
}

// Each avatar property tells its own change, and only when its value changed: also when the
// signed-in user's record changes under an avatar that follows it, and never under one that
// does not.
TEST_F(ComponentKitTest, AvatarPropertiesTellTheirOwnChanges)
{
    // The record and the setters come before the spies are made, so that their signals are not
    // counted and every counter starts at 0. The three objects differ in what they follow:
    // "placeholder" has nothing of its own, "avatar" follows by its flag, and "named" has both
    // values and must never react to the record.
    CurrentUserRecord::instance().setRecord("42", "Олег", "");
    DefaultAvatarState placeholder;
    UserAvatarState avatar;
    avatar.setUseCurrentUser(true);
    DefaultAvatarState named;
    named.setName(QStringLiteral("Ann"));
    named.setUserId(QStringLiteral("5"));
    QSignalSpy initial(&placeholder, &DefaultAvatarState::initialChanged);
    QSignalSpy follows(&placeholder, &DefaultAvatarState::followsCurrentUserChanged);
    QSignalSpy namedInitial(&named, &DefaultAvatarState::initialChanged);
    QSignalSpy shows(&avatar, &UserAvatarState::showsImageChanged);
    QSignalSpy source(&avatar, &UserAvatarState::imageSourceChanged);
    QSignalSpy placeholderName(&avatar, &UserAvatarState::placeholderNameChanged);
    // All counters are compared at once, in the order initial, follows, named initial, shows,
    // source, placeholder name. An unwanted signal then fails a step just as a missing one does;
    // the numbers are running totals and are not reset between steps.
    const auto counts = [&] {
        return QList<qsizetype>{initial.size(), follows.size(), namedInitial.size(),
                                shows.size(), source.size(), placeholderName.size()};
    };

    CurrentUserRecord::instance().setRecord("42", "Вера", "");
    EXPECT_EQ(counts(), (QList<qsizetype>{1, 0, 0, 0, 0, 1})) << "a new nickname: the initial and the name";
    CurrentUserRecord::instance().setRecord("42", "Вера", "/me.png");
    EXPECT_EQ(counts(), (QList<qsizetype>{1, 0, 0, 1, 1, 1})) << "a picture: only the user avatar's picture";
    ASSERT_TRUE(avatar.showsImage());
    // A failure is a change of two properties: showsImage goes back to false and the source is
    // given up, so both go from 1 to 2. The second call finds no picture in use and must stay
    // silent, or a view that reports an error twice would cause needless updates.
    avatar.imageFailed();
    EXPECT_EQ(counts(), (QList<qsizetype>{1, 0, 0, 2, 2, 1})) << "the failed picture gives way";
    avatar.imageFailed();
    EXPECT_EQ(counts(), (QList<qsizetype>{1, 0, 0, 2, 2, 1})) << "nothing left to fail";
    QSignalSpy name(&placeholder, &DefaultAvatarState::nameChanged);
    // The name equals the record's nickname on purpose: the letter shown stays the same, so
    // initialChanged must not fire, while followsCurrentUser does change because the avatar now
    // has a name of its own.
    placeholder.setName(QStringLiteral("Вера"));
    EXPECT_EQ(name.size(), 1);
    EXPECT_EQ(counts(), (QList<qsizetype>{1, 1, 0, 2, 2, 1})) << "the same initial, no longer following";
    placeholder.setName(QStringLiteral("Вера"));
    EXPECT_EQ(name.size(), 1) << "the same name is no change";
    // The new record keeps the picture address that failed above. The avatar does not take it up
    // again, so shows and source stay at 2 and only the placeholder name changes; the named
    // placeholder is untouched.
    CurrentUserRecord::instance().setRecord("43", "Борис", "/me.png");
    EXPECT_EQ(counts(), (QList<qsizetype>{1, 1, 0, 2, 2, 2})) << "the placeholder no longer follows";
}

// ---- Framed picture -----------------------------------------------------------------------------

TEST_F(ComponentKitTest, ExImageSourceSizeFrameAndLogLine)
{
    // width and height are what is asked for, with an unset QVariant for "not given"; w and h are
    // what the state answers.
    struct Case
    {
        const char *name;
        ExImageType::Kind kind;
        QString file, url;
        QVariant width, height;
        QString source;
        ExImageState::Frame frame;
        double w, h;
    };
    const QString host = server.base();
    // In the first row both a file and an address are given and only the file is used. An unset
    // side becomes 100, so 30 by unset gives 30 x 100, but a given -1 is passed on as -1: it is a
    // value, not a missing one. The host is added only to an address that has none.
    const QList<Case> cases{
        {"file wins over address", ExImageType::BigAvatar, "/p/a.png", "/a.png", {}, {}, "file:///p/a.png", ExImageState::Circle, 100, 100},
        {"relative address gets the host", ExImageType::SmallAvatar, "", "/a.png", 30, {}, host + "/a.png", ExImageState::Circle, 30, 100},
        {"full address unchanged", ExImageType::Thumbnail, "", "https://cdn.test/x.jpg", {}, 50, "https://cdn.test/x.jpg", ExImageState::Rect, 100, 50},
        {"later kinds unclipped", ExImageType::Picture, "", "/x.jpg", -1, -1, host + "/x.jpg", ExImageState::Unclipped, -1, -1},
        {"nothing at all", ExImageType::BigAvatar, "", "", {}, {}, "", ExImageState::Circle, 100, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ExImageState state;
        state.setExType(c.kind);
        state.setFilePath(c.file);
        state.setUrl(c.url);
        state.setRequestedWidth(c.width);
        state.setRequestedHeight(c.height);
        EXPECT_EQ(state.source().toString(), c.source);
        EXPECT_EQ(state.frame(), c.frame);
        EXPECT_EQ(state.zoomEnabled(), c.frame == ExImageState::Unclipped);
        EXPECT_EQ(state.width(), c.w);
        EXPECT_EQ(state.height(), c.h);
        // The placeholder depends on the sources alone: it shows when both are empty, whatever the
        // kind or size. A source that fails to load is another state, covered by the load test
        // below.
        EXPECT_EQ(state.showsPlaceholder(), c.file.isEmpty() && c.url.isEmpty());
    }
    ExImageState state;
    state.setUrl("/a.png");
    state.setRequestedWidth(80);
    // A side never set is written as null, so the state has to remember that it was not given and
    // cannot store the default 100 in its place. The kind was not set either, and the line shows
    // the default one.
    EXPECT_EQ(state.buildLine(), "exType: ExImageType.bigAvatar, filePath: , url: /a.png, width: 80, height: null");
}

// Follows one failing picture from the loading ring through its automatic retries to the failure
// icon, and then through a retry by hand. The server's request count is the evidence, since all
// the tries look the same on screen.
TEST_F(ComponentKitTest, ExImageLoadStatesRetriesAndReload)
{
    QQuickItem *page = load(QStringLiteral(R"qml(
Item {
    Item { width: 100; height: 40
        ExImage { objectName: "img"; anchors.centerIn: parent; exType: ExImageType.Thumbnail; url: "/missing.png"; imageWidth: 100; imageHeight: 40 }
    }
})qml").toUtf8());
    ASSERT_TRUE(page);
    QQuickItem *img = find("img");
    QQuickItem *ring = within(img, "exImageLoading");
    EXPECT_TRUE(zt::isShown(ring));
    // The picture is 100 x 40 and yet the ring is square, 8 by 8; the failure icon below is 70
    // wide.
    EXPECT_EQ(ring->width(), 8);
    EXPECT_EQ(ring->height(), 8);

    // The first try and three more, 100 ms apart.
    QQuickItem *failed = within(img, "exImageFailed");
    ASSERT_TRUE(zt::runUntil([&] {
        // Both clocks are needed in each round: the pauses between tries pass on the fake clock,
        // while the answers of the server arrive through the event loop that runUntil() runs.
        // Without the advance the second try would never start.
        time.advance(std::chrono::milliseconds(10));
        harness->render();
        return zt::isShown(failed);
    }));
    EXPECT_EQ(server.requests.size(), 4);
    EXPECT_EQ(failed->width(), 70);
    EXPECT_FALSE(zt::isShown(ring));

    // A tap on the failure icon tries again.
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centre(failed));
    // The fifth request comes without moving the fake clock, so a retry by hand does not wait for
    // the 100 ms pause.
    EXPECT_TRUE(zt::runUntil([&] { return server.requests.size() == 5; }));
}

// Three pictures, three rules: without any source the signed-in user's placeholder is shown and
// follows the record; with a file and an address the file is shown even when it does not exist;
// and a tap opens the photo browser unless the caller has declared a handler.
TEST_F(ComponentKitTest, ExImageWithoutSourceFollowsTheUserAndTapOpensTheBrowser)
{
    CurrentUserRecord::instance().setRecord("1", "anna", "");
    QQuickItem *page = load(R"qml(
Item {
    property int taps: 0
    ExImage { objectName: "mine" }
    ExImage { objectName: "both"; y: 120; filePath: "/nonexistent/face.png"; url: "/face.png" }
    ExImage { objectName: "own"; y: 240; url: "/face.png"; hasTapHandler: true; onTapped: parent.taps++ }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *mine = find("mine");
    EXPECT_TRUE(zt::isShown(within(mine, "exImagePlaceholder")));
    EXPECT_EQ(initialOf(mine), "A");
    CurrentUserRecord::instance().setRecord("1", "boris", "");
    EXPECT_EQ(initialOf(mine), "B");

    QQuickItem *both = find("both");
    EXPECT_EQ(within(both, "exImagePicture")->property("source").toUrl(), QUrl::fromLocalFile("/nonexistent/face.png"));

    // No action of its own: the photo browser opens on the address, with no local path. (The
    // middle is the failure icon of the missing file, which reloads; the edge is the surface.)
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, both->mapToScene(QPointF(4, 4)).toPoint());
    zf::RouteContext *route = zf::Router::instance().current();
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->name(), PhotoBrowser::routeName);
    const QVariantList items = route->argument("items").toList();
    ASSERT_EQ(items.size(), 1);
    // The address is handed on as it was written, still relative; the photo browser resolves it
    // against the API base itself.
    EXPECT_EQ(PhotoItem::fromVariant(items[0]).url, "/face.png");
    EXPECT_EQ(PhotoItem::fromVariant(items[0]).path, "");

    // With its own action, only the action runs.
    const int depth = zf::Router::instance().depth();
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centre(find("own")));
    EXPECT_EQ(page->property("taps").toInt(), 1);
    // The depth is compared rather than the route name, because the browser opened by the earlier
    // tap is still the current route: a second one on top of it would have the same name.
    EXPECT_EQ(zf::Router::instance().depth(), depth);
}

TEST(ZoomStateTest, PinchOvershootsThenSpringsBackWheelAndPanStayInside)
{
    struct Limits
    {
        const char *name;
        double min, max, overMin, overMax;
    };
    // Both sets of limits used by the components run through the same steps. min and max are where
    // a picture may rest; overMin and overMax are how far the fingers may push it for the duration
    // of a pinch.
    for (const Limits &l : {Limits{"framed picture", 0.9, 3.0, 0.7, 3.5}, Limits{"photo browser", 1.0, 10.0, 0.8, 12.0}}) {
        SCOPED_TRACE(l.name);
        ZoomState zoom;
        zoom.setMinScale(l.min);
        zoom.setMaxScale(l.max);
        zoom.setOvershootMin(l.overMin);
        zoom.setOvershootMax(l.overMax);
        zoom.setViewport(QSizeF(400, 300));
        EXPECT_EQ(zoom.scale(), 1.0);

        zoom.beginPinch();
        // The factors 100 and 0.001 lie far outside any limit, so the result is the clamp itself:
        // with the first set the scale stops at 3.5 while pinching and endPinch() answers 3.0, the
        // scale to spring back to; downwards it is 0.7 and then 0.9.
        zoom.pinch(100);
        EXPECT_DOUBLE_EQ(zoom.scale(), l.overMax);
        EXPECT_DOUBLE_EQ(zoom.endPinch(), l.max);
        zoom.beginPinch();
        zoom.pinch(0.001);
        EXPECT_DOUBLE_EQ(zoom.scale(), l.overMin);
        EXPECT_DOUBLE_EQ(zoom.endPinch(), l.min);

        // The wheel turned away from the user zooms in, and never past the limits.
        zoom.reset();
        zoom.wheel(120);
        EXPECT_GT(zoom.scale(), 1.0);
        // 120 is one notch of a usual mouse wheel. Fifty of them are more than enough to reach the
        // maximum, and unlike the pinch the wheel has no overshoot, as nothing marks the end of a
        // turn at which it could spring back.
        for (int i = 0; i < 50; ++i)
            zoom.wheel(120);
        EXPECT_DOUBLE_EQ(zoom.scale(), l.max);

        // Panning: at most half of what sticks out on each side.
        zoom.setScale(2.0);
        zoom.panBy(10000, -10000);
        // At 2x the 400 x 300 picture measures 800 x 600, so 400 and 300 stick out, half of it on
        // each side. The pan of 10000 each way is therefore held at 200 across and 150 up.
        EXPECT_EQ(zoom.offset(), QPointF(200, -150));
        zoom.reset();
        EXPECT_EQ(zoom.scale(), 1.0);
        EXPECT_EQ(zoom.offset(), QPointF(0, 0));
        zoom.panBy(50, 50);
        EXPECT_EQ(zoom.offset(), QPointF(0, 0)) << "an unzoomed picture does not move";
    }
}

// Tests fling() alone, without a mouse. A glide has a fixed length, taken from inertialSpeed, and
// the velocity gives only its direction and decides whether there is a glide at all.
TEST(ZoomStateTest, ReleasedPanGlidesOnByTheInertialSpeed)
{
    struct Case
    {
        const char *name;
        double inertialSpeed;
        QPointF start;
        QPointF velocity;
        QPointF offset;
    };
    // Zoomed 2x in 400x300: the pan may reach 200 either way across and 150 up or down.
    const QList<Case> cases{
        {"right", 100, {0, 0}, {400, 0}, {100, 0}},
        {"diagonal, by direction not speed", 100, {0, 0}, {-3000, 4000}, {-60, 80}},
        {"held at the limit", 100, {0, -100}, {0, -800}, {0, -150}},
        {"too slow to glide", 100, {0, 0}, {30, 30}, {0, 0}},
        {"no inertia (photo browser)", 0, {0, 0}, {400, 0}, {0, 0}},
    };
    // Worked through for the diagonal: the velocity (-3000, 4000) has length 5000 and direction
    // (-0.6, 0.8), which times 100 gives (-60, 80). In the held case the glide would go from -100
    // to -200 and stops at the limit, -150.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ZoomState zoom;
        zoom.setMinScale(0.9);
        zoom.setMaxScale(3.0);
        zoom.setInertialSpeed(c.inertialSpeed);
        zoom.setViewport(QSizeF(400, 300));
        zoom.setScale(2.0);
        // Comes after setScale(), because an unzoomed picture has no room to move and the start
        // offset would be held at 0.
        zoom.panBy(c.start.x(), c.start.y());
        zoom.fling(c.velocity.x(), c.velocity.y());
        EXPECT_EQ(zoom.offset(), c.offset);
        // gliding() has to be false when nothing moved. The view animates the offset while it is
        // true, and the drag that starts next must follow the finger directly, which is why
        // panBy() clears it even for a single pixel.
        EXPECT_EQ(zoom.gliding(), c.offset != c.start) << "the view animates only a glide";
        zoom.panBy(1, 0);
        EXPECT_FALSE(zoom.gliding()) << "a new pan ends the glide";
    }
}

// The same glide as above, this time from real mouse events through the QML handlers, which have
// to measure the release velocity themselves.
TEST_F(ComponentKitTest, AZoomedPictureGlidesOnAfterAFastDrag)
{
    const QString file = yellowPicture();
    ASSERT_FALSE(file.isEmpty());
    QQuickItem *page = load(QStringLiteral(R"qml(
Item {
    ExImage { objectName: "zoomable"; exType: ExImageType.Picture; filePath: "%1"; imageWidth: 300; imageHeight: 300 }
})qml").arg(file).toUtf8());
    ASSERT_TRUE(page);
    auto *zoom = find("zoomable")->findChild<ZoomState *>();
    // At 3x a view 300 wide leaves 300 px of pan on either side. The drag of at most 60 and the
    // glide of 100 stay well inside, so the limit cannot shorten the distance measured at the end.
    zoom->setScale(3.0);
    QWindow *window = &harness->window();
    const QPoint start = centre(find("zoomable"));
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // The 10 ms before each move give the events time stamps to take a speed from. Sent without a
    // delay the drag would have no meaningful velocity.
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(window, start + QPoint(10 * step, 0), 10);
    // Read before the button goes up, since the release starts the glide. The offset is compared
    // with this value and not with 60, because the first part of a drag may be used up in
    // recognising it.
    const QPointF released = zoom->offset();
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(60, 0), 10);
    EXPECT_GT(released.x(), 0);
    // The release's velocity may lean a hair off the horizontal: the glide runs along it.
    EXPECT_NEAR(zoom->offset().x(), released.x() + 100, 0.01) << "a fast release glides the inertial 100 px on";
}

// Sends the same wheel turn to a kind that zooms and to one that does not. Both have a ZoomState,
// so the second one shows that the wheel is ignored, not merely that the object is missing.
TEST_F(ComponentKitTest, ZoomableKindsZoomWithTheWheel)
{
    const QString file = yellowPicture();
    ASSERT_FALSE(file.isEmpty());
    QQuickItem *page = load(QStringLiteral(R"qml(
Item {
    ExImage { objectName: "zoomable"; exType: ExImageType.Picture; filePath: "%1"; imageWidth: 200; imageHeight: 200 }
    ExImage { objectName: "fixed"; x: 210; exType: ExImageType.BigAvatar; filePath: "%1"; imageWidth: 200; imageHeight: 200 }
})qml").arg(file).toUtf8());
    ASSERT_TRUE(page);
    for (const char *name : {"zoomable", "fixed"}) {
        QQuickItem *item = find(QString::fromLatin1(name));
        const QPoint at = centre(item);
        // The event goes to the window and not to the item, so it is delivered by position as a
        // real one would be. 360 stands for three notches.
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, 360), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&harness->window(), &wheel);
    }
    EXPECT_GT(find("zoomable")->findChild<ZoomState *>()->scale(), 1.0);
    EXPECT_EQ(find("fixed")->findChild<ZoomState *>()->scale(), 1.0);
}

// ---- Photo browser ------------------------------------------------------------------------------

TEST(PhotoBrowserStateTest, SourcesIndicatorAndStartIndex)
{
    // This test runs without the fixture and so saves and restores the process-wide base address
    // itself.
    const QString previous = Api::settings().baseUrl;
    Api::settings().baseUrl = "https://api.test";
    PhotoBrowserState state;
    // Each entry is an address followed by a local path. The four cover the choices of sourceAt():
    // the path wins when there is one, a relative address gets the base, a full one is left alone,
    // and an entry with neither gives an empty source rather than the bare base address.
    state.setItems({{"/img/a.png", "/local/a.png"}, {"/img/b.png", ""}, {"https://cdn.test/c.png", ""}, {"", ""}}, 0);
    EXPECT_EQ(state.sourceAt(0), QUrl::fromLocalFile("/local/a.png").toString());
    EXPECT_EQ(state.sourceAt(1), "https://api.test/img/b.png");
    EXPECT_EQ(state.sourceAt(2), "https://cdn.test/c.png");
    EXPECT_EQ(state.sourceAt(3), "");
    EXPECT_EQ(state.indicatorText(), "1 / 4");
    state.setCurrentIndex(9);
    EXPECT_EQ(state.currentIndex(), 0) << "an index past the end is ignored";

    // Zoomed in, the drag pans instead of paging; a page change starts unzoomed.
    state.setZoomedAt(0, true);
    EXPECT_FALSE(state.pagingEnabled());
    state.setZoomedAt(1, false);
    EXPECT_FALSE(state.pagingEnabled()) << "another page's zoom does not unlock this one";
    // Page 0 was never reported as unzoomed; moving to another page is enough to unlock paging.
    // Without that the pager would stay locked after a change of page made by the program.
    state.setCurrentIndex(1);
    EXPECT_TRUE(state.pagingEnabled());

    state.setItems({}, 3);
    // The start index 3 does not fit an empty list and falls back to 0, and the indicator is
    // hidden, since there is no position to show.
    EXPECT_EQ(state.currentIndex(), 0);
    EXPECT_FALSE(state.indicatorVisible());
    Api::settings().baseUrl = previous;
}

// Goes through the browser in one run: what it shows for several, one and no pictures, the source
// it loads, the zoom lock on the pager, paging by call and by swipe, and closing. The later parts
// build on the state the earlier ones leave, so their order matters.
TEST_F(ComponentKitTest, PhotoBrowserPagesIndicatesAndCloses)
{
    QList<PhotoItem> five;
    for (int i = 0; i < 5; ++i) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 60, 200, 200));
        const QString path = folders.root() + QStringLiteral("/p%1.png").arg(i);
        ASSERT_TRUE(image.save(path));
        // The address would answer 404 on the test server, so a picture that becomes ready below
        // can only have come from the local file.
        five << PhotoItem{QStringLiteral("/ignored%1.png").arg(i), path};
    }
    zf::NavigationHost *host = harness->loadNavigationHost();
    ASSERT_TRUE(host);

    struct Case
    {
        const char *name;
        QList<PhotoItem> items;
        bool indicator;
    };
    const QList<Case> cases{
        {"five pictures", five, true},
        {"one picture", {five[0]}, false},
        {"no picture", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty route stack; otherwise the browsers would pile up and
        // the current item could be that of an earlier case.
        zf::Router::instance().reset();
        PhotoBrowser::open(c.items);
        settle();
        QQuickItem *page = host->currentItem();
        ASSERT_TRUE(page);
        EXPECT_EQ(zt::isShown(within(page, "photoIndicator")), c.indicator);
        EXPECT_TRUE(zt::isShown(within(page, "photoBack")));
        if (c.indicator) {
            EXPECT_EQ(within(page, "photoIndicator")->property("text").toString(), "1 / 5");
        }
    }

    // Opened twice in a row with no turn of the event loop between: the page on screen has to be
    // that of the second call, with its five pictures.
    zf::Router::instance().reset();
    PhotoBrowser::open({});
    PhotoBrowser::open(five);
    settle();
    QQuickItem *page = host->currentItem();
    QQuickItem *pager = within(page, "photoPager");
    ASSERT_TRUE(pager);
    // The local file wins over the address.
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        QQuickItem *image = within(page, "photoImage");
        // 1 is Image.Ready in QML. The source alone would not prove anything, as it is set before
        // the file has been read.
        return image && image->property("status").toInt() == 1;
    }));
    EXPECT_EQ(within(page, "photoImage")->property("source").toUrl(), QUrl::fromLocalFile(five[0].path));

    // Zoom the first picture, page away twice and come back: it starts unzoomed.
    auto *firstZoom = within(page, "photoZoom")->findChild<ZoomState *>();
    firstZoom->setScale(4.0);
    EXPECT_FALSE(pager->property("interactive").toBool());
    // A pan released with speed glides 100 px on.
    const QPointF released = firstZoom->offset();
    firstZoom->fling(-1000, 0);
    EXPECT_EQ(firstZoom->offset(), released - QPointF(100, 0));
    // Called on the pager directly, because a zoomed picture has made it non-interactive. That
    // blocks only the user's drags; a change of index by the program still goes through.
    QMetaObject::invokeMethod(pager, "incrementCurrentIndex");
    QMetaObject::invokeMethod(pager, "incrementCurrentIndex");
    settle();
    EXPECT_EQ(within(page, "photoIndicator")->property("text").toString(), "3 / 5");
    EXPECT_TRUE(pager->property("interactive").toBool());
    pager->setProperty("currentIndex", 0);
    settle();
    EXPECT_EQ(within(page, "photoIndicator")->property("text").toString(), "1 / 5");
    // The zoom state is looked up again through the pager's current item. The list view may have
    // destroyed the first page's item while it was out of sight, so the earlier pointer must not
    // be used after paging.
    auto *zoomNow = pager->property("currentItem").value<QQuickItem *>()->findChild<ZoomState *>();
    EXPECT_EQ(zoomNow->scale(), 1.0);

    // A swipe by mouse half across moves one picture on, and one back.
    QQuickWindow *window = &harness->window();
    // A drag to the left (-1) brings the next picture and one to the right the previous. The
    // second swipe starts from where the first ended, so the order of the pairs is part of the
    // test.
    for (const auto &[direction, text] : {std::pair{-1, "2 / 5"}, std::pair{1, "1 / 5"}}) {
        const QString expected = QString::fromLatin1(text);
        SCOPED_TRACE(text);
        const QPoint from = centre(pager);
        const int across = direction * int(pager->width()) / 2;
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window, from + QPoint(across * step / 10, 0), 16);
            harness->render();
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(across, 0), 16);
        // Waits for the pager to stand still as well as for the text: the indicator can change
        // while the page is still sliding, and a press during the slide would grab the moving view
        // instead of starting a new swipe.
        EXPECT_TRUE(zt::runUntil([&] {
            harness->render();
            return within(page, "photoIndicator")->property("text").toString() == expected
                && !pager->property("moving").toBool();
        }));
    }

    // Back closes the viewer.
    const int depth = zf::Router::instance().depth();
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centre(within(page, "photoBack")));
    // Exactly one less: Back takes away this viewer and leaves the rest of the stack as it was.
    EXPECT_EQ(zf::Router::instance().depth(), depth - 1);
}

// Zoomed in, a drag pans the picture; what goes on past the picture's edge moves the pages, which
// turn to the neighbour after a quarter of the page and spring back otherwise.
TEST_F(ComponentKitTest, PhotoBrowserZoomedDragPastTheEdgeMovesThePages)
{
    QList<PhotoItem> five;
    for (int i = 0; i < 5; ++i) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 60, 200, 200));
        const QString path = folders.root() + QStringLiteral("/z%1.png").arg(i);
        ASSERT_TRUE(image.save(path));
        five << PhotoItem{QString(), path};
    }
    zf::NavigationHost *host = harness->loadNavigationHost();
    ASSERT_TRUE(host);
    QQuickWindow *window = &harness->window();

    struct Case
    {
        const char *name;
        int start;       // the picture on screen
        double panned;   // where the zoomed picture is panned first: -1 left limit, 1 right limit, 0 centred
        double drag;     // the mouse drag, in shares of the page width (negative: to the left)
        const char *indicator;
        bool stillZoomed;
    };
    // With the picture at 2x there is half a page of pan on each side of the centre. From the
    // centre a drag of 0.4 fits into it, so only the picture moves. From a limit the whole drag
    // goes to the pages: 0.4 is over the quarter and turns the page, 0.1 is under it, and the last
    // picture has no neighbour to turn to.
    const QList<Case> cases{
        {"on past the edge by 0.4: the next picture", 2, -1, -0.4, "4 / 5", false},
        {"back past the other edge by 0.4: the picture before", 2, 1, 0.4, "2 / 5", false},
        {"past the edge by 0.1 only: springs back", 2, -1, -0.1, "3 / 5", true},
        {"past the last picture's edge: springs back", 4, -1, -0.4, "5 / 5", true},
        {"centred, within the pan: only pans", 2, 0, -0.4, "3 / 5", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zf::Router::instance().reset();
        PhotoBrowser::open(five);
        settle();
        QQuickItem *page = host->currentItem();
        QQuickItem *pager = within(page, "photoPager");
        ASSERT_TRUE(pager);
        pager->setProperty("currentIndex", c.start);
        QQuickItem *current = pager->property("currentItem").value<QQuickItem *>();
        ASSERT_TRUE(current);
        // Setting the index may start a slide, so the test waits until the pager's content
        // position matches the item's own x. Only then is restX a true resting position to compare
        // the drag with.
        ASSERT_TRUE(zt::runUntil([&] {
            harness->render();
            return std::abs(pager->property("contentX").toDouble() - current->x()) < 0.5;
        }));
        const double restX = pager->property("contentX").toDouble();
        auto *zoom = current->findChild<ZoomState *>();
        zoom->setScale(2.0);
        // 10000 is far more than the room there is, so the pan ends exactly at the limit on the
        // side that the sign gives; 0 leaves the picture centred.
        zoom->panBy(c.panned * 10000, 0);
        settle();
        const QPointF panned = zoom->offset();

        const int width = int(pager->width());
        const QPoint from = centre(pager);
        // For a page 400 wide and a drag of -0.4 this is 160 px to the left of the centre, reached
        // in ten moves of 16.
        const QPoint to = from + QPoint(int(c.drag * width), 0);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window, from + (to - from) * step / 10, 16);
            harness->render();
        }
        if (c.panned != 0) {
            // Checked while the button is still down: the pages must already follow the pointer,
            // not jump after the release.
            EXPECT_NE(pager->property("contentX").toDouble(), restX) << "the pages follow the drag past the edge";
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, to, 16);
        EXPECT_TRUE(zt::runUntil([&] {
            harness->render();
            return within(page, "photoIndicator")->property("text").toString() == QLatin1String(c.indicator)
                && !pager->property("moving").toBool();
        }));
        QQuickItem *shown = pager->property("currentItem").value<QQuickItem *>();
        EXPECT_TRUE(zt::runUntil([&] {
            harness->render();
            return std::abs(pager->property("contentX").toDouble() - shown->x()) < 0.5;
        })) << "the pages come to rest on the picture shown";
        // A picture that was turned to starts unzoomed, so the pager takes drags again; after
        // springing back the old picture is still at 2x and keeps the pager locked. The two checks
        // are always opposite.
        EXPECT_EQ(shown->findChild<ZoomState *>()->zoomed(), c.stillZoomed);
        EXPECT_EQ(pager->property("interactive").toBool(), !c.stillZoomed);
        if (c.panned == 0) {
            // Only half of the drag is demanded, since its beginning may go into recognising it:
            // for 160 px to the left the offset has to end more than 80 px below its start.
            EXPECT_LT(zoom->offset().x(), panned.x() + 0.5 * c.drag * width) << "the drag panned the picture";
        }
    }
}

// Two ways to have no picture. An entry with neither address nor path shows the icon without
// waiting for an answer, while one with a failing address shows it only after the server has said
// 404, hence the polling for the second page alone.
TEST_F(ComponentKitTest, PhotoBrowserShowsTheBrokenIconForNoOrFailingPictures)
{
    zf::NavigationHost *host = harness->loadNavigationHost();
    PhotoBrowser::open({PhotoItem{"", ""}, PhotoItem{"/gone.png", ""}});
    settle();
    QQuickItem *page = host->currentItem();
    QQuickItem *pager = within(page, "photoPager");
    EXPECT_TRUE(zt::isShown(within(pager->property("currentItem").value<QQuickItem *>(), "photoBroken")));
    QMetaObject::invokeMethod(pager, "incrementCurrentIndex");
    settle();
    // Taken from the pager after the page change, and searched on its own: a search from the whole
    // page could find the icon of the first picture, which is shown already.
    QQuickItem *second = pager->property("currentItem").value<QQuickItem *>();
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        return zt::isShown(within(second, "photoBroken"));
    }));
    EXPECT_TRUE(server.requests.contains("/gone.png"));
}

// ---- Audio play button --------------------------------------------------------------------------

TEST(AudioPlayButtonStateTest, TheActionRunsOnceAfterForwardAndBack)
{
    zt::FakeTime time;
    // With the container empty the state finds no services; a tap has to work without them.
    zf::Container::instance().reset();
    AudioPlayButtonState state;
    QSignalSpy actions(&state, &AudioPlayButtonState::actionDue);

    state.tap();
    EXPECT_EQ(state.phase(), AudioPlayButtonState::Forward);
    state.reverseFinished();
    EXPECT_EQ(actions.count(), 0) << "no action before the animation went forward";
    state.forwardFinished();
    EXPECT_EQ(state.phase(), AudioPlayButtonState::Reverse);
    // A second tap while coming back restarts the press; the first tap's action is dropped.
    state.tap();
    EXPECT_EQ(state.phase(), AudioPlayButtonState::Forward);
    // After the second tap the state is in Forward again, so a late end of the old return leg must
    // not count. Two taps therefore give one action in all, the one after the second full run.
    state.reverseFinished();
    EXPECT_EQ(actions.count(), 0);
    state.forwardFinished();
    state.reverseFinished();
    EXPECT_EQ(actions.count(), 1);
    EXPECT_EQ(state.phase(), AudioPlayButtonState::Idle);

    // The curves end where they should and a restarted leg only takes the time left.
    EXPECT_DOUBLE_EQ(state.scaleAt(1), 1.03);
    EXPECT_DOUBLE_EQ(state.opacityAt(1), 0.85);
    EXPECT_DOUBLE_EQ(state.scaleAt(0), 1.0);
    // The duration follows from the progress already made: starting at 0.5 half of the way is left
    // and takes 110 ms, and the full way back from 1.0 takes 220 ms.
    EXPECT_EQ(state.forwardDuration(0.5), 110);
    EXPECT_EQ(state.reverseDuration(1.0), 220);
}

// A tap is for what the button stood for when it was tapped: a change of the subject while the
// press runs drops the action; a change between presses, or none, leaves it; a new tap after a
// dropped one acts again.
TEST(AudioPlayButtonStateTest, ASubjectChangedDuringThePressDropsItsAction)
{
    zt::FakeTime time;
    zf::Container::instance().reset();
    struct Case
    {
        const char *what;
        std::function<void(AudioPlayButtonState &)> duringThePress;
        int actions;
    };
    // The last row shows that a change is noticed when it happens. Comparing the subject at the
    // end with the one at the tap would find them equal and wrongly let the action through.
    // Setting the same value again is no change and drops nothing.
    const Case cases[] = {
        {"the subject stays", [](AudioPlayButtonState &) {}, 1},
        {"set again to the same", [](AudioPlayButtonState &s) { s.setSubject(QStringLiteral("0_2|книга")); }, 1},
        {"changed going forward", [](AudioPlayButtonState &s) { s.setSubject(QStringLiteral("0_3|вода")); }, 0},
        {"changed and back again",
         [](AudioPlayButtonState &s) {
             s.setSubject(QStringLiteral("0_3|вода"));
             s.setSubject(QStringLiteral("0_2|книга"));
         },
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AudioPlayButtonState state;
        state.setSubject(QStringLiteral("0_2|книга"));
        QSignalSpy actions(&state, &AudioPlayButtonState::actionDue);
        state.tap();
        c.duringThePress(state);
        state.forwardFinished();
        state.reverseFinished();
        EXPECT_EQ(actions.count(), c.actions);
        EXPECT_EQ(state.phase(), AudioPlayButtonState::Idle);
        // The next tap, with no change during it, acts.
        state.setSubject(QStringLiteral("1_2|дом"));
        // The subject was changed just before this tap, between presses, which must not count
        // against it. The total is one more than before in every row, so a dropped action leaves
        // no trace behind.
        state.tap();
        state.forwardFinished();
        state.reverseFinished();
        EXPECT_EQ(actions.count(), c.actions + 1);
    }
}

// Puts the whole button together: the haptic tick at the tap, the animation, and the action after
// it. The page records the highest progress seen, because a poll from outside could easily miss
// the moment at which the press was all the way down.
TEST_F(ComponentKitTest, AudioButtonTicksAnimatesAndThenPlays)
{
    // The page keeps how far the press animation went and where the button stood when it played.
    QQuickItem *page = load(R"qml(
Item {
    id: page
    property int plays: 0
    property real peak: 0
    property real peakAtPlay: -1
    property real progressAtPlay: -1
    function played(button) { page.peakAtPlay = page.peak; page.progressAtPlay = button.progress; page.plays++ }
    AudioPlayButton {
        id: plain; objectName: "plain"; size: 48
        onProgressChanged: page.peak = Math.max(page.peak, plain.progress)
        onPressed: page.played(plain)
    }
    AudioPlayButton {
        id: labelled; objectName: "labelled"; y: 100; size: 40; label: "例句"
        onProgressChanged: page.peak = Math.max(page.peak, labelled.progress)
        onPressed: page.played(labelled)
    }
    AudioPlayButton {
        id: silent; objectName: "silent"; y: 200; size: 40
        onProgressChanged: page.peak = Math.max(page.peak, silent.progress)
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *plain = find("plain");
    EXPECT_EQ(plain->width(), 48);
    EXPECT_EQ(plain->height(), 48);
    QQuickItem *labelled = find("labelled");
    QQuickItem *label = within(labelled, "audioButtonLabel");
    EXPECT_EQ(label->y(), 46);
    // The circle is 40 high and the label begins at 46, so the button is as high as both with the
    // gap of 6. Without a label it is exactly the circle, as the first button shows.
    EXPECT_EQ(labelled->height(), 46 + label->height());

    struct Case
    {
        const char *name;
        bool hapticsOn;
        QQuickItem *button;
        // A function rather than a point, so that the position is worked out when the click is
        // sent and not when the table is built.
        std::function<QPoint()> where;
        int plays;
        QString haptic;
    };
    QQuickItem *silent = find("silent");
    const QList<Case> cases{
        {"tap on the circle", true, plain, [&] { return centre(plain); }, 1, "light"},
        {"tap on the label", true, labelled, [&] { return centre(label); }, 1, "light"},
        {"haptics off: still plays", false, plain, [&] { return centre(plain); }, 1, ""},
        {"no action: tick and animation only", true, silent, [&] { return centre(silent); }, 0, "light"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The service offers only a toggle, so the present state is compared first; toggling
        // blindly would depend on what the case before left behind.
        if (haptics->enabled() != c.hapticsOn)
            haptics->toggleHaptic();
        haptic->events.clear();
        // peak has to start from 0 again, or the value 1 of the previous press would satisfy the
        // wait below before this press has moved.
        for (const char *property : {"plays", "peak"})
            page->setProperty(property, 0);
        QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, c.where());
        EXPECT_EQ(page->property("plays").toInt(), 0) << "the action waits for the animation";
        EXPECT_EQ(haptic->events.join(','), c.haptic);
        // Pressed all the way and back at rest; the bound is only there for a button that never comes back.
        ASSERT_TRUE(zt::runUntil([&] {
            // Progress 0 alone is also true before the animation has started, so the peak must
            // have reached 1 as well. For the silent button, which expects no plays, these two are
            // all there is to wait for.
            return page->property("peak").toDouble() == 1 && c.button->property("progress").toDouble() == 0
                && page->property("plays").toInt() == c.plays;
        }, std::chrono::seconds(60)));
        EXPECT_EQ(page->property("plays").toInt(), c.plays);
        // The silent button never calls played(), so the values recorded at playing would be those
        // of an earlier case.
        if (c.plays > 0) {
            EXPECT_EQ(page->property("peakAtPlay").toDouble(), 1) << "played before the press went all the way";
            EXPECT_EQ(page->property("progressAtPlay").toDouble(), 0) << "played before the button came back to rest";
        }
    }

    // Without the haptic service the tap goes on.
    zf::Container::instance().remove<HapticFeedbackService>();
    page->setProperty("plays", 0);
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centre(plain));
    EXPECT_TRUE(zt::runUntil([&] { return page->property("plays").toInt() == 1; }, std::chrono::seconds(60)));
}

// ---- Inputs -------------------------------------------------------------------------------------

TEST(EmailAutocompleteTest, SuggestionsFollowTheTypedText)
{
    const QStringList &domains = EmailAutocompleteState::defaultDomains();
    ASSERT_EQ(domains.size(), 31);
    // removeDuplicates() answers how many entries it took out, so 0 means that the list has none
    // twice. It works on a copy, because the list itself is a const reference.
    EXPECT_EQ(QStringList(domains).removeDuplicates(), 0);
    struct Case
    {
        const char *text;
        bool focused;
        QStringList expected; // empty with `all`: every domain
        bool all;
        QString allPrefix;
    };
    const QList<Case> cases{
        {"ivan", true, {}, true, "ivan@"},
        {"ivan@YA", true, {"ivan@yahoo.com", "ivan@yandex.ru", "ivan@yandex.com", "ivan@yandex.by", "ivan@yandex.kz", "ivan@yandex.ua"}, false, ""},
        {"ivan@16", true, {"ivan@163.com"}, false, ""},
        {"ivan@zzz", true, {}, true, "ivan@"},
        {"a@b@q", true, {"a@qq.com"}, false, ""},
        {"ivan@", true, {}, true, "ivan@"},
        {"   ", true, {}, false, ""},
        {"ivan", false, {}, false, ""},
        // A complete address that no domain lengthens: nothing to propose.
        {"ivan@163.com", true, {}, false, ""},
        {"Ivan@YANDEX.COM", true, {}, false, ""},
        {"ivan@example.org", true, {}, false, ""},
        {"ivan@163.co", true, {"ivan@163.com"}, false, ""},
        {"ivan@sina.c", true, {"ivan@sina.com", "ivan@sina.cn"}, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList got = EmailAutocompleteState::suggestionsFor(c.text, c.focused, domains);
        if (c.all) {
            QStringList every;
            // The expected list is built from the domains themselves, so it also fixes their order
            // and does not have to be written out.
            for (const QString &d : domains)
                every << c.allPrefix + d;
            EXPECT_EQ(got, every);
        } else {
            EXPECT_EQ(got, c.expected);
        }
    }

    // A caller's list may write a domain in capitals: it is matched in lower case and proposed as
    // the list writes it.
    const QStringList mixed{"Gmail.com", "QQ.com", "qq.cn"};
    const QList<std::pair<const char *, QStringList>> mixedCases{
        {"ivan@gm", {"ivan@Gmail.com"}},
        {"ivan@QQ", {"ivan@QQ.com", "ivan@qq.cn"}},
        {"ivan@gmail.co", {"ivan@Gmail.com"}},
    };
    for (const auto &[text, expected] : mixedCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EmailAutocompleteState::suggestionsFor(text, true, mixed), expected);
    }
}

// Runs the field through real typing, picking a proposal and losing the focus. The popup is
// fetched with findChild(), through the object tree, because a popup is no visual child of the
// field.
TEST_F(ComponentKitTest, EmailFieldProposesAndPicks)
{
    QQuickItem *page = load(R"qml(
Item {
    EmailAutocompleteField { objectName: "email"; width: 300; hintText: "请输入邮箱" }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *field = find("emailField");
    QObject *popup = page->findChild<QObject *>("emailSuggestions");
    ASSERT_TRUE(popup);
    field->forceActiveFocus();
    for (const char c : QByteArray("olga@gm"))
        QTest::keyClick(&harness->window(), c);
    harness->render();
    EXPECT_TRUE(popup->property("visible").toBool());
    auto *state = page->findChild<EmailAutocompleteState *>();
    EXPECT_EQ(state->suggestions(), QStringList{"olga@gmail.com"});

    // Picking puts the address in with the cursor at its end and closes the list.
    QQuickItem *list = qvariant_cast<QQuickItem *>(popup->property("contentItem"));
    QQuickItem *row = nullptr;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        // The text inside a row may carry the same string as the row, so the type is checked too;
        // the click has to go to the delegate itself.
        if (!row && item->property("text").toString() == "olga@gmail.com" && item->inherits("QQuickItemDelegate"))
            row = item;
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(list);
    ASSERT_TRUE(row);
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centre(row));
    harness->render();
    EXPECT_EQ(field->property("text").toString(), "olga@gmail.com");
    EXPECT_EQ(field->property("cursorPosition").toInt(), 14);
    EXPECT_FALSE(popup->property("visible").toBool());
    EXPECT_FALSE(field->hasActiveFocus());

    // Losing the focus closes the list 200 ms later, unless the focus came back.
    field->forceActiveFocus();
    // Taking off the last letter makes the address incomplete again, so there is something to
    // propose and the list opens, ready for the check of its closing.
    QTest::keyClick(&harness->window(), Qt::Key_Backspace);
    harness->render();
    EXPECT_TRUE(popup->property("visible").toBool());
    page->forceActiveFocus();
    // 150 ms is inside the delay of 200 and 150 + 60 = 210 is past it. The delay leaves a click on
    // a row, which takes the focus from the field, time to arrive before the list goes.
    time.advance(std::chrono::milliseconds(150));
    EXPECT_TRUE(popup->property("visible").toBool());
    time.advance(std::chrono::milliseconds(60));
    EXPECT_FALSE(popup->property("visible").toBool());
}

// In either theme the learner reads the proposed addresses on the list's own colour.
TEST_F(ComponentKitTest, EmailFieldProposalsReadInBothThemes)
{
    QQuickItem *page = load(R"qml(
Item {
    EmailAutocompleteField { objectName: "email"; width: 300; hintText: "请输入邮箱" }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *field = find("emailField");
    QObject *popup = page->findChild<QObject *>("emailSuggestions");
    ASSERT_TRUE(popup);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        field->forceActiveFocus();
        // Cleared so that the second pass types into an empty field; otherwise the text would be
        // "olga@olga@". The bare "olga@" is chosen because it proposes every domain and so fills
        // the list.
        field->setProperty("text", QString());
        for (const char c : QByteArray("olga@"))
            QTest::keyClick(&harness->window(), c);
        harness->render();
        ASSERT_TRUE(popup->property("visible").toBool());
        // The rows in sight: those the list shows inside its clip.
        QQuickItem *list = nullptr;
        QList<QQuickItem *> rows;
        const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        // A row is taken only once the list has been found, which works because the walk visits a
        // parent before its children. Rows cut by the list's edge are left out, as their text
        // would be partly hidden and could be reported as unreadable.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == "emailSuggestionList")
                list = item;
            if (list && item->inherits("QQuickItemDelegate") && sceneRect(list).contains(sceneRect(item)))
                rows << item;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(qvariant_cast<QQuickItem *>(popup->property("contentItem")));
        ASSERT_FALSE(rows.isEmpty());
        for (QQuickItem *row : rows) {
            // The answer is a description of what is wrong and is empty when the row reads well,
            // so it doubles as the failure message.
            const QString fault = zt::readingFault(row, dark);
            EXPECT_TRUE(fault.isEmpty()) << row->property("text").toString().toStdString() << ": " << fault.toStdString();
        }
    }
}

// The focus coming back shows the proposals last computed: those of the text typed before the
// focus left, and none for a text the caller put in while the field had no focus.
TEST_F(ComponentKitTest, EmailFieldRefocusedShowsTheProposalsLastComputed)
{
    QQuickItem *page = load(R"qml(
Item {
    property string given: ""
    Column {
        EmailAutocompleteField { objectName: "email"; width: 300; text: parent.parent.given }
        TextField { objectName: "other"; width: 300 }
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *field = find("emailField");
    QQuickItem *other = find("other");
    QObject *popup = page->findChild<QObject *>("emailSuggestions");
    ASSERT_TRUE(popup);
    QQuickItem *list = nullptr;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!list && item->objectName() == "emailSuggestionList")
            list = item;
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(qvariant_cast<QQuickItem *>(popup->property("contentItem")));
    ASSERT_TRUE(list);
    // The focus goes to the second field, and 250 ms take the fake clock past the 200 ms closing
    // delay. The check inside makes sure that each refocus below starts with a closed list.
    const auto leave = [&] {
        other->forceActiveFocus();
        time.advance(std::chrono::milliseconds(250));
        harness->render();
        EXPECT_FALSE(popup->property("visible").toBool());
    };

    field->forceActiveFocus();
    for (const char c : QByteArray("olga@ya"))
        QTest::keyClick(&harness->window(), c);
    harness->render();
    ASSERT_TRUE(popup->property("visible").toBool());
    // "ya" begins six of the default domains: the yahoo one and the five yandex ones.
    EXPECT_EQ(list->property("count").toInt(), 6);

    leave();
    field->forceActiveFocus();
    harness->render();
    EXPECT_TRUE(popup->property("visible").toBool());
    EXPECT_EQ(list->property("count").toInt(), 6);

    leave();
    page->setProperty("given", "ivan");
    ASSERT_EQ(field->property("text").toString(), "ivan");
    field->forceActiveFocus();
    harness->render();
    // A focused "ivan" would normally get proposals, as the table of the rule shows. Here the text
    // arrived while the field had no focus, which computed an empty list, and taking the focus
    // does not compute a new one.
    EXPECT_FALSE(popup->property("visible").toBool());
    // Typing on proposes again.
    QTest::keyClick(&harness->window(), 'a');
    harness->render();
    EXPECT_TRUE(popup->property("visible").toBool());
    // There is no @ in the text, so all 31 domains fit, yet the list holds eight: the field cuts
    // long proposals short, which suggestionsFor() itself does not do.
    EXPECT_EQ(list->property("count").toInt(), 8);
}

// Checks when the handwriting text is drawn at all, then its font and colour. One Cyrillic letter
// is enough for the whole text to be drawn, Latin part included; with none the component takes up
// no width.
TEST_F(ComponentKitTest, HandwritingDrawsOnlyCyrillicTextInThePickedFont)
{
    // Stored and awaited before the page is loaded, so that the widgets find the chosen font when
    // they are made.
    zt::await(sp->setString(HandwritingState::fontKey, "Roboto"));
    QQuickItem *page = load(R"qml(
Item {
    SimpleHandwritingWidget { objectName: "latin"; text: "hello" }
    SimpleHandwritingWidget { objectName: "mixed"; text: "Hi, Мир"; fontSize: 22 }
    SimpleHandwritingWidget { objectName: "yo"; text: "ё" }
    SimpleHandwritingWidget { objectName: "tinted"; text: "да"; color: "#ff0000" }
})qml");
    ASSERT_TRUE(page);
    EXPECT_EQ(find("latin")->implicitWidth(), 0);
    EXPECT_FALSE(zt::isShown(within(find("latin"), "handwritingText")));
    QQuickItem *mixed = within(find("mixed"), "handwritingText");
    EXPECT_TRUE(zt::isShown(mixed));
    EXPECT_EQ(mixed->property("text").toString(), "Hi, Мир");
    EXPECT_EQ(mixed->property("font").value<QFont>().family(), "Roboto");
    // "ё" has its code point outside the run from "а" to "я", so a test for that range alone would
    // take this text for not Cyrillic.
    EXPECT_TRUE(zt::isShown(within(find("yo"), "handwritingText")));
    EXPECT_EQ(within(find("yo"), "handwritingText")->property("color").value<QColor>(), QColor(0x2D, 0x34, 0x36));
    EXPECT_EQ(within(find("tinted"), "handwritingText")->property("color").value<QColor>(), QColor(Qt::red));
    theme->toggleTheme();
    // The default ink changes with the theme on the widget that is already loaded, without a new
    // page. "tinted" has a colour of its own.
    EXPECT_EQ(within(find("yo"), "handwritingText")->property("color").value<QColor>(), QColor(Qt::white));

    // Without a stored font the default face is asked for.
    zt::await(sp->remove(HandwritingState::fontKey));
    // A new object reads the store afresh, after the key was removed.
    EXPECT_EQ(HandwritingState().fontFamily(), HandwritingState::defaultFontFamily);
}

// Compares a wrap that can be reordered with one that cannot. A drag begins with a long press,
// which gives a tick, and reports the index picked up and the index dropped on; the page gathers
// the reports as texts such as "0>2".
TEST_F(ComponentKitTest, ReorderableWrapReportsDropsOnOtherChipsOnly)
{
    QQuickItem *page = load(R"qml(
Item {
    width: 400
    property var moves: []
    ReorderableWrap {
        objectName: "wrap"
        width: 400
        reorderable: true
        model: ["один", "два", "три"]
        delegate: Rectangle {
            required property var modelData
            required property int index
            implicitWidth: 90; implicitHeight: 32; radius: 8; color: "#ddd"
            Text { anchors.centerIn: parent; text: parent.modelData }
        }
        onReorder: (from, to) => parent.moves = parent.moves.concat([from + ">" + to])
    }
    ReorderableWrap {
        objectName: "fixed"
        y: 100
        width: 400
        model: ["a", "b"]
        delegate: Rectangle {
            required property var modelData
            required property int index
            implicitWidth: 90; implicitHeight: 32
        }
    }
})qml");
    ASSERT_TRUE(page);
    auto drag = [&](QQuickItem *from, QQuickItem *to) {
        QQuickWindow *window = &harness->window();
        const QPoint start = centre(from);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // The pointer rests for 650 ms to count as a long press; moving at once would be an
        // ordinary drag and pick nothing up. The moves then go in five steps so that the wrap sees
        // the chip travel over the others.
        zt::runUntil([] { return false; }, std::chrono::milliseconds(650));
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(window, start + (centre(to) - start) * step / 5);
        zt::processEvents();
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre(to));
        harness->render();
    };
    QQuickItem *wrap = find("wrap");
    haptic->events.clear();
    drag(within(wrap, "wrapCell0"), within(wrap, "wrapCell2"));
    EXPECT_EQ(page->property("moves").toStringList(), QStringList{"0>2"});
    EXPECT_EQ(haptic->events, QStringList{"medium"});

    // Dropped on itself: nothing. The haptic is given even with the user's switch off.
    haptics->toggleHaptic();
    drag(within(wrap, "wrapCell1"), within(wrap, "wrapCell1"));
    EXPECT_EQ(page->property("moves").toStringList(), QStringList{"0>2"});
    // A second tick although no move was reported: it belongs to picking the chip up, before it is
    // known where it will be dropped.
    EXPECT_EQ(haptic->events, (QStringList{"medium", "medium"}));

    // Without a reorder handler a long press picks nothing up.
    QQuickItem *fixed = find("fixed");
    drag(within(fixed, "wrapCell0"), within(fixed, "wrapCell1"));
    // Still two events, so the long press was not taken up at all, rather than being taken up and
    // then ignored at the drop.
    EXPECT_EQ(haptic->events.size(), 2);
}

// ---- Home app bar and the kit page --------------------------------------------------------------

TEST_F(ComponentKitTest, HomeBarShowsTheProductTheLogoFallbackAndTheUser)
{
    CurrentUserRecord::instance().setRecord("8", "Вера", "");
    QQuickItem *page = load(R"qml(
Item {
    property var taps: []
    HomeAppBar {
        objectName: "bar"
        width: parent.width
        onLogoTap: parent.taps = parent.taps.concat(["logo"])
        onAvatarTap: parent.taps = parent.taps.concat(["avatar"])
    }
})qml");
    ASSERT_TRUE(page);
    QQuickItem *bar = find("bar");
    EXPECT_EQ(bar->implicitHeight(), 80);
    EXPECT_TRUE(harness->visibleTexts().contains("Zorkamo"));
    EXPECT_FALSE(zt::isShown(find("leadingBox")));
    EXPECT_FALSE(zt::isShown(find("simpleBar")));
    EXPECT_EQ(find("homeTitle")->property("color").value<QColor>(), QColor(0x1E, 0x29, 0x3B));

    // The bundled logo shows, in a 40 box, with no fallback.
    QQuickItem *logo = find("homeLogoImage");
    QQuickItem *fallback = find("homeLogoFallback");
    EXPECT_EQ(logo->property("source").toUrl(), AppBarFactory().logoSource());
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        return zt::isShown(logo);
    }));
    EXPECT_EQ(logo->width(), 40);
    EXPECT_FALSE(zt::isShown(fallback));

    // A logo asset that is missing: the primary-coloured globe box of the same size.
    logo->setProperty("source", QUrl(QStringLiteral("qrc:/lib/assets/images/no_such_logo.jpg")));
    ASSERT_TRUE(zt::runUntil([&] {
        harness->render();
        return zt::isShown(fallback);
    }));
    EXPECT_FALSE(zt::isShown(logo));
    EXPECT_EQ(fallback->width(), 40);
    // rgb() leaves the alpha out, so only the colour itself is compared.
    EXPECT_EQ(fallback->property("color").value<QColor>().rgb(), DesignTokens::primary().rgb());

    QQuickItem *avatar = find("homeAvatar");
    EXPECT_EQ(avatar->width(), 40);
    EXPECT_EQ(initialOf(avatar), "В");

    // The tap comes while the fallback is on show, so it also proves that the logo area stays
    // tappable without its picture.
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centre(find("homeLogo")));
    QTest::mouseClick(&harness->window(), Qt::LeftButton, {}, centre(avatar));
    EXPECT_EQ(page->property("taps").toStringList(), (QStringList{"logo", "avatar"}));

    theme->toggleTheme();
    EXPECT_EQ(find("homeTitle")->property("color").value<QColor>(), QColor(Qt::white));
}

// Draws many of the components on one page and saves it in both themes. It compares nothing with a
// stored picture; it fails only when the sample or a screenshot cannot be written.
TEST_F(ComponentKitTest, ComponentPageScreenshotsLightAndDark)
{
    CurrentUserRecord::instance().setRecord("1001", "小明", "");
    QImage picture(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            picture.setPixelColor(x, y, QColor::fromHsv((x + y) % 360, 160, 230));
    const QString file = folders.root() + "/sample.png";
    ASSERT_TRUE(picture.save(file));
    harness->resize(QSize(420, 900));
    const QByteArray qml = QStringLiteral(R"qml(
import QtQuick.Controls
Rectangle {
    color: Tokens.pageBackground
    Column {
        width: parent.width
        spacing: 12
        HomeAppBar { width: parent.width }
        Row {
            x: 20
            spacing: 12
            DefaultAvatarWidget { size: 48; name: "Анна"; userId: "1" }
            DefaultAvatarWidget { size: 48; name: "ivan"; userId: "2"; style: DefaultAvatarState.DefaultColor }
            DefaultAvatarWidget { size: 48; name: "😀"; userId: "3"; style: DefaultAvatarState.Pattern }
            DefaultAvatarWidget { size: 48; userId: "4"; style: DefaultAvatarState.Icon; showBorder: true }
            UserAvatar { width: 48; height: 48; imageUrl: "%1/ok.png" }
            UserAvatar { width: 48; height: 48; imageUrl: "%1/gone.png"; name: "Лев"; userId: "9" }
        }
        Row {
            x: 20
            spacing: 16
            ExImage { filePath: "%2"; imageWidth: 100; imageHeight: 100 }
            ExImage { exType: ExImageType.Thumbnail; filePath: "%2"; imageWidth: 140; imageHeight: 100 }
            ExImage { url: "/gone.png"; imageWidth: 100; imageHeight: 100 }
        }
        Row {
            x: 20
            spacing: 20
            AudioPlayButton { size: 56 }
            AudioPlayButton { size: 44; label: "播放例句" }
            AudioPlayButton { size: 32; gradientColors: ["#10B981", "#059669"]; color: "#10B981" }
            SimpleHandwritingWidget { anchors.verticalCenter: parent.verticalCenter; text: "Здравствуйте"; fontSize: 22 }
        }
        SettingsCardWidget {
            x: 20
            width: parent.width - 40
            Row {
                spacing: 12
                SettingsIconContainer { icon: "volumeUp" }
                Text { anchors.verticalCenter: parent.verticalCenter; text: "发音设置 · Произношение"; color: Tokens.text; font.pixelSize: 16; font.family: Tokens.fontFamily }
            }
        }
        EmailAutocompleteField { x: 20; width: parent.width - 40; hintText: "请输入邮箱地址" }
        ReorderableWrap {
            x: 20
            width: parent.width - 40
            reorderable: true
            model: ["книга", "дом", "вода", "время", "человек", "работа", "слово"]
            delegate: Rectangle {
                required property var modelData
                required property int index
                implicitWidth: chipText.implicitWidth + 24
                implicitHeight: 32
                radius: 16
                color: Tokens.alpha(Tokens.primary, 0.12)
                border.color: Tokens.alpha(Tokens.primary, 0.4)
                Text { id: chipText; anchors.centerIn: parent; text: parent.modelData; color: Tokens.text; font.pixelSize: 14; font.family: Tokens.fontFamily }
            }
        }
    }
})qml").arg(server.base(), file).toUtf8();
    load(qml);
    // Lets the failing picture use up its retries.
    zt::runUntil([&] {
        time.advance(std::chrono::milliseconds(20));
        // Two items ask for this path: the avatar once and the framed picture four times, its
        // first try and three more, which makes five. The fake clock has to move for the pauses
        // between those tries. The result is not checked, since the page is drawn either way.
        return server.requests.count("/gone.png") >= 5;
    });
    settle();
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("components-light.png"))));
    // The same loaded page is drawn again, so the second image also shows whether every component
    // takes up a change of theme while it is on screen.
    theme->toggleTheme();
    harness->render();
    EXPECT_TRUE(harness->screenshot(zt::screenshotPath(QStringLiteral("components-dark.png"))));
}

} // namespace
