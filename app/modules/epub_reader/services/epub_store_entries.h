#pragma once

#include "base/api/json_input.h"
#include "base/model/base_model.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <QList>
#include <QString>
#include <QStringList>

// The entries of a store kept as a list of JSON texts (books, notes): what decodes as `Model`,
// and the texts that do not, kept exactly as stored so that the next write puts them back
// instead of dropping a learner's record it could not read.
template<typename Model>
struct EpubStoredEntries
{
    QList<Model> models;
    QStringList unreadable;

    // Each entry that does not decode is logged under `tag` as `failure` and the error.
    static EpubStoredEntries decode(const QStringList &stored, const QString &tag, const QString &failure)
    {
        EpubStoredEntries out;
        for (const QString &entry : stored) {
            try {
                const std::optional<Json> json = JsonInput::parse(entry.toStdString());
                if (!json)
                    throw DecodeError("不是有效的 JSON");
                out.models << Model::fromJson(*json);
            } catch (...) {
                LogUtils::printLog(tag, failure + zf::errorText(std::current_exception()));
                out.unreadable << entry;
            }
        }
        return out;
    }

    // The texts to store for `models`: theirs, then the unreadable entries unchanged (logged).
    static QStringList encode(const QList<Model> &models, const QStringList &unreadable, const QString &tag,
                              const QString &what)
    {
        QStringList texts;
        for (const Model &model : models)
            texts << QString::fromStdString(model.toJson().dump());
        if (!unreadable.isEmpty())
            LogUtils::printLog(tag, QStringLiteral("保留 %1 条无法解析的%2，原样写回").arg(unreadable.size()).arg(what));
        return texts + unreadable;
    }
};
