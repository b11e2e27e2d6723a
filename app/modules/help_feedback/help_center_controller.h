#pragma once

#include "base/model/variant_list_model.h"

#include "container.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zf {
class Binding;
}

// One built-in question of the help centre.
struct HelpFaqItem
{
    QString question;
    QString answer;
};

// The help centre's addresses: settings of the deployment (a test replaces them in the
// container's instance).
struct HelpCenterSettings
{
    QString xiaohongshuUrl = QStringLiteral("https://www.xiaohongshu.com/user/profile/zorkamo");
    QString qqGroupUrl = QStringLiteral("https://qm.qq.com/q/zorkamo");
    QString douyinUrl = QStringLiteral("https://www.douyin.com/user/zorkamo");
    QString supportEmail = QStringLiteral("support@zorkamo.com");

    static HelpCenterSettings &settings();
};

// The help centre ("/help"): the sixteen common questions, the community channels and the
// support mailbox. A plain page controller: it loads nothing, so it has no loading state.
class HelpCenterController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The questions in order, with the roles question and answer (the rows of `faqRows()`).
    Q_PROPERTY(QAbstractItemModel *faqRows READ faqRowsModel CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)

public:
    explicit HelpCenterController(QObject *parent = nullptr);

    void onInit() override;

    const QList<HelpFaqItem> &faqs() const { return m_faqs; }
    QVariantList faqRows() const;
    VariantListModel *faqRowsModel() { return &m_faqRowsModel; }
    QString supportEmail() const { return HelpCenterSettings::settings().supportEmail; }
    QString xiaohongshuUrl() const { return HelpCenterSettings::settings().xiaohongshuUrl; }
    QString qqGroupUrl() const { return HelpCenterSettings::settings().qqGroupUrl; }
    QString douyinUrl() const { return HelpCenterSettings::settings().douyinUrl; }

    // The sixteen questions, the last answer naming the support mailbox.
    static QList<HelpFaqItem> builtInFaqs(const QString &supportEmail);

    Q_INVOKABLE void openXiaohongshu();
    Q_INVOKABLE void openDouyin();
    Q_INVOKABLE void openQQGroup();
    // The two feedback pages, pushed directly; they share the FeedbackController registered with
    // this page (registered first when there is none).
    Q_INVOKABLE void openFeedbackPage();
    Q_INVOKABLE void openFeedbackProgressPage();
    // The support mailbox in the user's mail program, or the info toast "无法打开邮箱应用".
    Q_INVOKABLE void launchSupportEmail();

signals:
    void faqsChanged();

private:
    void _loadFaqs();

    QList<HelpFaqItem> m_faqs;
    VariantListModel m_faqRowsModel{{"question", "answer"}};
};

// Registers, lazily, the help centre's controller, the feedback client and the feedback
// controller the two feedback pages share, all released with the help centre.
std::shared_ptr<zf::Binding> helpCenterBinding();
