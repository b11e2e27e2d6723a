/*
 * Passes words and error reports from QML to handlers installed in C++, through one process-wide
 * object.
 */
#include "word_query_opener.h"

#include "utils/log_utils.h"

#include <QJSEngine>

namespace {
const QString kTag = QStringLiteral("WordQueryOpener");
}

WordQueryOpener &WordQueryOpener::instance()
{
    static WordQueryOpener opener;
    return opener;
}

WordQueryOpener *WordQueryOpener::create(QQmlEngine *, QJSEngine *)
{
    WordQueryOpener *opener = &instance();
    // The QML engine would otherwise own the object create() returns and delete it, though it is a
    // static.
    QJSEngine::setObjectOwnership(opener, QJSEngine::CppOwnership);
    return opener;
}

void WordQueryOpener::open(const QString &word)
{
    QString lookup = word;
    // Accents go before trimming, so input of only accents and spaces ends up empty and is
    // ignored; "за́мок" becomes "замок".
    lookup.remove(QChar(0x0301));
    lookup = lookup.trimmed();
    if (lookup.isEmpty())
        return;
    if (!m_handler) {
        LogUtils::printLog(kTag, QStringLiteral("没有单词查询处理程序，忽略: ") + lookup);
        return;
    }
    m_handler(lookup);
}

void WordQueryOpener::report(const QVariant &feedback)
{
    if (!m_reportHandler) {
        LogUtils::printLog(kTag, QStringLiteral("没有单词纠错处理程序，忽略: ")
                                     + feedback.toMap().value(QStringLiteral("word")).toString());
        return;
    }
    m_reportHandler(feedback);
}
