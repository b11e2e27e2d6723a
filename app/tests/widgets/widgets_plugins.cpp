#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zorkamo_WidgetsPlugin)
