#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// The Back key (a keyboard's or a remote's) closes the dialog or sheet that holds the keys, as
// Escape does. Qt Quick Controls' popups take Escape by their close policy and leave Back to
// Android alone, so elsewhere a Back pressed over an open popup reached nothing and the popup
// stayed. An application filter, installed when the application object is made, hands a Back
// press or release whose receiver lies in a popup to that receiver as Escape: the popup's close
// policy decides, and a popup whose own keys take Escape (one that must not close that way)
// keeps them. Outside popups Back stays Back, for the pages that go back on it.
//
// It is a QML type only so that the module's registration brings this file into every program
// that shows the kit; nothing creates it.
class PopupBackKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("installed with the application")

public:
    // Installs the filter on the application once; later calls do nothing.
    static void install();

    // True when `item` is a popup's own item or lies inside one.
    static bool insidePopup(const QQuickItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PopupBackKey(QObject *parent) : QObject(parent) {}
};
