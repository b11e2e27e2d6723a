// zorkamo_client: the program the user starts. It opens the window, starts the engine with the
// application bundle from the "data" folder beside the program, registers the plugins and runs
// the event loop until the window is closed.

#include "engine.h"
#include "host_platform.h"
#include "host_window.h"

#include <QDir>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(g_signalPipe[1], &byte, 1);
}

// A termination request from the session (logout, `kill`) closes the program like closing its
// window would.
void quitOnTerminationSignals(QObject *parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [] {
        char byte;
        [[maybe_unused]] auto n = ::read(g_signalPipe[0], &byte, 1);
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication::setApplicationName(QStringLiteral("Zorkamo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Zorkamo"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZORKAMO_VERSION));
    // The dictionary's web tabs embed Qt WebEngine, whose QML module loads when a tab first shows
    // (linking it here would add its load to every start).
    zf::prepareForWebEngine();
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    quitOnTerminationSignals(&app);
    // OpenGL where there is a GPU; the software renderer where OpenGL would run on the CPU.
    host::applySceneGraphChoice();

    // The bundle is found beside the executable, never through the working directory.
    const QString data = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    const zf::EngineProject project = host::bundleProject(data, host::commandLineArgumentsUtf8(argc, argv));

    auto window = std::make_unique<host::EngineWindow>(project);
    if (!window->openWindow(QStringLiteral("Zorkamo"), QPoint(10, 10), QSize(1280, 720))) {
        window.reset();
        return 1;
    }
    window->setQuitWhenClosed(true);
    const int rc = app.exec();
    window.reset();
    return rc == 0 ? 0 : rc;
}
