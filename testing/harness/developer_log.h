#pragma once

#include <QStringList>
#include <QtGlobal>

#include <cstring>

namespace zt {

// Collects the critical lines that reach Qt's message output under "zorkamo.log" (the logger's
// developer log) while alive.
class DeveloperLog
{
public:
    DeveloperLog()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&DeveloperLog::handle);
    }
    ~DeveloperLog() { qInstallMessageHandler(m_previous); }
    DeveloperLog(const DeveloperLog &) = delete;
    DeveloperLog &operator=(const DeveloperLog &) = delete;
    const QStringList &lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtCriticalMsg && context.category && std::strcmp(context.category, "zorkamo.log") == 0)
            s_lines << message;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

} // namespace zt
