// The reference for the start-up benchmark: the least a Qt Quick program does to put a frame on
// screen (one window, one rectangle), reporting its first frame the way the host program does.
// It ends after that frame; with --stay it goes on running (the memory figure's reference).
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
    const bool stay = QCoreApplication::arguments().contains(QStringLiteral("--stay"));
    bool shown = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [stay, &shown] {
        if (shown)
            return;
        shown = true;
        std::fputs("first frame shown\n", stderr);
        std::fflush(stderr);
        if (!stay)
            QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
    view.show();
    return app.exec();
}
