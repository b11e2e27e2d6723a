#pragma once

#include "build_paths.h"
#include "harness.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace zt {

// One run of the zorkamo_backend program with its output collected.
class BackendRun
{
public:
    explicit BackendRun(const QStringList &arguments)
    {
        m_process.setProgram(QString::fromUtf8(zorkamoBackendProgram()));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, [this] { m_output += QString::fromLocal8Bit(m_process.readAll()); });
        m_process.start();
    }
    ~BackendRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The address the program announced, empty when it did not come up.
    QString waitUntilListening()
    {
        static const QRegularExpression line(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)\\n"));
        QRegularExpressionMatch match;
        // The program seeds its database before it listens: on a busy machine that takes many
        // seconds, so the wait is bounded only against a program that hangs.
        runUntil([&] { return (match = line.match(m_output)).hasMatch() || m_process.state() == QProcess::NotRunning; },
                 std::chrono::seconds(180));
        return match.hasMatch() ? match.captured(1) : QString();
    }
    // Sends SIGTERM; answers whether the program ended by itself with status 0.
    bool stop()
    {
        m_process.terminate();
        runUntil([&] { return m_process.state() == QProcess::NotRunning; }, std::chrono::seconds(60));
        return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }
    bool ended() { return runUntil([&] { return m_process.state() == QProcess::NotRunning; }, std::chrono::seconds(60)); }
    int exitCode() const { return m_process.exitCode(); }
    const QString &output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

} // namespace zt
