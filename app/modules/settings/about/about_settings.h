#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// The about page's addresses and texts. They are settings: a deployment (or a test) replaces
// them in the container's instance. The two agreement addresses come from AgreementLinks.
struct AboutSettings
{
    QString recordFilingNumber = QStringLiteral("京ICP备00000000号");
    QString recordFilingQueryUrl = QStringLiteral("https://beian.miit.gov.cn/");
    QString qqGroupUrl = QStringLiteral("https://www.zorkamo.com/community/group");
    QString customerServiceUrl = QStringLiteral("https://www.zorkamo.com/support/chat");
    QString officialWebsiteUrl = QStringLiteral("https://www.zorkamo.com");
    // The letter's second paragraph: who wrote the tool, and why.
    QString letterGreeting = QStringLiteral(
        "你好！我是Zorkamo的开发者，也是一名俄语学习者。学习俄语的路上，我常常找不到一款顺手的工具："
        "查词、背词、练发音总要在好几个软件之间来回切换。于是我决定自己动手，把这些功能放进一个应用里，"
        "希望它能让你的每一天学习都更轻松一点。");
    QString legalNotice = QStringLiteral("© Zorkamo 保留所有权利");

    static AboutSettings &settings();
};

// The way into the developer tools: the six-digit access code, which is a setting, compared
// without revealing through timing how much of an entry was right. A wrong entry starts a pause
// in which no entry is compared; from the third wrong entry in a row the pause is long.
class DeveloperAccessGate
{
public:
    enum class Result { accepted, refused, paused };

    static constexpr std::chrono::milliseconds shortPause{1000};
    static constexpr std::chrono::milliseconds longPause{30000};
    static constexpr int failuresBeforeLongPause = 3;

    // The build setting ZORKAMO_DEVELOPER_ACCESS_CODE; empty opens nothing.
    QString accessCode = configuredAccessCode();
    static QString configuredAccessCode();

    // The entry exactly as typed (no trimming).
    Result check(const QString &entered);
    bool isPaused() const;
    // Whether an entry was accepted in this run: the developer tools open only then.
    bool wasAccepted() const { return m_accepted; }

    // Whether the two texts are equal; takes the same time whatever they hold.
    static bool constantTimeEquals(const QString &a, const QString &b);

    // Process-wide, so leaving and reopening the page does not end a pause.
    static DeveloperAccessGate &instance();

private:
    int m_failures = 0;
    qint64 m_pausedUntilMs = 0;
    bool m_accepted = false;
};
