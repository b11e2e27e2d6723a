#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class QJSEngine;
class QQmlEngine;

// Opens the quick look-up sheet for a word over the current page. Every call opens a sheet of
// its own, the newer over the older.
class WordQueryBottomSheetManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString tag = QStringLiteral("WordQueryBottomSheetManager");

    static WordQueryBottomSheetManager &_instance();
    static WordQueryBottomSheetManager *create(QQmlEngine *, QJSEngine *);

    QCoro::Task<void> openWordQueryBottomSheet(QString word);
    Q_INVOKABLE void open(const QString &word);
    // Opens the sheet at once: the sheet, or null when none could be shown.
    QQuickItem *show(const QString &word);

    // The sheets still shown, oldest first.
    QList<QQuickItem *> openSheets() const;
    int openSheetCount() const { return int(openSheets().size()); }

private:
    using QObject::QObject;
    mutable QList<QPointer<QQuickItem>> m_sheets;
};

WordQueryBottomSheetManager &wordQueryBottomSheetManager();
