#include "base/next_frame.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <memory>

namespace NextFrame {

QQuickWindow *shownWindow()
{
    QQuickWindow *window = nullptr;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        for (QWindow *candidate : QGuiApplication::topLevelWindows())
            if (auto *quick = qobject_cast<QQuickWindow *>(candidate); quick && quick->isVisible())
                window = quick;
    return window;
}

void after(QQuickWindow *window, const QObject *context, std::function<void()> step)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, context ? context : window,
        [connection, step = std::move(step)] {
            QObject::disconnect(*connection);
            step();
        },
        Qt::QueuedConnection);
    window->update();
}

} // namespace NextFrame
