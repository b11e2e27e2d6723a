#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// Where a tapped word goes to be looked up. Pages and word views only hand a word over; the
// look-up sheet installs itself as the handler. Without a handler a word is only
// logged, so a page that shows tappable words works (silently) in any build.
class WordQueryOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WordQueryOpener &instance();
    static WordQueryOpener *create(QQmlEngine *, QJSEngine *);

    // Opens the look-up for `word`: trimmed and without stress marks; a blank word is ignored.
    Q_INVOKABLE void open(const QString &word);

    // The look-up that `open` calls; an empty function removes it.
    void setHandler(std::function<void(const QString &)> handler) { m_handler = std::move(handler); }
    bool hasHandler() const { return bool(m_handler); }

    // Opens the error report for an entry a page below the look-up shows: a map with "word",
    // "translation", "pronunciation" and "context" (the entry's fields in their order). Without a
    // report handler it is only logged.
    Q_INVOKABLE void report(const QVariant &feedback);
    void setReportHandler(std::function<void(const QVariant &)> handler) { m_reportHandler = std::move(handler); }

private:
    WordQueryOpener() = default;
    std::function<void(const QString &)> m_handler;
    std::function<void(const QVariant &)> m_reportHandler;
};
