#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "clock.h"

// Connects a toast overlay to ToastUtils: while it exists, toasts are shown through it. Holds the
// toast on screen and hides it when its duration has passed (or when dismissed).
class ToastBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap toast READ toast NOTIFY toastChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY toastChanged)

public:
    explicit ToastBridge(QObject *parent = nullptr);
    ~ToastBridge() override;

    QVariantMap toast() const { return m_toast; }
    bool showing() const { return m_showing; }
    Q_INVOKABLE void dismiss();

signals:
    void toastChanged();

private:
    void show(const QVariantMap &toast);

    QVariantMap m_toast;
    bool m_showing = false;
    zf::TimerHandle m_hide;
};
