/*
 * Walks the shared word data book by book, in the object's sorted key order, collecting distinct
 * word ids until `count` are found or the data runs out.
 */
#include "custom_wordbook_fixture.h"

#include "backend_data.h"

QStringList CustomWordbookTest::wordIds(int count)
{
    QStringList ids;
    const QJsonObject words = zt::BackendData::json(QStringLiteral("vocabulary/words.json")).toObject();
    for (auto book = words.begin(); book != words.end() && ids.size() < count; ++book)
        for (const QJsonValue &word : book.value().toArray()) {
            const QString id = word["wordId"].toString();
            if (!ids.contains(id) && ids.size() < count)
                ids.append(id);
        }
    return ids;
}
