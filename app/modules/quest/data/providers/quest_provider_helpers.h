/*
 * Fills a level's fixed fields from the plain values of a level table: the texts are decoded as
 * UTF-8, and the knowledge points and questions stay empty lists until the caller sets them.
 */
#pragma once

#include "modules/quest/models/quest_models.h"

// Level fields as the level tables give them.
inline QuestLevelModel::Fields questLevelFields(const char *id, const char *name, const char *description, int icon,
                                                quint32 color, int order, int accuracy, bool unlocked)
{
    QuestLevelModel::Fields fields;
    fields.levelId = QString::fromUtf8(id);
    fields.levelName = QString::fromUtf8(name);
    fields.description = QString::fromUtf8(description);
    fields.iconCode = icon;
    fields.color = color;
    fields.order = order;
    fields.requiredAccuracy = accuracy;
    fields.isUnlocked = unlocked;
    return fields;
}
