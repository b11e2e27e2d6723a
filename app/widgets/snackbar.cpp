#include "snackbar.h"

#include "container.h"

QVariantMap SnackbarRequest::toVariant() const
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("message"), message},
            {QStringLiteral("backgroundColor"), backgroundColor.value_or(Snackbar::defaultBackground())},
            {QStringLiteral("textColor"), colorText.value_or(Snackbar::defaultText())},
            {QStringLiteral("position"), position == SnackPosition::top ? QStringLiteral("top") : QStringLiteral("bottom")},
            {QStringLiteral("durationMs"), qint64(duration.count())},
            {QStringLiteral("margin"), margin.value_or(Snackbar::defaultMargin)}};
}

Snackbar &Snackbar::instance()
{
    return zf::Container::instance().service<Snackbar>();
}

void Snackbar::show(const SnackbarRequest &request)
{
    Snackbar &center = instance();
    center.m_last = request;
    ++center.m_count;
    emit center.snackbarRequested(request.toVariant());
}

void Snackbar::show(const QString &title, const QString &message)
{
    show(SnackbarRequest{.title = title, .message = message});
}

void Snackbar::resetForTest()
{
    m_last.reset();
    m_count = 0;
}

SnackbarBridge::SnackbarBridge(QObject *parent) : QObject(parent)
{
    connect(&Snackbar::instance(), &Snackbar::snackbarRequested, this, &SnackbarBridge::show);
}

void SnackbarBridge::show(const QVariantMap &snackbar)
{
    m_snackbar = snackbar;
    m_showing = true;
    emit snackbarChanged();
    m_hide.cancel();
    m_hide = zf::Clock::instance().singleShot(std::chrono::milliseconds(snackbar.value(QStringLiteral("durationMs")).toLongLong()), this,
                                              [this] { dismiss(); });
}

void SnackbarBridge::dismiss()
{
    if (!m_showing)
        return;
    m_showing = false;
    emit snackbarChanged();
}
