#pragma once

#include <QStringList>
#include <QtGlobal>

// The quest levels' colours, the module's palette (palette.json, read once): a level's colour is
// named by the table that holds it and its number ("conversation18").

// The colour of the level `name` as ARGB.
quint32 questLevelColor(const char *name);
// Every name the level tables ask the palette for; the palette holds these and no others.
const QStringList &questLevelColorNames();
