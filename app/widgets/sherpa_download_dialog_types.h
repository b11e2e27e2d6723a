#pragma once

#include "sherpa_download_dialog.h"

#include <QtQml/qqmlregistration.h>

// `SherpaDownloadDialogState` in QML: the offline-voice download dialog that
// SherpaDownloadDialogView shows. Made by the offline voice service, never in QML.
struct SherpaDownloadDialogStateForeign
{
    Q_GADGET
    QML_FOREIGN(SherpaDownloadDialogState)
    QML_NAMED_ELEMENT(SherpaDownloadDialogState)
    QML_UNCREATABLE("Opened by the offline voice service")
};
