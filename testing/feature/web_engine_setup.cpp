// Qt WebEngine must be set up before the test main makes its application; the dictionary's web
// tabs and the stress page's reference tab embed its view. As root (CI) Chromium runs only
// without its sandbox. A test program links this (zorkamo_web_engine_setup) to have it.
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <QByteArray>

#include <unistd.h>

namespace {

const bool webEngineReady = [] {
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QtWebEngineQuick::initialize();
    return true;
}();

} // namespace
