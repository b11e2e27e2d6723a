#include <gtest/gtest.h>

#include "large_text.h"

#include "mine_fixture.h"

#include "base/api/mine_api.h"
#include "config/app_routes.h"
#include "base/sp_service.h"
#include "global/upload/upload_api.h"
#include "current_user_record.h"
#include "modules/mine/profile/change_email_controller.h"
#include "modules/mine/profile/profile_edit_controller.h"
#include "services/user_statistics/invite_ranking_service.h"
#include "services/user_statistics/leaderboard_service.h"
#include "services/user_statistics/user_profile_service.h"
#include "screen_size.h"
#include "screenshots.h"
#include "stand_in_accounts.h"
#include "text_fit.h"

#include "container.h"
#include "router.h"

#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using namespace std::chrono_literals;

namespace {

// The item named `name` anywhere under `item`, popups included.
QQuickItem *itemIn(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = itemIn(child, name))
            return found;
    return nullptr;
}

const QString kChangeEmail = MineApi::changeEmailPath;
const QString kBind = MineApi::bindInviteCodePath;
const QString kUpdate = MineApi::updateInfoPath;

QByteArray envelope(int code, const char *message = nullptr)
{
    QJsonObject body{{QStringLiteral("success"), code == 2000}, {QStringLiteral("code"), code}, {QStringLiteral("data"), QJsonValue::Null}};
    if (message)
        body.insert(QStringLiteral("message"), QString::fromUtf8(message));
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QJsonObject lastBody(zt::StandInBackend &backend, const QString &path)
{
    const auto request = backend.lastFor(path);
    return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
}

// The update request: "avatar" and "phone" only when not empty, the nickname always (even ""),
// the gender whenever given, 0 included.
TEST(MineApiUpdateInfoTest, BodyLeavesOutEmptyAvatarAndPhone)
{
    const Json all = MineApi::updateInfoBody(QStringLiteral("https://a/b.png"), 5, QStringLiteral("熊"), QStringLiteral("138"));
    EXPECT_EQ(all["avatar"], "https://a/b.png");
    EXPECT_EQ(all["phone"], "138");
    EXPECT_EQ(all["gender"], 5);
    const Json empty = MineApi::updateInfoBody(QString(), 0, QString(), QString());
    EXPECT_FALSE(empty.contains("avatar"));
    EXPECT_FALSE(empty.contains("phone"));
    EXPECT_EQ(empty["nickname"], "");
    EXPECT_EQ(empty["gender"], 0);
    EXPECT_FALSE(MineApi::updateInfoBody(std::nullopt, std::nullopt, QStringLiteral("x"), std::nullopt).contains("gender"));
}

TEST(ProfileEditRulesTest, InviterWindowDatesAndIcons)
{
    const QDateTime now(QDate(2026, 1, 5), QTime(9, 0));
    EXPECT_TRUE(ProfileEditController::canShowBindInviteSource(now.addSecs(-(23 * 3600 + 59 * 60)), now));
    EXPECT_FALSE(ProfileEditController::canShowBindInviteSource(now.addSecs(-24 * 3600), now));
    EXPECT_TRUE(ProfileEditController::canShowBindInviteSource(now.addSecs(3600), now));
    EXPECT_FALSE(ProfileEditController::canShowBindInviteSource(std::nullopt, now));

    EXPECT_EQ(ProfileEditController::formatDate(QDateTime(QDate(2024, 3, 5), QTime(23, 0))), QStringLiteral("2024-03-05"));
    EXPECT_EQ(ProfileEditController::formatDate(QDateTime(QDate(987, 12, 1), QTime(0, 0))), QStringLiteral("987-12-01"));

    for (const auto &[name, icon] : std::vector<std::pair<const char *, const char *>>{
             {"MDI-Gender-Female", "female"}, {" man ", "male"}, {"paw", "pets"}, {"", "person"}, {"unheard-of", "person"}})
        EXPECT_EQ(ProfileEditController::genderIconFromString(QLatin1String(name)), QLatin1String(icon)) << name;

    // The compressed copy is used only below 3 MB and when smaller than the picked file.
    const qint64 mb = ProfileEditController::megabyte;
    EXPECT_TRUE(ProfileEditController::useCompressed(true, 1 * mb, 6 * mb));
    EXPECT_FALSE(ProfileEditController::useCompressed(true, 3 * mb, 4 * mb));
    EXPECT_FALSE(ProfileEditController::useCompressed(true, 2 * mb, 1 * mb));
    EXPECT_FALSE(ProfileEditController::useCompressed(false, 0, 6 * mb));
}

class ProfileEditTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId,
                                                                  .email = QStringLiteral("bear@example.com"),
                                                                  .nickname = QStringLiteral("小熊"),
                                                                  .createdAt = time.clock.now().addSecs(-3600),
                                                                  .inviteCode = QStringLiteral("ZK0007S6"),
                                                                  .gender = 0});
        // What the application hands the shared views from the user record (the placeholder avatar).
        CurrentUserRecord::instance().setRecord(fixtureUserId, QStringLiteral("小熊"), QString());
    }
    void TearDown() override
    {
        CurrentUserRecord::instance().setRecord({}, {}, {});
        MineFixture::TearDown();
    }

    ProfileEditController *startEditor()
    {
        auto *controller = zf::Container::instance().put(std::make_unique<ProfileEditController>());
        controller->onInit();
        settle();
        return controller;
    }
};

// The weekly avatar rule on the fake clock, per user; a change stored ahead of the clock refuses.
TEST_F(ProfileEditTest, AvatarChangesOncePerWeek)
{
    const QString key = ProfileEditController::avatarChangeTimeKey();
    EXPECT_EQ(key, QStringLiteral("avatar_change_time_10086"));
    EXPECT_TRUE(ProfileEditController::canChangeAvatar());
    const QDateTime start = time.clock.now();
    zt::await(sp->setString(key, start.toString(Qt::ISODateWithMs)));
    struct Case
    {
        qint64 seconds;
        bool allowed;
        const char *warning;
    };
    for (const Case &c : {Case{2 * 86400, false, "每周只能修改一次头像，还需等待 5 天"},
                          Case{6 * 86400 + 23 * 3600, false, "每周只能修改一次头像，还需等待 1 天"},
                          Case{7 * 86400, true, nullptr}, Case{-2 * 3600, false, "每周只能修改一次头像，还需等待 7 天"},
                          Case{-3 * 86400, false, "每周只能修改一次头像，还需等待 10 天"}}) {
        time.clock.setNow(start.addSecs(c.seconds));
        toasts.clear();
        ProfileEditController probe;
        EXPECT_EQ(probe.checkAvatarAllowed(), c.allowed) << c.seconds;
        if (c.warning)
            EXPECT_EQ(toasts, QStringList{QStringLiteral("warning:") + QString::fromUtf8(c.warning)}) << c.seconds;
    }
    // Another user on the same installation may change at once.
    time.clock.setNow(start.addSecs(3600));
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("777")});
    EXPECT_TRUE(ProfileEditController::canChangeAvatar());
}

// The form fills from the user record without the network; hasChanges follows every field and
// returns to false when an edit is undone; the nickname field keeps eight characters.
TEST_F(ProfileEditTest, FormAndHasChanges)
{
    ProfileEditController *editor = startEditor();
    ASSERT_TRUE(editor->hasProfile());
    EXPECT_EQ(editor->nickname(), QStringLiteral("小熊"));
    EXPECT_EQ(editor->email(), QStringLiteral("bear@example.com"));
    EXPECT_FALSE(editor->hasChanges());
    EXPECT_EQ(editor->genderName(), QStringLiteral("女"));
    EXPECT_TRUE(editor->profileView().value(QStringLiteral("showBindInviteSource")).toBool());

    struct Case
    {
        const char *what;
        std::function<void()> edit;
        bool changed;
    };
    const std::vector<Case> cases{
        {"nickname with blanks only around", [&] { editor->setNickname(QStringLiteral(" 小熊 ")); }, false},
        {"nickname", [&] { editor->setNickname(QStringLiteral("大熊")); }, true},
        {"nickname back", [&] { editor->setNickname(QStringLiteral("小熊")); }, false},
        {"phone", [&] { editor->setPhone(QStringLiteral("138")); }, true},
        {"phone cleared", [&] { editor->setPhone(QString()); }, false},
        {"gender", [&] { editor->selectGenderByCode(1); }, true},
        {"gender back", [&] { editor->selectGenderByCode(0); }, false},
        {"gender out of range", [&] { editor->selectGenderByCode(36); }, true},
    };
    for (const Case &c : cases) {
        const int before = editor->formVersion();
        c.edit();
        EXPECT_EQ(editor->hasChanges(), c.changed) << c.what;
        EXPECT_GE(editor->formVersion(), before) << c.what;
    }
    EXPECT_EQ(editor->selectedGenderCode(), 3);
    const int version = editor->formVersion();
    editor->setInviteSource(QStringLiteral("ZK"));
    EXPECT_EQ(editor->formVersion(), version);
    editor->setNickname(QStringLiteral("一二三四五六七八九"));
    EXPECT_EQ(editor->nickname(), QStringLiteral("一二三四五六七八"));

    toasts.clear();
    editor->setNickname(QStringLiteral("   "));
    driveVoid(editor->saveProfile());
    EXPECT_EQ(toasts, QStringList{QStringLiteral("warning:用户名不能为空")});
    EXPECT_EQ(backend.countFor(kUpdate), 0);
}

// A save against the stand-in: the request, the stored record, and what the backend then answers;
// a refused save keeps what was typed.
TEST_F(ProfileEditTest, SaveReachesTheBackendAndTheRecord)
{
    ProfileEditController *editor = startEditor();
    backend.setFault(kUpdate, {.status = 200, .body = envelope(2006, "参数错误"), .times = 1});
    editor->setNickname(QStringLiteral("大熊"));
    editor->selectGenderByCode(1);
    driveVoid(editor->saveProfile());
    EXPECT_TRUE(toasts.contains(QStringLiteral("error:参数错误")));
    EXPECT_EQ(editor->nickname(), QStringLiteral("大熊"));
    EXPECT_FALSE(editor->isSaving());

    // A server error and a dropped connection: the error toast, the typed values kept.
    for (const zt::StandInFault &fault : {zt::StandInFault{.status = 500, .body = QByteArray("{}"), .times = 1},
                                          zt::StandInFault{.dropConnection = true, .times = 3}}) {
        backend.setFault(kUpdate, fault);
        time.advance(6000ms); // past the toasts' repeat window
        toasts.clear();
        driveVoid(editor->saveProfile());
        EXPECT_TRUE(toasts.contains(QStringLiteral("error:保存失败，请稍后重试"))) << toasts.join(u'|').toStdString();
        EXPECT_EQ(editor->nickname(), QStringLiteral("大熊"));
        EXPECT_TRUE(editor->hasChanges());
        backend.clearFaults();
    }
    EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, QStringLiteral("小熊"));

    toasts.clear();
    driveVoid(editor->saveProfile());
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:个人资料更新成功"))) << toasts.join(u'|').toStdString();
    const QJsonObject body = lastBody(backend, kUpdate);
    EXPECT_EQ(body.value(QStringLiteral("nickname")).toString(), QStringLiteral("大熊"));
    EXPECT_EQ(body.value(QStringLiteral("gender")).toInt(), 1);
    EXPECT_FALSE(body.contains(QStringLiteral("phone")));
    EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, QStringLiteral("大熊"));
    const auto info = drive(MineApi().queryUserInfo());
    ASSERT_TRUE(info.data && info.data->data);
    EXPECT_EQ(info.data->data->nickname, QStringLiteral("大熊"));
    EXPECT_EQ(info.data->data->gender, 1);

    // A fresh editor reads the saved values.
    zf::Container::instance().remove<ProfileEditController>();
    ProfileEditController *again = startEditor();
    EXPECT_EQ(again->nickname(), QStringLiteral("大熊"));
    EXPECT_EQ(again->selectedGenderCode(), 1);
    EXPECT_FALSE(again->hasChanges());
}

// The rankings are kept (the leaderboard's first page a day, the invitation ranking an hour); a
// rename the backend took reaches both at the next load all the same, not only after a forced
// refresh.
TEST_F(ProfileEditTest, ARenameReachesTheRankingsWithoutARefresh)
{
    // The invitation ranking lists the user under the name the backend holds.
    const auto inviteReply = [&](const char *name) {
        const QJsonArray rows{QJsonObject{{"inviterUserId", fixtureUserId}, {"inviterNickname", QString::fromUtf8(name)},
                                          {"inviteCount", 2}, {"rank", 1}}};
        backend.setFault(InviteRankingService::rankingPath,
                         {.status = 200, .body = QJsonDocument(QJsonObject{{"code", 2000}, {"data", rows}}).toJson()});
    };
    inviteReply("小熊");
    struct Ranking
    {
        const char *name;
        QString path;
        std::function<QString()> ownName;
    };
    const QList<Ranking> rankings{
        {"leaderboard", LeaderboardService::leaderboardPath,
         [&] {
             const std::optional<LeaderboardResponseDto> page = drive(LeaderboardService::instance().getLeaderboard(false, 1, 20));
             return page && page->currentUser ? page->currentUser->nickname : QString();
         }},
        {"invitation ranking", InviteRankingService::rankingPath,
         [&] {
             const auto rows = drive(InviteRankingService::instance().getInviteRanking(false, QStringLiteral("last-30-days"), "registration"));
             return rows && !rows->isEmpty() ? rows->first().inviterNickname : QString();
         }},
    };
    QList<int> loads;
    for (const Ranking &r : rankings) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(r.ownName(), QStringLiteral("小熊"));
        ASSERT_EQ(r.ownName(), QStringLiteral("小熊"));
        loads << backend.countFor(r.path);
        EXPECT_EQ(loads.last(), 1) << "the second load is served from what was kept";
    }

    ProfileEditController *editor = startEditor();
    editor->setNickname(QStringLiteral("大熊"));
    driveVoid(editor->saveProfile());
    ASSERT_EQ(UserManager::_instance().userInfo.value().nickname, QStringLiteral("大熊"));
    inviteReply("大熊");
    for (int i = 0; i < rankings.size(); ++i) {
        SCOPED_TRACE(rankings[i].name);
        EXPECT_EQ(rankings[i].ownName(), QStringLiteral("大熊"));
        EXPECT_EQ(backend.countFor(rankings[i].path), loads[i] + 1);
    }

    // A save the backend refused leaves what was kept alone.
    backend.setFault(kUpdate, {.status = 200, .body = envelope(2006, "参数错误"), .times = 1});
    editor->setNickname(QStringLiteral("熊猫"));
    driveVoid(editor->saveProfile());
    for (int i = 0; i < rankings.size(); ++i) {
        SCOPED_TRACE(rankings[i].name);
        EXPECT_EQ(rankings[i].ownName(), QStringLiteral("大熊"));
        EXPECT_EQ(backend.countFor(rankings[i].path), loads[i] + 1);
    }
}

// A page left while its save or its change of address runs: what the backend then takes still
// reaches the stored record, with its toast, and the page that is gone is not touched.
TEST_F(ProfileEditTest, WhatTheBackendTakesAfterThePageWasLeftStillReachesTheRecord)
{
    struct Case
    {
        const char *page;
        QString path;
        std::function<void()> start;
        std::function<bool()> running;
        std::function<void()> leave;
        QString toast;
        std::function<QString()> stored;
        QString expected;
    };
    ProfileEditController *editor = nullptr;
    ChangeEmailController *change = nullptr;
    const Case cases[] = {
        {"profile editor", kUpdate,
         [&] {
             editor = startEditor();
             editor->setNickname(QStringLiteral("大熊"));
             editor->startSave();
         },
         [&] { return editor->isSaving(); }, [] { zf::Container::instance().remove<ProfileEditController>(); },
         QStringLiteral("success:个人资料更新成功"),
         [] { return UserManager::_instance().userInfo.value().nickname.value_or(QString()); }, QStringLiteral("大熊")},
        {"change of address", kChangeEmail,
         [&] {
             change = zf::Container::instance().put(std::make_unique<ChangeEmailController>());
             change->onInit();
             change->setNewEmail(QStringLiteral("bear.new@example.com"));
             change->setCode(zt::StandInAccounts(backend.store()).sendCode(QStringLiteral("bear.new@example.com")).code);
             change->setPassword(QStringLiteral("pass-1234"));
             change->startSubmit();
         },
         [&] { return change->isSubmitting(); }, [] { zf::Container::instance().remove<ChangeEmailController>(); },
         QStringLiteral("success:邮箱修改成功"),
         [] { return UserManager::_instance().userInfo.value().email.value_or(QString()); },
         QStringLiteral("bear.new@example.com")},
        // Left while the picked picture is on its way up: it still becomes the avatar.
        {"new avatar", UploadApi::uploadPath,
         [&] {
             editor = startEditor();
             QImage picture(64, 64, QImage::Format_RGB32);
             picture.fill(Qt::darkCyan);
             const QString path = folders.root() + QStringLiteral("/me.png");
             ASSERT_TRUE(picture.save(path));
             editor->startChangeAvatar(QUrl::fromLocalFile(path));
         },
         [&] { return editor->isUploadingAvatar(); }, [] { zf::Container::instance().remove<ProfileEditController>(); },
         QStringLiteral("success:头像更新成功"),
         [] { return QFileInfo(UserManager::_instance().userInfo.value().avatar.value_or(QString())).completeBaseName(); },
         QStringLiteral("10086_avatar")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        backend.setFault(c.path, {.hold = true, .times = 1});
        c.start();
        settle();
        ASSERT_TRUE(c.running());
        c.leave();
        backend.releaseHeld();
        settle();
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_TRUE(toasts.contains(c.toast)) << toasts.join(u'|').toStdString();
        backend.clearFaults();
    }
}

// A save is on its way when the learner opens another page from the editor: its success closes
// the editor only while the editor is on top. Otherwise the page they opened stays, and the editor
// below holds the saved profile, its "保存" off.
TEST_F(ProfileEditTest, ASaveAnsweredAfterAnotherPageOpenedLeavesThatPageOpen)
{
    // A window tall enough for the whole form, the security card in sight.
    zt::resizeScreen(pages(), QSize(420, 1300));
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().find<ProfileEditController>();
    ASSERT_NE(editor, nullptr);
    const struct
    {
        const char *item;
        QString route;
        const char *typed;
    } cases[] = {
        {"resetPasswordItem", Routes::retrievePw, "大"},
        {"emailRow", Routes::changeEmail, "熊"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        pages().render();
        ASSERT_TRUE(pages().tap(find(QStringLiteral("nicknameFieldInput"))));
        zt::typeText(pages().window(), QString::fromUtf8(c.typed));
        const QString nickname = editor->nickname();
        ASSERT_TRUE(editor->hasChanges());
        backend.setFault(kUpdate, {.hold = true, .times = 1});
        toasts.clear();
        ASSERT_TRUE(pages().tap(find(QStringLiteral("saveButton"))));
        settle();
        ASSERT_TRUE(editor->isSaving());
        ASSERT_TRUE(pages().tap(find(QString::fromUtf8(c.item))));
        settle();
        ASSERT_EQ(zf::Router::instance().currentRoute(), c.route);
        backend.releaseHeld();
        settle();
        EXPECT_TRUE(toasts.contains(QStringLiteral("success:个人资料更新成功"))) << toasts.join(u'|').toStdString();
        EXPECT_EQ(zf::Router::instance().currentRoute(), c.route) << "the page opened during the save stays";
        EXPECT_EQ(UserManager::_instance().userInfo.value().nickname, nickname);
        zf::Router::instance().back();
        settle();
        ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::profileEdit);
        EXPECT_FALSE(editor->isSaving());
        EXPECT_FALSE(editor->hasChanges()) << "the saved form is no change";
        EXPECT_EQ(editor->nickname(), nickname);
        backend.clearFaults();
        time.advance(6000ms); // past the toasts' repeat window
    }
}

// A picture still on its way up when the editor is left lands while the editor is open again:
// the reopened editor shows it, and its save sends it, not the picture it replaced.
TEST_F(ProfileEditTest, AnAvatarLandingAfterTheEditorWasReopenedShowsThereAndIsSaved)
{
    zt::resizeScreen(pages(), QSize(420, 1300));
    ASSERT_NE(openRoute(Routes::about), nullptr) << "a page to go back to";
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    const QPointer<ProfileEditController> first = zf::Container::instance().find<ProfileEditController>();
    ASSERT_NE(first, nullptr);
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folders.root() + QStringLiteral("/me.png");
    ASSERT_TRUE(picture.save(path));
    backend.setFault(UploadApi::uploadPath, {.hold = true, .times = 1});
    // What the file dialog hands the page once a picture is picked.
    first->startChangeAvatar(QUrl::fromLocalFile(path));
    settle();
    ASSERT_TRUE(first->isUploadingAvatar());
    zf::Router::instance().back();
    settle();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::about);
    ASSERT_TRUE(first.isNull()) << "the editor left is gone";
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    backend.releaseHeld();
    settle();
    ASSERT_TRUE(toasts.contains(QStringLiteral("success:头像更新成功"))) << toasts.join(u'|').toStdString();
    const QString stored = UserManager::_instance().userInfo.value().avatar.value_or(QString());
    ASSERT_EQ(QFileInfo(stored).completeBaseName(), QStringLiteral("10086_avatar"));
    pages().render();
    QQuickItem *image = find(QStringLiteral("avatarImage"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->property("url").toString(), stored);

    ASSERT_TRUE(pages().tap(find(QStringLiteral("nicknameFieldInput"))));
    zt::typeText(pages().window(), QStringLiteral("熊"));
    ASSERT_TRUE(pages().tap(find(QStringLiteral("saveButton"))));
    settle();
    zt::runUntil([&] { return zf::Router::instance().currentRoute() == Routes::about; }, 5s);
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::about) << "the save closed the editor";
    EXPECT_EQ(lastBody(backend, kUpdate).value(QStringLiteral("avatar")).toString(), stored);
    EXPECT_EQ(UserManager::_instance().userInfo.value().avatar, stored);
}

// The inviter's code: blanks only warn; a reply without a message shows "绑定成功", clears the
// field and keeps the code; a second tap while a request runs sends nothing.
TEST_F(ProfileEditTest, InviterCodeBinding)
{
    ProfileEditController *editor = startEditor();
    driveVoid(editor->bindInviteCode(QStringLiteral("   ")));
    EXPECT_EQ(toasts.last(), QStringLiteral("warning:请输入邀请人的邀请码"));
    EXPECT_EQ(backend.countFor(kBind), 0);

    backend.setFault(kBind, {.status = 200, .body = envelope(0), .hold = true, .times = 1});
    editor->setInviteSource(QStringLiteral("ZK00003J"));
    editor->startBindInviteCode(QStringLiteral(" ZK00003J "));
    settle();
    EXPECT_TRUE(editor->isBindingInviteSource());
    editor->startBindInviteCode(QStringLiteral("ZK00003J"));
    settle();
    EXPECT_EQ(backend.countFor(kBind), 1);
    backend.releaseHeld();
    settle();
    EXPECT_FALSE(editor->isBindingInviteSource());
    EXPECT_EQ(editor->boundInviteSource(), QStringLiteral("ZK00003J"));
    EXPECT_EQ(editor->inviteSource(), QString());
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:绑定成功")));

    // The fixture account registered long ago: the stand-in says no, the field keeps the code.
    zf::Container::instance().remove<ProfileEditController>();
    editor = startEditor();
    editor->setInviteSource(QStringLiteral("ZK00003J"));
    driveVoid(editor->bindInviteCode(QStringLiteral("ZK00003J")));
    EXPECT_EQ(toasts.last(), QStringLiteral("info:注册超过24小时，无法绑定邀请码"));
    EXPECT_EQ(editor->inviteSource(), QStringLiteral("ZK00003J"));
}

// The page left while the inviter's code is on its way: the backend's answer still shows, and the
// page that is gone is not touched.
TEST_F(ProfileEditTest, ABindingAnsweredAfterThePageWasLeftStillShowsItsToast)
{
    const struct
    {
        const char *name;
        QByteArray body;
        QString toast;
    } cases[] = {
        {"bound", envelope(0), QStringLiteral("success:绑定成功")},
        {"refused", envelope(5001, "邀请码不存在"), QStringLiteral("info:邀请码不存在")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(kBind, {.status = 200, .body = c.body, .hold = true, .times = 1});
        ProfileEditController *editor = startEditor();
        editor->startBindInviteCode(QStringLiteral("ZK00003J"));
        settle();
        ASSERT_TRUE(editor->isBindingInviteSource());
        zf::Container::instance().remove<ProfileEditController>();
        settle();
        toasts.clear();
        backend.releaseHeld();
        settle();
        EXPECT_EQ(toasts, QStringList{c.toast});
        backend.clearFaults();
    }
}

// A code bound from the keyboard (typed, then Enter) folds the field away, and the field lets the
// keys go: what is typed next lands in no hidden field.
TEST_F(ProfileEditTest, TheBoundInviterFieldGivesUpTheKeys)
{
    backend.setFault(kBind, {.status = 200, .body = envelope(0), .times = 1});
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().find<ProfileEditController>();
    ASSERT_NE(editor, nullptr);
    QQuickItem *input = find(QStringLiteral("inviteSourceInput"));
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->isVisible());
    input->forceActiveFocus();
    for (const char key : std::string("ZK00003J"))
        QTest::keyClick(&pages().window(), key);
    QTest::keyClick(&pages().window(), Qt::Key_Return);
    settle();
    ASSERT_EQ(editor->boundInviteSource(), QStringLiteral("ZK00003J"));
    pages().render();
    EXPECT_FALSE(input->isVisible());
    QTest::keyClick(&pages().window(), 'x');
    EXPECT_EQ(editor->inviteSource(), QString()) << "typed into the hidden field";
    EXPECT_FALSE(input->hasActiveFocus());
}

// The copy dialog of the user id: its title and value, then the clipboard and the toast.
TEST_F(ProfileEditTest, CopyDialogPutsTheIdOnTheClipboard)
{
    attachOverlay();
    QQuickItem *page = openRoute(Routes::profileEdit);
    ASSERT_TRUE(page);
    settle();
    QQuickItem *row = find(QStringLiteral("userIdRow"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->findChild<QQuickItem *>(QStringLiteral("infoValue"))->property("text").toString(), fixtureUserId);
    QMetaObject::invokeMethod(row, "tapped");
    settle();
    QQuickItem *window = pages().window().contentItem();
    QQuickItem *title = itemIn(window, QStringLiteral("copyTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("复制用户ID"));
    EXPECT_EQ(itemIn(window, QStringLiteral("copyValue"))->property("text").toString(), fixtureUserId);
    QMetaObject::invokeMethod(itemIn(window, QStringLiteral("copyConfirm")), "clicked");
    settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), fixtureUserId);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:复制成功")));
}

// On a large screen the two columns scroll each by itself and the page stands still; on a phone
// the page scrolls as one. The gender sheet's tiles are 2.8 times as wide as high, and only the
// chosen one casts a shadow.
// An avatar that did not load shows the failure icon: a tap on it loads the picture again.
TEST_F(ProfileEditTest, ATapOnTheFailedAvatarsIconLoadsItAgain)
{
    const QString avatarPath = QStringLiteral("/uploads/avatar-gone.png");
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = fixtureUserId,
                                                              .email = QStringLiteral("bear@example.com"),
                                                              .avatar = avatarPath,
                                                              .nickname = QStringLiteral("小熊"),
                                                              .createdAt = time.clock.now().addSecs(-3600),
                                                              .inviteCode = QStringLiteral("ZK0007S6"),
                                                              .gender = 0});
    attachOverlay();
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    QQuickItem *failed = find(QStringLiteral("exImageFailed"));
    ASSERT_TRUE(failed);
    ASSERT_TRUE(zt::runUntil([&] {
        settle();
        pages().render();
        return zt::isShown(failed);
    }));
    const int before = backend.countFor(avatarPath);
    ASSERT_GT(before, 0);
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                      failed->mapToScene(QPointF(failed->width() / 2, failed->height() / 2)).toPoint());
    EXPECT_TRUE(zt::runUntil([&] {
        settle();
        return backend.countFor(avatarPath) > before;
    })) << "the tap went to the card instead of the picture";
}

TEST_F(ProfileEditTest, LargeScreenColumnsScrollOnTheirOwnAndTheGenderTiles)
{
    attachOverlay();
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    struct Case
    {
        QSize size;
        bool columns;
    };
    for (const Case &c : {Case{QSize(1280, 640), true}, Case{QSize(420, 800), false}}) {
        zt::resizeScreen(pages(), c.size);
        settle();
        pages().render();
        QQuickItem *form = find(QStringLiteral("profileForm"));
        QQuickItem *left = find(QStringLiteral("leftPane"));
        QQuickItem *right = find(QStringLiteral("rightPane"));
        ASSERT_TRUE(form && left && right);
        EXPECT_EQ(form->property("interactive").toBool(), !c.columns) << c.size.width();
        EXPECT_EQ(left->property("interactive").toBool(), c.columns) << c.size.width();
        EXPECT_EQ(right->property("interactive").toBool(), c.columns) << c.size.width();
        if (c.columns) {
            EXPECT_LE(left->height(), form->height());
            EXPECT_GT(left->property("contentHeight").toReal(), left->height()) << "the left column runs on below the window";
            EXPECT_NEAR(left->width() / right->width(), 4.0 / 3.0, 0.05);
            EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("profile-edit-large.png"))));
            theme->toggleTheme();
            EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("profile-edit-large-dark.png"))));
            theme->toggleTheme();
        } else {
            EXPECT_NEAR(left->height(), left->property("contentHeight").toReal(), 1) << "a phone's column is as tall as its content";
        }
    }

    auto *editor = zf::Container::instance().tryFind<ProfileEditController>();
    ASSERT_TRUE(editor);
    QQuickItem *row = find(QStringLiteral("genderRow"));
    ASSERT_TRUE(row);
    pages().tap(row);
    settle();
    zt::runUntil([&] { return !editor->isLoadingGenderOptions(); }, 5s);
    settle();
    pages().render();
    QQuickItem *window = pages().window().contentItem();
    const QString chosen = QStringLiteral("gender_%1").arg(editor->selectedGenderCode());
    QQuickItem *tile = itemIn(window, chosen);
    ASSERT_TRUE(tile) << chosen.toStdString();
    EXPECT_NEAR(tile->width() / tile->height(), 2.8, 0.05);
    QQuickItem *shadow = itemIn(tile, QStringLiteral("genderTileShadow"));
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->isVisible());
    const QString other = QStringLiteral("gender_%1").arg(editor->selectedGenderCode() == 1 ? 2 : 1);
    ASSERT_TRUE(itemIn(window, other));
    EXPECT_FALSE(itemIn(itemIn(window, other), QStringLiteral("genderTileShadow"))->isVisible());

    // A search that finds nothing leaves the sheet's empty state and no tile.
    QQuickItem *empty = itemIn(window, QStringLiteral("genderEmpty"));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isVisible());
    driveVoid(editor->searchGenderOptions(QStringLiteral("没有这样的选项")));
    settle();
    pages().render();
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(itemIn(window, chosen), nullptr);
}

// The gender sheet's tiles stand in two equal columns whatever a category holds: the stand-in's
// "现代性别认同" has one option, and a search may find one alone, which is still drawn and can be
// picked. A pick closes the sheet; the next opening clears the search and lists every category.
TEST_F(ProfileEditTest, GenderSheetTilesAndASearchLeftFromTheLastOpening)
{
    attachOverlay();
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().tryFind<ProfileEditController>();
    ASSERT_TRUE(editor);
    QQuickItem *window = pages().window().contentItem();
    const auto shownTile = [&](int code) {
        pages().render();
        return zt::findShownItem(window, QStringLiteral("gender_%1").arg(code));
    };
    const auto openSheet = [&] {
        pages().tap(find(QStringLiteral("genderRow")));
        settle();
        zt::runUntil([&] { return !editor->isLoadingGenderOptions(); }, 5s);
        settle();
    };
    openSheet();
    const qsizetype all = editor->genderSections().size();
    ASSERT_EQ(all, 3);
    QQuickItem *paired = shownTile(1);
    QQuickItem *lone = shownTile(25);
    ASSERT_TRUE(paired && lone);
    // Kept as figures: a search replaces these tiles.
    const qreal column = paired->width();
    EXPECT_GT(column, 0);
    EXPECT_NEAR(lone->width(), column, 1) << "a lone tile keeps one column";
    EXPECT_NEAR(lone->height(), paired->height(), 1);

    QQuickItem *search = zt::findShownItem(window, QStringLiteral("genderSearch"));
    ASSERT_TRUE(search);
    // What typing "elf" leaves: the field's text and the search it started.
    search->setProperty("text", QStringLiteral("elf"));
    driveVoid(editor->searchGenderOptions(QStringLiteral("elf")));
    settle();
    ASSERT_EQ(editor->genderSections().size(), 1);
    QQuickItem *found = shownTile(20);
    ASSERT_TRUE(found);
    EXPECT_NEAR(found->width(), column, 1) << "the one option found is drawn";
    EXPECT_NEAR(found->width() / found->height(), 2.8, 0.05);
    pages().tap(found);
    settle();
    EXPECT_EQ(editor->selectedGenderCode(), 20);

    openSheet();
    EXPECT_TRUE(zt::runUntil([&] { return editor->genderSections().size() == all; }, 5s))
        << "the reopened sheet lists only the last search's choices";
    EXPECT_EQ(search->property("text").toString(), QString());
    EXPECT_EQ(editor->genderSearchKeyword(), QString());
    settle();
    EXPECT_TRUE(shownTile(1));

    // A drag down from the sheet's close button, or from a band along its edges (its padding),
    // moves the sheet: a short slow one lets it go back, past a quarter of it the sheet closes;
    // neither presses the button or picks a gender.
    QQuickWindow *win = &pages().window();
    struct Drag
    {
        const char *from;
        double share;
        bool closes;
    };
    for (const auto &[from_, share, closes] :
         {Drag{"genderClose", 0.1, false}, Drag{"genderClose", 0.4, true}, Drag{"top band", 0.1, false},
          Drag{"top band", 0.4, true}, Drag{"left side", 0.4, true}, Drag{"right side", 0.4, true},
          Drag{"bottom band", 0.4, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << from_ << ", " << share);
        if (!zt::findShownItem(window, QStringLiteral("genderClose")))
            openSheet();
        QQuickItem *close = zt::findShownItem(window, QStringLiteral("genderClose"));
        ASSERT_TRUE(close);
        QQuickItem *sheet = close;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const qreal top = sheet->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * share);
        const QPoint from = zt::isSheetEdge(from_) ? zt::sheetEdgePoint(close, from_)
                                                   : close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint();
        QTest::mousePress(win, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(win, from + QPoint(0, dy * step / 20), 40);
        pages().render();
        EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(win, Qt::LeftButton, {}, from + QPoint(0, dy), 40);
        settle();
        EXPECT_EQ(zt::isShown(zt::findShownItem(window, QStringLiteral("genderClose"))), !closes);
        EXPECT_EQ(editor->selectedGenderCode(), 20);
        if (!closes)
            EXPECT_NEAR(sheet->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
    }
}

// A search typed into the gender sheet is still on its way when the learner dismisses the sheet;
// opened again, the sheet lists every choice under its cleared field, and the late answers of the
// earlier search leave that list alone.
TEST_F(ProfileEditTest, ASearchOfAnEarlierOpeningAnsweringLateLeavesTheReopenedSheetsChoices)
{
    attachOverlay();
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().tryFind<ProfileEditController>();
    ASSERT_TRUE(editor);
    QQuickItem *window = pages().window().contentItem();
    const auto openSheet = [&] {
        pages().tap(find(QStringLiteral("genderRow")));
        settle();
        zt::runUntil([&] { return !editor->isLoadingGenderOptions(); }, 5s);
        settle();
    };
    openSheet();
    const qsizetype all = editor->genderSections().size();
    ASSERT_EQ(all, 3);
    struct Dismissal
    {
        const char *what;
        std::function<void()> dismiss;
    };
    const Dismissal dismissals[] = {
        {"Escape", [&] { QTest::keyClick(&pages().window(), Qt::Key_Escape); }},
        {"the close button", [&] { pages().tap(zt::findShownItem(window, QStringLiteral("genderClose"))); }},
    };
    for (const Dismissal &d : dismissals) {
        SCOPED_TRACE(d.what);
        if (!zt::isShown(zt::findShownItem(window, QStringLiteral("genderSearch"))))
            openSheet();
        QQuickItem *search = zt::findShownItem(window, QStringLiteral("genderSearch"));
        ASSERT_TRUE(search);
        backend.setFault(GenderService::optionsPath, {.hold = true, .times = 3});
        search->forceActiveFocus();
        for (const char key : {'e', 'l', 'f'})
            QTest::keyClick(&pages().window(), key);
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 3; }, 5s));
        d.dismiss();
        settle();
        ASSERT_FALSE(zt::isShown(zt::findShownItem(window, QStringLiteral("genderClose"))));

        openSheet();
        ASSERT_TRUE(zt::runUntil([&] { return editor->genderSections().size() == all; }, 5s));
        EXPECT_EQ(search->property("text").toString(), QString());
        backend.releaseHeld();
        zt::runUntil([&] { return backend.heldCount() == 0; }, 5s);
        settle();
        EXPECT_EQ(editor->genderSections().size(), all) << "the earlier search's answer replaced the choices";
        pages().render();
        EXPECT_TRUE(zt::findShownItem(window, QStringLiteral("gender_1"))) << "every choice stays listed";
        backend.clearFaults();
    }
}

// However the gender sheet was closed with its choices scrolled down, it opens again at their top.
TEST_F(ProfileEditTest, AReopenedGenderSheetStartsAtTheTopOfItsChoices)
{
    attachOverlay();
    // A phone's height, where the choices run on below the sheet.
    zt::resizeScreen(pages(), QSize(420, 640));
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().tryFind<ProfileEditController>();
    ASSERT_TRUE(editor);
    QQuickItem *window = pages().window().contentItem();
    QQuickWindow *win = &pages().window();
    const auto openSheet = [&] {
        pages().tap(find(QStringLiteral("genderRow")));
        settle();
        zt::runUntil([&] { return !editor->isLoadingGenderOptions(); }, 5s);
        settle();
        pages().render();
    };
    const std::function<void()> closes[] = {
        [&] { pages().tap(zt::findShownItem(window, QStringLiteral("genderClose"))); },
        [&] { QTest::keyClick(win, Qt::Key_Escape); },
        // On the barrier above the sheet.
        [&] { QTest::mouseClick(win, Qt::LeftButton, {}, QPoint(win->width() / 2, 10)); },
    };
    for (size_t way = 0; way < std::size(closes); ++way) {
        SCOPED_TRACE(way);
        openSheet();
        QQuickItem *choices = zt::findShownItem(window, QStringLiteral("genderChoices"));
        ASSERT_TRUE(choices);
        ASSERT_GT(choices->property("contentHeight").toReal(), choices->height()) << "the choices scroll at this size";
        // A drag up over the choices scrolls them.
        const QPoint from = choices->mapToScene(QPointF(choices->width() / 2, choices->height() * 0.75)).toPoint();
        QTest::mousePress(win, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(win, from - QPoint(0, 10 * step), 20);
        QTest::mouseRelease(win, Qt::LeftButton, {}, from - QPoint(0, 200), 20);
        pages().render();
        ASSERT_GT(choices->property("contentY").toReal(), 0.0) << "the drag scrolled the choices";
        closes[way]();
        settle();
        ASSERT_FALSE(zt::isShown(zt::findShownItem(window, QStringLiteral("genderClose"))));
        openSheet();
        EXPECT_EQ(choices->property("contentY").toReal(), 0.0);
        EXPECT_FALSE(choices->property("moving").toBool());
        QTest::keyClick(win, Qt::Key_Escape);
        settle();
    }
}

class ChangeEmailTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        UserManager::_instance().updateLoginUserInfo(
            UserInfoBean{.userId = fixtureUserId, .email = QStringLiteral("bear@example.com"), .nickname = QStringLiteral("小熊")});
    }
    ChangeEmailController *start()
    {
        auto *controller = zf::Container::instance().put(std::make_unique<ChangeEmailController>());
        controller->onInit();
        return controller;
    }
    void fill(ChangeEmailController *c, const char *email, const char *code, const char *password, const char *newPassword = "")
    {
        c->setNewEmail(QString::fromUtf8(email));
        c->setCode(QString::fromUtf8(code));
        c->setPassword(QString::fromUtf8(password));
        c->setNewPassword(QString::fromUtf8(newPassword));
    }
};

// The checks in their order, each stopping the submission before anything is sent.
TEST_F(ChangeEmailTest, ChecksInOrder)
{
    ChangeEmailController *c = start();
    struct Case
    {
        const char *email;
        const char *code;
        const char *password;
        const char *newPassword;
        const char *warning;
    };
    for (const Case &k : {Case{" ", "", "", "", "请输入新邮箱地址"}, Case{"bear@example", "", "", "", "请输入有效的邮箱地址"},
                          Case{"new@example.com", " ", "", "", "请输入验证码"},
                          Case{"new@example.com", "12", "", "", "请输入当前密码以验证身份"},
                          Case{"new@example.com", "12", "pass", "12345", "新密码长度必须为6-20位"},
                          Case{"new@example.com", "12", "pass", "123456789012345678901", "新密码长度必须为6-20位"}}) {
        fill(c, k.email, k.code, k.password, k.newPassword);
        time.advance(6000ms); // past the toasts' repeat window
        toasts.clear();
        driveVoid(c->submitChangeEmail());
        EXPECT_EQ(toasts, QStringList{QStringLiteral("warning:") + QString::fromUtf8(k.warning)}) << k.warning;
    }
    EXPECT_EQ(backend.countFor(kChangeEmail), 0);
    // Letters never reach the code, nor a seventh digit.
    c->setCode(QStringLiteral("1a2b3c4d5e6f7"));
    EXPECT_EQ(c->code(), QStringLiteral("123456"));
}

// The same address in other letters is refused before a code is asked for; a code sent starts
// the 60 s countdown, which ends at 0 with "获取验证码" again.
TEST_F(ChangeEmailTest, CodeRequestAndCountdown)
{
    ChangeEmailController *c = start();
    c->setNewEmail(QStringLiteral(" BEAR@Example.com "));
    driveVoid(c->sendVerificationCode());
    EXPECT_EQ(toasts.last(), QStringLiteral("warning:新邮箱不能与当前邮箱相同"));
    EXPECT_EQ(backend.countFor(QStringLiteral("/api/auth/sendCode")), 0);

    c->setNewEmail(QStringLiteral("bear.new@example.com"));
    driveVoid(c->sendVerificationCode());
    EXPECT_EQ(toasts.last(), QStringLiteral("success:验证码已发送到新邮箱"));
    EXPECT_EQ(c->countdown(), 60);
    EXPECT_EQ(c->sendButtonText(), QStringLiteral("60s"));
    EXPECT_FALSE(c->canSend());
    time.advance(1000ms);
    EXPECT_EQ(c->sendButtonText(), QStringLiteral("59s"));
    time.advance(59'000ms);
    EXPECT_EQ(c->countdown(), 0);
    EXPECT_EQ(c->sendButtonText(), QStringLiteral("获取验证码"));
    EXPECT_TRUE(c->canSend());
    // Leaving the page stops a running countdown.
    driveVoid(c->sendVerificationCode());
    c->onClose();
    EXPECT_EQ(c->countdown(), 0);
}

// The reply codes with and without the server's message; a leading zero of the code is lost
// in the number that is sent.
TEST_F(ChangeEmailTest, ReplyCodes)
{
    ChangeEmailController *c = start();
    struct Case
    {
        int code;
        const char *message;
        const char *toast;
    };
    for (const Case &k : {Case{2006, nullptr, "参数错误"}, Case{6003, nullptr, "验证码无效"}, Case{6004, nullptr, "验证码已过期"},
                          Case{6004, "过期了", "过期了"}, Case{2003, nullptr, "密码错误或未授权"}, Case{7000, nullptr, "修改失败，请稍后重试"}}) {
        backend.setFault(kChangeEmail, {.status = 200, .body = envelope(k.code, k.message), .times = 1});
        fill(c, "new@example.com", "012345", "pass-1234");
        time.advance(6000ms);
        toasts.clear();
        driveVoid(c->submitChangeEmail());
        EXPECT_EQ(toasts, QStringList{QStringLiteral("error:") + QString::fromUtf8(k.toast)}) << k.code;
        EXPECT_EQ(c->newEmail(), QStringLiteral("new@example.com"));
        EXPECT_FALSE(c->isSubmitting());
    }
    const QJsonObject body = lastBody(backend, kChangeEmail);
    EXPECT_EQ(body.value(QStringLiteral("code")).toInt(), 12345);
    EXPECT_TRUE(body.value(QStringLiteral("code")).isDouble());
    EXPECT_FALSE(body.contains(QStringLiteral("newPassword")));
}

// The whole change against the stand-in, opened from the editor's e-mail row: the page closes
// with true, the user record holds the new address, the editor shows it, and it signs in.
TEST_F(ChangeEmailTest, ChangeClosesWithTrueAndTheEditorReloads)
{
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().tryFind<ProfileEditController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->email(), QStringLiteral("bear@example.com"));
    editor->openChangeEmail();
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::changeEmail);
    auto *c = zf::Container::instance().tryFind<ChangeEmailController>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->currentEmail(), QStringLiteral("bear@example.com"));
    zt::resizeScreen(pages(), QSize(1280, 720));
    settle();
    pages().render();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("walk-profile-change-email-1280.png"))));
    c->setNewEmail(QStringLiteral("bear.new@example.com"));
    driveVoid(c->sendVerificationCode());
    // The code the stand-in would have mailed (asked again within a minute, it answers the same).
    const QString code = zt::StandInAccounts(backend.store()).sendCode(QStringLiteral("bear.new@example.com")).code;
    ASSERT_FALSE(code.isEmpty());
    fill(c, "bear.new@example.com", code.toUtf8().constData(), "pass-1234");
    driveVoid(c->submitChangeEmail());
    settle();
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::profileEdit);
    EXPECT_EQ(UserManager::_instance().userInfo.value().email, QStringLiteral("bear.new@example.com"));
    EXPECT_EQ(editor->email(), QStringLiteral("bear.new@example.com"));
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:邮箱修改成功")));
    EXPECT_TRUE(zt::StandInAccounts(backend.store()).signIn(QStringLiteral("bear.new@example.com"), QStringLiteral("pass-1234")));
}

// On a 360 and a 320 px phone, at the largest and the normal text size, the profile reads whole:
// the e-mail address, the account's id, invitation code and registration day, the inviter's field
// with its hint beside "绑定" and, once bound, the bound code; and every choice of the gender sheet
// names itself whole on its tile.
TEST_F(ProfileEditTest, TheProfileReadsWholeOnAPhoneAtEveryTextSize)
{
    UserInfoBean user = UserManager::_instance().userInfo.value();
    user.startDate = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    UserManager::_instance().updateLoginUserInfo(user);
    attachOverlay();
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().tryFind<ProfileEditController>();
    ASSERT_TRUE(editor);
    QQuickItem *window = pages().window().contentItem();
    const auto readsWhole = [&](const char *stage) {
        for (const double scale : {1.6, 1.0})
        for (const QSize size : {QSize(360, 640), QSize(320, 568)}) {
            SCOPED_TRACE(QStringLiteral("%1, %2 wide, text at %3").arg(QLatin1String(stage)).arg(size.width()).arg(scale).toStdString());
            zt::resizeScreen(pages(), size);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            settle();
            pages().render();
            for (const char *pane : {"leftPane", "rightPane"}) {
                QQuickItem *column = find(QString::fromLatin1(pane));
                ASSERT_TRUE(column);
                EXPECT_EQ(zt::clippedTexts(column).join(u'|').toStdString(), "") << pane;
                EXPECT_EQ(zt::textsPast(column).join(u'|').toStdString(), "") << pane;
            }
            for (QQuickItem *value : zt::visibleTextItems(find(QStringLiteral("rightPane"))))
                if (value->objectName() == QLatin1String("infoValue")) {
                    const QRectF box = value->mapRectToScene(QRectF(0, 0, value->width(), value->height()));
                    EXPECT_GE(box.left(), 0) << value->property("text").toString().toStdString();
                    EXPECT_LE(box.right(), size.width()) << value->property("text").toString().toStdString();
                }
            if (QQuickItem *field = find(QStringLiteral("inviteSourceInput")); zt::isShown(field))
                EXPECT_TRUE(zt::placeholderFits(field)) << "room " << field->width();
        }
    };
    readsWhole("as opened");
    EXPECT_EQ(find(QStringLiteral("emailText"))->property("text").toString(), QStringLiteral("bear@example.com"));
    ASSERT_TRUE(zt::isShown(find(QStringLiteral("startDateRow"))));
    ASSERT_TRUE(zt::isShown(find(QStringLiteral("inviteSourceInput"))));

    backend.setFault(kBind, {.status = 200, .body = envelope(0), .times = 1});
    driveVoid(editor->bindInviteCode(QStringLiteral("ZK00003J")));
    settle();
    ASSERT_TRUE(zt::isShown(find(QStringLiteral("boundInviteRow"))));
    readsWhole("with the inviter's code bound");

    for (const double scale : {1.6, 1.0})
    for (const QSize size : {QSize(360, 640), QSize(320, 568)}) {
        SCOPED_TRACE(QStringLiteral("the gender sheet, %1 wide, text at %2").arg(size.width()).arg(scale).toStdString());
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        QQuickItem *form = find(QStringLiteral("profileForm"));
        form->setProperty("contentY", 0);
        settle();
        pages().render();
        ASSERT_TRUE(pages().tap(find(QStringLiteral("genderRow"))));
        settle();
        zt::runUntil([&] { return !editor->isLoadingGenderOptions(); }, 5s);
        settle();
        pages().render();
        QQuickItem *choices = itemIn(window, QStringLiteral("genderChoices"));
        ASSERT_TRUE(zt::isShown(choices));
        ASSERT_TRUE(itemIn(choices, QStringLiteral("gender_7"))) << "时间旅行者";
        EXPECT_EQ(zt::clippedTexts(choices).join(u'|').toStdString(), "");
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        pages().render();
        ASSERT_FALSE(zt::isShown(choices));
    }
}

// The gender sheet on a short window, at the largest and the normal text size: it stands inside
// the window and its first choices come into sight whole under the search, so a tap picks one; on
// a phone it keeps three quarters of the window.
TEST_F(ProfileEditTest, OnAShortWindowTheGenderSheetShowsItsChoices)
{
    const auto scene = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    attachOverlay();
    zt::resizeScreen(pages(), QSize(760, 360));
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().tryFind<ProfileEditController>();
    ASSERT_TRUE(editor);
    QQuickItem *window = pages().window().contentItem();
    for (const double scale : {1.6, 1.0})
    for (const QSize size : {QSize(760, 360), QSize(400, 300), QSize(360, 640)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " at " << scale);
        zt::resizeScreen(pages(), size);
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        settle();
        // The learner scrolls the gender row into sight and taps it.
        QQuickItem *form = find(QStringLiteral("profileForm"));
        QQuickItem *row = find(QStringLiteral("genderRow"));
        ASSERT_TRUE(form && row);
        const qreal rowTop = row->mapToItem(form->property("contentItem").value<QQuickItem *>(), QPointF()).y();
        form->setProperty("contentY", std::max(0.0, std::min(rowTop - 20, form->property("contentHeight").toReal() - form->height())));
        settle();
        pages().render();
        ASSERT_TRUE(pages().tap(row));
        settle();
        zt::runUntil([&] { return !editor->isLoadingGenderOptions(); }, 5s);
        settle();
        pages().render();
        QQuickItem *choices = itemIn(window, QStringLiteral("genderChoices"));
        ASSERT_TRUE(zt::isShown(choices));
        QQuickItem *sheet = choices;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const QRectF sight(0, 0, size.width(), size.height());
        EXPECT_TRUE(sight.adjusted(-0.5, -0.5, 0.5, 0.5).contains(scene(sheet))) << "the sheet runs past the window";
        if (size.height() >= 640)
            EXPECT_NEAR(sheet->height(), 0.75 * size.height(), 0.5) << "three quarters of a phone";
        const int code = editor->selectedGenderCode() == 1 ? 0 : 1;
        QQuickItem *tile = itemIn(choices, QStringLiteral("gender_%1").arg(code));
        ASSERT_TRUE(tile);
        EXPECT_TRUE(scene(choices).adjusted(-0.5, -0.5, 0.5, 0.5).contains(scene(tile))) << "the first choices lie out of sight, the list " << choices->height() << " high";
        ASSERT_TRUE(pages().tap(tile));
        settle();
        pages().render();
        EXPECT_EQ(editor->selectedGenderCode(), code) << "a tap on the choice picks it";
        EXPECT_FALSE(zt::isShown(choices)) << "and closes the sheet";
    }
}

// On a phone down to a narrow one every field of the change of address shows its hint whole,
// beside its icon and, for the passwords, the eye; also at the largest text size.
TEST_F(ProfileEditTest, TheChangeOfAddressHintsReadWholeOnAPhone)
{
    const struct
    {
        const char *field;
        const char *hint;
    } fields[] = {{"newEmailInput", "请输入新邮箱地址"},
                  {"codeInput", "输入验证码"},
                  {"passwordInput", "验证身份需输入当前密码"},
                  {"newPasswordInput", "新密码"}};
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(openRoute(Routes::changeEmail));
    for (const double scale : {1.0, 1.6})
    for (const QSize window : {QSize(360, 640), QSize(320, 568)}) {
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        zt::resizeScreen(pages(), window);
        settle();
        for (const auto &row : fields) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide, text at %3").arg(QLatin1String(row.field)).arg(window.width()).arg(scale).toStdString());
            QQuickItem *field = find(QString::fromLatin1(row.field));
            ASSERT_TRUE(zt::isShown(field));
            EXPECT_EQ(field->property("placeholderText").toString(), QString::fromUtf8(row.hint));
            EXPECT_TRUE(zt::placeholderFits(field)) << "room " << field->width();
            EXPECT_LE(field->mapToScene(QPointF(field->width(), 0)).x(), window.width());
        }
    }
}

// At the largest text size on a 360 and a 320 px phone every field of the change of address still
// shows its hint whole, the code's box beside or, where the two would not fit side by side, over
// its send button, which reads whole inside the window.
TEST_F(ProfileEditTest, TheChangeOfAddressHintsReadWholeAtTheLargestTextSize)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
    ASSERT_TRUE(openRoute(Routes::changeEmail));
    for (const QSize window : {QSize(360, 640), QSize(320, 568)}) {
        zt::resizeScreen(pages(), window);
        settle();
        pages().render();
        for (const char *name : {"newEmailInput", "codeInput", "passwordInput", "newPasswordInput"}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide").arg(QLatin1String(name)).arg(window.width()).toStdString());
            QQuickItem *field = find(QString::fromLatin1(name));
            ASSERT_TRUE(zt::isShown(field));
            EXPECT_TRUE(zt::placeholderFits(field)) << "room " << field->width();
            EXPECT_GE(sceneBox(field).left(), 0) << "the field runs out of the window";
            EXPECT_LE(sceneBox(field).right(), window.width()) << "the field runs out of the window";
        }
        SCOPED_TRACE(testing::Message() << window.width() << " wide");
        QQuickItem *send = find(QStringLiteral("sendCodeButton"));
        ASSERT_TRUE(zt::isShown(send));
        EXPECT_GE(sceneBox(send).left(), 0) << "the send button runs out of the window";
        EXPECT_LE(sceneBox(send).right(), window.width()) << "the send button runs out of the window";
        EXPECT_FALSE(sceneBox(send).intersects(sceneBox(find(QStringLiteral("codeInput"))))) << "the send button lies over the code";
        EXPECT_EQ(zt::clippedTexts(send), QStringList());
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A learner types, taps a button beside the field that leaves them typing, and types on: the rest
// lands in the same field. On the profile, the bind button tapped with the inviter's field still
// blank; on the change of address, each password's eye.
TEST_F(ProfileEditTest, WhatIsTypedAfterAButtonBesideTheFieldStaysInTheField)
{
    // A window tall enough for the whole profile form, the inviter's field and its button in sight.
    zt::resizeScreen(pages(), QSize(420, 1300));
    ASSERT_TRUE(openRoute(Routes::profileEdit));
    settle();
    auto *editor = zf::Container::instance().find<ProfileEditController>();
    ASSERT_NE(editor, nullptr);
    const auto changeEmail = [] { return zf::Container::instance().tryFind<ChangeEmailController>(); };
    const struct
    {
        const char *field;
        const char *button;
        const char *before;
        const char *after;
        std::function<QString()> entry;
    } cases[] = {
        {"inviteSourceInput", "bindInviteButton", "", "ZK00003J", [editor] { return editor->inviteSource(); }},
        {"passwordInput", "passwordEye", "pass", "-1234", [&] { return changeEmail()->password(); }},
        {"newPasswordInput", "newPasswordEye", "pass", "-1234", [&] { return changeEmail()->newPassword(); }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.button);
        if (QByteArray(k.field) != "inviteSourceInput" && !changeEmail()) {
            editor->openChangeEmail();
            settle();
            ASSERT_TRUE(changeEmail());
        }
        pages().render();
        QQuickItem *field = find(QString::fromUtf8(k.field));
        QQuickItem *button = find(QString::fromUtf8(k.button));
        ASSERT_TRUE(zt::isShown(field) && zt::isShown(button));
        ASSERT_LE(button->mapToScene(QPointF(0, button->height())).y(), pages().window().height());
        ASSERT_TRUE(pages().tap(field));
        zt::typeText(pages().window(), QString::fromUtf8(k.before));
        ASSERT_TRUE(pages().tap(button));
        settle();
        zt::typeText(pages().window(), QString::fromUtf8(k.after));
        EXPECT_EQ(k.entry(), QString::fromUtf8(k.before) + QString::fromUtf8(k.after));
        EXPECT_TRUE(field->hasActiveFocus());
    }
    EXPECT_EQ(backend.countFor(kBind), 0) << "a blank code is not sent";
    EXPECT_EQ(toasts.first(), QStringLiteral("warning:请输入邀请人的邀请码"));
}

} // namespace
