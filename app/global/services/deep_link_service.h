#pragma once

#include "container.h"
#include "method_channel.h"
#include "reactive.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

// Opens the page a "velunar://" or "russian://" link names. Registered by the start-up sequence;
// until then routes that carry such links open the not-found page.
class DeepLinkService
{
public:
    virtual ~DeepLinkService() = default;
    // A link arriving as a route: from the root's routing callback, and from the not-found page
    // for a link the route table did not know.
    virtual QCoro::Task<void> handleDeepLink(QString link) = 0;
    // The handling itself, also of the links the channel brings.
    virtual QCoro::Task<void> _handleDeepLink(QString link) = 0;
    // The link last accepted for handling, none when there is none; the home shell logs it and
    // clears it.
    virtual std::optional<QString> pendingLinkValue() const { return std::nullopt; }
    virtual void clearPendingLink() {}

    static bool isDeepLink(const QString &name)
    {
        return name.startsWith(QLatin1String("russian://")) || name.startsWith(QLatin1String("velunar://"));
    }
};

// Links that open the application from outside, turned into navigation: an invitation opens the
// registration page with its code, a look-up opens the dictionary with the word, and text shared
// to the application is looked up. Links come over the channel "com.mirdax.russian/deep_link"
// (the one that started the application, asked for once, and those pushed while it runs), from
// the root's routing callback and from the not-found page. Only the pages "/register",
// "/dictionary" and "/home" are ever opened from a link.
class AppDeepLinkService final : public QObject, public DeepLinkService, public zf::Lifecycle
{
    Q_OBJECT
public:
    static inline const QString channelName = QStringLiteral("com.mirdax.russian/deep_link");

    explicit AppDeepLinkService(QObject *parent = nullptr);

    static AppDeepLinkService *to();

    void onInit() override;

    QCoro::Task<void> handleDeepLink(QString link) override;
    QCoro::Task<void> _handleDeepLink(QString link) override;

    // The link last accepted for handling; none when empty.
    std::optional<QString> pendingLinkValue() const override;
    void clearPendingLink() override;
    zf::ObservableString pendingLink{QString()};

    // The backend's default host and WeChat's help site: links to either belong to the WeChat
    // login flow.
    QString backendHost;
    QString weChatHelpHost = QStringLiteral("help.wechat.com");
    bool _isWeChatCallback(const QString &link) const;

    // The query of a link as name/value pairs, decoded as a query component ("+" is a blank);
    // a name given twice keeps its last value.
    static QList<QPair<QString, QString>> queryParameters(const QUrl &url);
    // A URI component decoded strictly: none for a "%" not followed by two hexadecimal digits,
    // or bytes that are not UTF-8.
    static std::optional<QString> decodeComponent(const QString &text);
    // The dictionary's route with the word in its query, the word encoded as a URI component
    // (letters, digits and -_.!~*'() stay as they are).
    static QString dictionaryRouteWithQuery(const QString &word);

    void _initializeDeepLinkListener();

private:
    QCoro::Task<void> _handleInitialLink();
    QCoro::Task<zf::MethodResult> _handleMethodCall(zf::MethodCall call);
    void _handleSharedText(const QString &text);
    void _navigateToRegisterWithInviteCode(const QString &code, const QString &challengeId, const QString &makeUpDate);
    void _navigateToRegisterPage(const QString &code, const QString &challengeId, const QString &makeUpDate);
    void _navigateToDictionaryPage();
    void _navigateToDictionary(const QString &word);
    void _navigateToDictionaryPageWithQuery(const QString &word);

    zf::MethodChannel m_channel{channelName};
    std::optional<QString> m_linkInProgress;
    bool m_listening = false;
};
