#pragma once

#include "modules/epub_reader/models/epub_reader_settings.h"

#include <QString>

#include <qcoro/qcorotask.h>

class SpService;

// The reader settings as one JSON text under "epub_reader_settings". Keeps no state. Reading never
// fails: a missing or damaged entry (logged) gives the defaults and stays as it is until the next
// save replaces it.
class EpubReaderSettingsService
{
public:
    static inline const QString storageKey = QStringLiteral("epub_reader_settings");
    static inline const QString tag = QStringLiteral("EpubReaderSettingsService");

    // `sp` defaults to the container's preferences.
    explicit EpubReaderSettingsService(SpService *sp = nullptr) : m_sp(sp) {}

    QCoro::Task<EpubReaderSettings> getSettings();
    // True when the store took the text.
    QCoro::Task<bool> saveSettings(EpubReaderSettings settings);

private:
    SpService *prefs() const;
    SpService *m_sp;
};
