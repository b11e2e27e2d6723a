// The reference for the start-up benchmark: the least a Qt Quick program does to put a frame on
// screen (one window, one rectangle), reporting its first frame the way the host program does.
// It ends after that frame; with --stay it goes on running (the memory figure's reference).
// With --step a 100 px square moves on every 50 ms, 20 steps a second, the rate of the me tab's
// light sweep: what any animation at that rate costs before it draws anything of its own. With
// --picture as well the square moves over one picture the size of the window, sampled with linear
// filtering as an Image or a smooth layer is.
#include <QGuiApplication>
#include <QQuickView>
#include <QUrl>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    const QStringList arguments = QCoreApplication::arguments();
    QString qml = QStringLiteral("import QtQuick\nRectangle {\n color: \"white\"\n");
    if (arguments.contains(QStringLiteral("--picture")))
        qml += QStringLiteral(" Rectangle {\n  anchors.fill: parent\n  layer.enabled: true\n  layer.smooth: true\n"
                              "  gradient: Gradient { GradientStop { position: 0; color: \"#334455\" }"
                              " GradientStop { position: 1; color: \"#aa8866\" } }\n }\n");
    if (arguments.contains(QStringLiteral("--step")))
        qml += QStringLiteral(" Rectangle {\n  id: square\n  y: 300\n  width: 100\n  height: 100\n  color: \"red\"\n"
                              "  Timer { interval: 50; repeat: true; running: true;"
                              " onTriggered: square.x = (square.x + 5) % 1000 }\n }\n");
    qml += u'}';
    view.setSource(QUrl(QStringLiteral("data:text/plain,") + QString::fromLatin1(QUrl::toPercentEncoding(qml))));
    view.setGeometry(10, 10, 1280, 720);
    const bool stay = arguments.contains(QStringLiteral("--stay"));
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
