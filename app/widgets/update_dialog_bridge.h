#pragma once

#include "global/services/update_service.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// `UpdateDialogState` in QML: the update dialog's content and actions, made by the update check.
struct UpdateDialogStateForeign
{
    Q_GADGET
    QML_FOREIGN(UpdateDialogState)
    QML_NAMED_ELEMENT(UpdateDialogState)
};

// Connects the window's update dialog to the update service: `state` is the dialog of the
// service the start-up sequence registered, or null without one.
class UpdateDialogBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UpdateDialogState *state READ state CONSTANT)

public:
    explicit UpdateDialogBridge(QObject *parent = nullptr);

    UpdateDialogState *state() const { return m_state; }

private:
    QPointer<UpdateDialogState> m_state;
};
