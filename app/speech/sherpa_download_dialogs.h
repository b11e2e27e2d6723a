#pragma once

#include "reactive.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>

class SherpaOnnxTtsService;

// The offline voices' download dialogs as the speech services open them. The dialogs are views of
// the widgets layer above (widgets/sherpa_download_dialog.h), which puts itself in place here when a
// window's dialog overlay comes up; before that no window could show them, and none opens.
struct SherpaDownloadDialogs
{
    // The main dialog for the default voices; `onOpenState` hears false once it is no longer the
    // active download dialog (at once when it could not be shown).
    std::function<QCoro::Task<void>(zf::ObservableBool &downloading, std::function<void(bool)> onOpenState,
                                    SherpaOnnxTtsService &service)>
        showMain{};
    // The prompt for one missing alternative voice.
    std::function<void(SherpaOnnxTtsService &service, const QString &key)> showVariant{};

    static SherpaDownloadDialogs &instance()
    {
        static SherpaDownloadDialogs dialogs;
        return dialogs;
    }
};
