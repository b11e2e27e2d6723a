/*
 * Checks the helpers that requests rely on: device description and header encoding, signature hash
 * and host prefix, transcription trimming, UUIDs, error messages and the connectivity probe.
 * Several of them read the one object behind `Api::settings()`, which the tests change in place
 * before calling them. The signature test leaves its field cleared, and the availability test puts
 * back the copy it took at the start. Asynchronous helpers are run through `zt::await`, whose
 * optional result is asserted before its value is used.
 */
#include <gtest/gtest.h>

#include <QHostInfo>

#include "base/api/api.h"
#include "global/global.h"
#include "harness.h"
#include "base/request_support.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

TEST(DeviceInfoUtilsTest, DescriptionAndHeaderEncoding)
{
    // A name of blanks alone counts as missing, like the empty product name, and both get their
    // fallback. Without a product name the version is just the three numbers joined: 10, 0 and
    // 19045 give "10.0.19045".
    const DeviceInfoData blank = DeviceInfoUtils::describe({QStringLiteral("   "), QString(), 10, 0, 19045});
    EXPECT_EQ(blank.deviceName, QStringLiteral("Windows PC"));
    EXPECT_EQ(blank.deviceModel, QStringLiteral("Windows"));
    EXPECT_EQ(blank.systemVersion, QStringLiteral("10.0.19045"));

    // With a product name the numbers move into brackets behind it.
    const DeviceInfoData pro = DeviceInfoUtils::describe({QStringLiteral("desk"), QStringLiteral("Windows 10 Pro"), 10, 0, 19045});
    EXPECT_EQ(pro.systemVersion, QStringLiteral("Windows 10 Pro (10.0.19045)"));
    EXPECT_EQ(DeviceInfoUtils::encodeComponent(pro.systemVersion), QStringLiteral("Windows%2010%20Pro%20(10.0.19045)"));
    // The listed marks pass unchanged, while the slash becomes %2F and 熊 becomes its three UTF-8
    // bytes E7 86 8A, each with a percent sign. The result is plain ASCII, fit for a header.
    EXPECT_EQ(DeviceInfoUtils::encodeComponent(QStringLiteral("a-_.!~*'()b/熊")), QStringLiteral("a-_.!~*'()b%2F%E7%86%8A"));
}

// The device data is read once and served from the cache on every later request.
TEST(DeviceInfoUtilsTest, CachedHeadersStayTheSameOnEveryCall)
{
    const auto first = zt::await(DeviceInfoUtils::instance().getDeviceInfoHeaders());
    // Without this check an unfinished first call would compare equal to later unfinished ones,
    // and the loop would prove nothing.
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->value(QStringLiteral("deviceName")).isEmpty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zt::await(DeviceInfoUtils::instance().getDeviceInfoHeaders()), first) << i;
}

TEST(AppUtilsTest, SignatureAndHost)
{
    Api::settings().package.buildSignature = QStringLiteral("sig");
    // The digest of "sig1700000000000".
    EXPECT_EQ(AppUtils::buildSignatureHash(QStringLiteral("1700000000000")),
              QStringLiteral("675dbfb39799fa7c30b8846bde32eff0de61d0e597b017c678d24ffd5a462949"));
    // Both parts are needed. Here the time is missing, below it is the signature, and each gives
    // an empty hash instead of the digest of the part that is left.
    EXPECT_TRUE(AppUtils::buildSignatureHash(QString()).isEmpty());
    Api::settings().package.buildSignature.clear();
    EXPECT_TRUE(AppUtils::buildSignatureHash(QStringLiteral("1")).isEmpty());

    // A full address stays as it is; a path on the server gets the base URL in front.
    EXPECT_EQ(AppUtils::appendHost(QStringLiteral("https://cdn.x/a.png")), QStringLiteral("https://cdn.x/a.png"));
    EXPECT_EQ(AppUtils::appendHost(QStringLiteral("/uploads/a.png")), Api::settings().baseUrl + QStringLiteral("/uploads/a.png"));
}

TEST(AppUtilsTest, BareTranscription)
{
    // A pair of square brackets or slashes is taken off together with the blanks around and inside
    // it. An opening bracket without its partner stays, and a single "[" is not taken as both ends
    // of a pair, whereas "[]" is a pair around nothing.
    const std::pair<const char *, const char *> cases[] = {
        {"[ˈknʲiɡə]", "ˈknʲiɡə"}, {"/ˈknʲiɡə/", "ˈknʲiɡə"}, {" [ ˈdom ] ", "ˈdom"},
        {"ˈdom", "ˈdom"},         {"[ˈdom", "[ˈdom"},      {"[]", ""},
        {"[", "["},               {"", ""},
    };
    for (const auto &[given, bare] : cases)
        EXPECT_EQ(AppUtils::bareTranscription(QString::fromUtf8(given)), QString::fromUtf8(bare)) << given;
}

TEST(UuidUtilTest, VersionFourLowerCase)
{
    // The third group starts with the version digit 4. The fourth starts with 8, 9, a or b, the
    // digits whose top two bits are 10, as the variant demands.
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    // A purely random digit would fit the variant in 4 of 16 cases, so a single draw could pass by
    // luck.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(form.match(UuidUtil::generateUuid()).hasMatch());
    EXPECT_NE(UuidUtil::generateUuid(), UuidUtil::generateUuid());

    // Fixed bytes show that small values keep their leading zero (0x05 gives "05"). The formatter
    // writes what it is given: byte 0x06 in the version's place stays "06", so the version has to
    // be set before it is called.
    const std::pair<std::array<std::uint8_t, 16>, const char *> cases[] = {
        {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f},
         "00010203-0405-0607-0809-0a0b0c0d0e0f"},
        {{0xff, 0xfe, 0xa0, 0x5b, 0x10, 0xc7, 0x4d, 0x2e, 0x9f, 0x81, 0x00, 0x7a, 0xb3, 0xe4, 0x05, 0x6c},
         "fffea05b-10c7-4d2e-9f81-007ab3e4056c"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(UuidUtil::_formatUuid(bytes), QString::fromLatin1(text)) << text;
}

TEST(NetworkUtilsTest, MessageTable)
{
    // The first three texts share the same exception name, so the more specific wording must win
    // over the general connection message, which "reset" gets. A text that fits no entry gets the
    // last message.
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"SocketException: Connection failed (refused)", "网络或者服务器连接失败，请检查网络设置或稍后重试"},
        {"SocketException: Operation not permitted", "网络权限不足，请检查应用权限设置"},
        {"SocketException: reset", "网络连接异常，请稍后重试"},
        {"TimeoutException after 30s", "请求超时，请检查网络速度"},
        {"HandshakeException", "SSL连接失败，请检查网络安全设置"},
        {"HttpException: bad", "HTTP请求失败，请稍后重试"},
        {"something else", "网络错误，请检查网络连接"},
    };
    for (const auto &[text, message] : cases)
        EXPECT_EQ(NetworkUtils::getNetworkErrorMessage(QString::fromUtf8(text)), QString::fromUtf8(message)) << text;
}

// The connectivity probe answers by a name look-up alone; a look-up that fails is no network,
// not an error. Without a configured probe host it asks the backend's own host, wherever that is.
TEST(NetworkUtilsTest, AvailabilityByNameLookUp)
{
    // A copy, not a reference, since the settings themselves are overwritten below.
    const Api saved = Api::settings();
    // The first two resolve on the machine itself, without a network. "a..b" has an empty label,
    // which no valid host name may have, so its look-up fails everywhere.
    const std::pair<const char *, bool> cases[] = {
        {"localhost", true}, {"127.0.0.1", true}, {"a..b", false},
    };
    for (const auto &[host, available] : cases) {
        SCOPED_TRACE(host);
        Api::settings().connectivityProbeHost = QString::fromLatin1(host);
        const std::optional<bool> answer = zt::await(NetworkUtils::isNetworkAvailable());
        // An empty optional means that no answer came, which is not the same as the answer false.
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, available);
    }

    Api::settings().connectivityProbeHost.clear();
    Api::settings().baseUrl = QStringLiteral("http://127.0.0.1:8123");
    EXPECT_EQ(NetworkUtils::backendProbeHost(), QStringLiteral("127.0.0.1"));
    // The probe stays with the backend's own host, wherever it is: no outside host is asked.
    Api::settings().baseUrl = Api::productionBaseUrl;
    EXPECT_EQ(NetworkUtils::backendProbeHost(), QUrl(Api::productionBaseUrl).host());
    // A backend this machine cannot name answers "no network", whatever the outside world does.
    Api::settings().baseUrl = QStringLiteral("https://a..b");
    const std::optional<bool> unnamed = zt::await(NetworkUtils::isNetworkAvailable());
    ASSERT_TRUE(unnamed);
    EXPECT_FALSE(*unnamed);
    // A backend under this machine's own name (not a loopback literal) is asked itself: the answer
    // is its look-up's, with or without a way out.
    const QString own = QHostInfo::localHostName();
    // Some machines cannot resolve their own name. There the part below is skipped, as a failed
    // look-up would say nothing about the probe.
    if (QHostInfo::fromName(own).error() == QHostInfo::NoError && !QHostInfo::fromName(own).addresses().isEmpty()) {
        Api::settings().baseUrl = QStringLiteral("https://%1:8443").arg(own);
        const std::optional<bool> local = zt::await(NetworkUtils::isNetworkAvailable());
        ASSERT_TRUE(local);
        EXPECT_TRUE(*local) << own.toStdString();
    }
    // A configured host wins over the base URL, which still holds a value from the steps above.
    Api::settings().connectivityProbeHost = QStringLiteral("probe.example");
    EXPECT_EQ(NetworkUtils::backendProbeHost(), QStringLiteral("probe.example"));
    // The settings are shared by the whole process, so later tests would otherwise run with this
    // probe host and base URL.
    Api::settings() = saved;
}

} // namespace
