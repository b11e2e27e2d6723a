#pragma once

#include "share_utils.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <optional>
#include <stdexcept>

// A share sheet for tests: records every request (with the bytes its files held while the sheet
// was open) and answers at once, or fails with `failWith`.
class FakeShareSheet : public ShareSheet
{
public:
    QList<ShareRequest> requests;
    // Per request, the contents of its files at the time they were offered.
    QList<QList<QByteArray>> fileBytes;
    std::optional<QString> failWith;
    QString result = QStringLiteral("done");

    QCoro::Task<QString> open(ShareRequest request) override
    {
        QList<QByteArray> bytes;
        for (const QString &path : request.files) {
            QFile file(path);
            bytes.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        requests.append(request);
        fileBytes.append(bytes);
        if (failWith)
            throw std::runtime_error(failWith->toStdString());
        co_return result;
    }
};
