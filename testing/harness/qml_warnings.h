#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

namespace zt {

// Collects, while alive, the lines in which the QML engine says that a binding or a handler of one
// of the application's own files failed (a TypeError, a value it could not assign, ...): each one
// left a property at its last value or stopped a handler half way.
class QmlWarnings
{
public:
    QmlWarnings()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&QmlWarnings::handle);
        s_previous = m_previous;
    }
    ~QmlWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_previous = nullptr;
    }
    QmlWarnings(const QmlWarnings &) = delete;
    QmlWarnings &operator=(const QmlWarnings &) = delete;
    const QStringList &lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        static const QRegularExpression failed(QStringLiteral(
            "TypeError|ReferenceError|Cannot read property|is not a function|Unable to assign|Cannot assign|depends on non-NOTIFYable"));
        if (message.contains(QLatin1String("qrc:/Zorkamo/")) && failed.match(message).hasMatch())
            s_lines << message;
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
    QtMessageHandler m_previous;
};

} // namespace zt
