#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class DictionaryController;
class QQmlEngine;
class QJSEngine;

// The dictionary page's way to its two plain pages and back: the history page, whose result (a
// word) is put in the search field and searched, and the help page. Also the history page's
// delete and clear actions with their toasts.
class DictionaryPageNavigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static DictionaryPageNavigator *create(QQmlEngine *, QJSEngine *) { return new DictionaryPageNavigator; }

    static inline const QString deletedToast = QStringLiteral("历史记录已删除");
    static inline const QString clearedToast = QStringLiteral("历史记录已清空");
    // A delete or clear whose save failed says so instead of showing its success toast: the
    // stored history still holds the words, and they would be back at the next start.
    static inline const QString saveFailedToast = QStringLiteral("历史记录保存失败，请稍后重试");

    // Pushes the history page; when it closes with a word, that word is searched.
    Q_INVOKABLE static void openHistory(DictionaryController *controller);
    Q_INVOKABLE static void openHelp();
    // What the page does with the history page's result.
    static void applyHistoryResult(DictionaryController *controller, const QVariant &result);

    // Removes the entry at `position` of the whole history, or all of it, then shows the success
    // toast, or an error toast when the store write failed.
    Q_INVOKABLE static void deleteHistoryItem(DictionaryController *controller, int position);
    Q_INVOKABLE static void clearHistory(DictionaryController *controller);
    static QCoro::Task<bool> _deleteHistoryItem(QPointer<DictionaryController> controller, int position);
    static QCoro::Task<bool> _clearHistory(QPointer<DictionaryController> controller);
};
