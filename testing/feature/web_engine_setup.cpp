// What Qt WebEngine needs of the application, set before the test main makes it, for the programs
// whose pages embed a web view (the dictionary's web tabs, the stress page's reference tab). As in
// the application, the web engine's QML module loads when the first view is made, so a test that
// never shows one never loads the engine. As root (CI) Chromium runs only without its sandbox.
#include "engine.h"

#include <QByteArray>

#include <unistd.h>

namespace {

const bool webEngineReady = [] {
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    zf::prepareForWebEngine();
    return true;
}();

} // namespace
