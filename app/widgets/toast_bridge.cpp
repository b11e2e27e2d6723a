/*
 * Passes toast requests from ToastCenter on to QML, being attached there from construction to
 * destruction. A new toast replaces the one on show.
 */
#include "toast_bridge.h"

#include "utils/toast_utils.h"

ToastBridge::ToastBridge(QObject *parent) : QObject(parent)
{
    ToastCenter::instance().attach(this);
    connect(&ToastCenter::instance(), &ToastCenter::toastRequested, this, &ToastBridge::show);
}

ToastBridge::~ToastBridge()
{
    ToastCenter::instance().detach(this);
}

void ToastBridge::show(const QVariantMap &toast)
{
    m_toast = toast;
    m_showing = true;
    emit toastChanged();
    // Otherwise the former toast's timer would hide this one too early.
    m_hide.cancel();
    m_hide = zf::Clock::instance().singleShot(std::chrono::milliseconds(toast.value(QStringLiteral("durationMs")).toLongLong()),
                                              this, [this] { dismiss(); });
}

void ToastBridge::dismiss()
{
    if (!m_showing)
        return;
    m_showing = false;
    emit toastChanged();
}
