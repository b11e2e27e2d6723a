#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// The state behind one sheet of this module. The sheet (or its state, when it is done) asks to be
// closed through requestClose(); `isShown` is false from then on, so work that finishes later
// leaves the sheet alone.
class SheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the sheet's opener")
    Q_PROPERTY(bool isShown READ isShown NOTIFY closeRequested)
    // The height an on-screen keyboard takes (0 while none is shown).
    Q_PROPERTY(double keyboardHeight READ keyboardHeight NOTIFY keyboardHeightChanged)

public:
    explicit SheetState(QObject *parent = nullptr);

    bool isShown() const { return m_shown; }
    double keyboardHeight() const;
    Q_INVOKABLE void requestClose();

signals:
    void closeRequested();
    void keyboardHeightChanged();

private:
    bool m_shown = true;
};

// The sheets lie over every page as entries of the window's overlay. Each entry is made from its
// view with the initial property `sheetState`, owns that state, and is taken away when the state asks
// to close. Without a window overlay nothing is shown: the state is released and null comes back.
QQuickItem *presentSheet(const QUrl &view, SheetState *state);
