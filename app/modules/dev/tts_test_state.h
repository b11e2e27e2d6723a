#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The speech test page's own state: the text to speak, the running flag and the status line, and
// the tests on the hybrid speech service. A test that returns after the page closed changes nothing.
class TtsTestState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool isTesting READ isTesting NOTIFY isTestingChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString engineName READ engineName NOTIFY engineChanged)
    Q_PROPERTY(bool systemAvailable READ systemAvailable NOTIFY engineChanged)

public:
    static inline const QString russianSample = QStringLiteral("Привет! Как дела?");
    static inline const QString chineseSample = QStringLiteral("你好，这是语音测试。");

    explicit TtsTestState(QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isTesting() const { return m_isTesting; }
    QString status() const { return m_status; }
    QString engineName() const;
    bool systemAvailable() const;

    QCoro::Task<void> testSystemTts();
    QCoro::Task<void> testEdgeTts();
    QCoro::Task<void> testConnection();
    QCoro::Task<void> clearCache();
    QCoro::Task<void> stop();

    Q_INVOKABLE void useRussian();
    Q_INVOKABLE void useChinese();
    Q_INVOKABLE void runSystemTest();
    Q_INVOKABLE void runEdgeTest();
    Q_INVOKABLE void runConnectionTest();
    Q_INVOKABLE void runClearCache();
    Q_INVOKABLE void runStop();

signals:
    void textChanged();
    void isTestingChanged();
    void statusChanged();
    void engineChanged();

private:
    void set(bool testing, const QString &status);
    void setStatus(const QString &status) { set(m_isTesting, status); }

    QString m_text = russianSample;
    bool m_isTesting = false;
    QString m_status = QStringLiteral("准备就绪");
};
