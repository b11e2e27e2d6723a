#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

// Opens the walkman's word picker sheet over every page. Holds no state of its own besides the
// sheet it has on screen.
class WalkmanWordPickerBottomSheetManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WalkmanWordPickerBottomSheetManager &_instance();
    static WalkmanWordPickerBottomSheetManager *create(QQmlEngine *, QJSEngine *);

    // Without a walkman source registered: nothing. With no words loaded yet: the walkman's
    // word-book selector instead. Otherwise the sheet, once (a second open while it is shown
    // keeps the first).
    Q_INVOKABLE void open();

    // The sheet on screen (tests); null when none is.
    QQuickItem *openSheet() const;

private:
    QPointer<QQuickItem> m_sheet;
};

WalkmanWordPickerBottomSheetManager &walkmanWordPickerBottomSheetManager();
