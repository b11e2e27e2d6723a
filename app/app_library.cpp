// The application library's entry, called by the host once its plugins are registered.
#include "main.h"

#include "engine.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zorkamo_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zorkamo_WidgetsPlugin)
Q_IMPORT_QML_PLUGIN(Zorkamo_SwitchLanguagePlugin)

extern "C" Q_DECL_EXPORT int zorkamo_app_main(zf::Engine *engine)
{
    // The start runs on the event loop; its failures are handled inside.
    AppMain::main(engine);
    return 0;
}
