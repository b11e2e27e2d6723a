#pragma once

#include <QLocale>

#include <optional>

namespace zf {
class Engine;
}

// The root application: route table, initial and unknown routes, locale and translations, the
// routing log and the routing callback that catches deep links arriving as routes.
class App
{
public:
    // Configures the router and shows the root view in the engine's window.
    static void run(zf::Engine *engine);
    // Router, translations and routing callback without a window (tests).
    static void configure();

    // The stored choice ("en", "cn"), else the device's locale.
    static QLocale getLanguage();
};
