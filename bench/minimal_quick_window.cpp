// The reference for the start-up benchmark: the least a Qt Quick program does to put a frame on
// screen (one window, one rectangle), reporting its first frame the way the host program does.
#include <QGuiApplication>
#include <QQuickView>
#include <QUrl>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick%0ARectangle { color: \"white\" }")));
    view.setGeometry(10, 10, 1280, 720);
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [] {
        std::fputs("first frame shown\n", stderr);
        std::fflush(stderr);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    view.show();
    return app.exec();
}
