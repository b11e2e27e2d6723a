#include "toast_recorder.h"

#include "utils/toast_utils.h"

#include <QVariantMap>

namespace zt {

ToastRecorder::ToastRecorder() : m_spy(&ToastCenter::instance(), &ToastCenter::toastRequested)
{
    ToastUtils::resetForTest();
    ToastCenter::instance().attach(&m_host);
}

ToastRecorder::~ToastRecorder() { ToastCenter::instance().detach(&m_host); }

QStringList ToastRecorder::messages() const
{
    QStringList out;
    for (const QList<QVariant> &toast : m_spy)
        out << toast.at(0).toMap().value(QStringLiteral("message")).toString();
    return out;
}

QStringList ToastRecorder::titles() const
{
    QStringList out;
    for (const QList<QVariant> &toast : m_spy)
        out << toast.at(0).toMap().value(QStringLiteral("title")).toString();
    return out;
}

void ToastRecorder::clear() { m_spy.clear(); }

void ToastRecorder::reset()
{
    m_spy.clear();
    ToastUtils::resetForTest();
}

} // namespace zt
