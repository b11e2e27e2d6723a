#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "text_editing_controller.h"

#include "router.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class HybridTtsService;

// The text reader's state and actions: the three input boxes (one mixed box, or a Chinese and a
// Russian box), the character count against the limit, the cutting of the text into segments of
// one language each, reading them aloud one after another, and the export of all of them as one
// MP3 file in the documents folder's "tts_exports", handed to the share dialog.
//
// A reading run is numbered: a stop or a new start ends the old run, and whatever of it is still
// under way (a segment being synthesised, the wait for the end of one) finds its number gone and
// ends without speaking or touching the state. An export goes on when the page closes; it saves
// its file and opens the share dialog without touching the closed controller.
class TtsTextReaderController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(TextEditingController *mixedTextController READ mixedTextController CONSTANT)
    Q_PROPERTY(TextEditingController *chineseTextController READ chineseTextController CONSTANT)
    Q_PROPERTY(TextEditingController *russianTextController READ russianTextController CONSTANT)
    Q_PROPERTY(bool isSplitMode READ isSplitMode WRITE setSplitMode NOTIFY isSplitModeChanged)
    Q_PROPERTY(bool isReading READ isReading NOTIFY isReadingChanged)
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY isExportingChanged)
    Q_PROPERTY(double exportProgress READ exportProgress NOTIFY exportProgressChanged)
    Q_PROPERTY(int currentSegmentIndex READ currentSegmentIndex NOTIFY progressChanged)
    Q_PROPERTY(int totalSegments READ totalSegments NOTIFY progressChanged)
    // currentSegmentIndex / totalSegments, 0 while the total is 0.
    Q_PROPERTY(double readingProgress READ readingProgress NOTIFY progressChanged)
    Q_PROPERTY(int charCount READ charCount NOTIFY charCountChanged)
    // charCount / limit within 0..1, and whether it reached the warning share of the limit.
    Q_PROPERTY(double charShare READ charShare NOTIFY charCountChanged)
    Q_PROPERTY(bool nearLimit READ nearLimit NOTIFY charCountChanged)
    Q_PROPERTY(int limit READ getLimit CONSTANT)
    // What the tablet's reading view shows: the whole input of the current mode.
    Q_PROPERTY(QString readingText READ readingText NOTIFY isReadingChanged)
    // The page's fixed content: the features with the roles icon (a ligature of the icon font),
    // label and tone (the phone shows the first three), the tablet's tips, and the wave card's ten
    // bars with the role level (their height, 0..1).
    Q_PROPERTY(QAbstractItemModel *features READ featuresModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *phoneFeatures READ phoneFeaturesModel CONSTANT)
    Q_PROPERTY(QStringList tips READ tips CONSTANT)
    Q_PROPERTY(QAbstractItemModel *waveHeights READ waveHeightsModel CONSTANT)

public:
    struct _Segment
    {
        QString text;
        QString lang; // "zh" or "ru"
        bool operator==(const _Segment &) const = default;
    };
    struct _Piece
    {
        QString text;
        QString lang;
        bool operator==(const _Piece &) const = default;
    };

    static inline const QString tag = QStringLiteral("TtsTextReader");
    static constexpr int characterLimit = 1000;
    static constexpr double nearLimitShare = 0.9;
    static constexpr int maxSegmentUnits = 280;
    static constexpr auto completionTimeout = std::chrono::seconds(600);
    static constexpr auto restartPause = std::chrono::milliseconds(50);
    static constexpr auto toastQuietTime = std::chrono::seconds(2);
    static inline const QString exportFolderName = QStringLiteral("tts_exports");
    static inline const QString shareSubject = QStringLiteral("智能语音朗读导出");

    TtsTextReaderController();
    ~TtsTextReaderController() override;

    void onInit() override;
    void onClose() override;

    TextEditingController *mixedTextController() const { return m_mixed; }
    TextEditingController *chineseTextController() const { return m_chinese; }
    TextEditingController *russianTextController() const { return m_russian; }
    bool isSplitMode() const { return m_splitMode; }
    void setSplitMode(bool split);
    bool isReading() const { return m_reading; }
    bool isExporting() const { return m_exporting; }
    double exportProgress() const { return m_exportProgress; }
    int currentSegmentIndex() const { return m_current; }
    int totalSegments() const { return m_total; }
    double readingProgress() const { return m_total > 0 ? double(m_current) / m_total : 0.0; }
    int charCount() const { return m_charCount; }
    double charShare() const;
    bool nearLimit() const { return m_charCount >= nearLimitShare * characterLimit; }
    QString readingText() const;
    static QVariantList features();
    static QVariantList phoneFeatures() { return features().mid(0, 3); }
    static QStringList tips();
    static QVariantList waveHeights();
    VariantListModel *featuresModel() { return &m_featuresModel; }
    VariantListModel *phoneFeaturesModel() { return &m_phoneFeaturesModel; }
    VariantListModel *waveHeightsModel() { return &m_waveHeightsModel; }

    static int getLimit() { return characterLimit; }
    int getCurrentLength() const;

    QCoro::Task<void> startReading();
    void stopReading();
    QCoro::Task<void> exportAudio();
    Q_INVOKABLE void play() { startReading(); }
    Q_INVOKABLE void stop() { stopReading(); }
    Q_INVOKABLE void exportFile() { exportAudio(); }

    // User-perceived characters (grapheme clusters) of `text`.
    static int graphemeCount(const QString &text);
    // The UTF-16 length of the first `count` grapheme clusters of `text`.
    static int graphemePrefixLength(const QString &text, int count);

    // The segments of `text`: normalised, cut into language runs and then into sentences of at
    // most maxSegmentUnits code units.
    static QList<_Segment> _buildSegments(const QString &text, const std::optional<QString> &preferredLang = {});
    static QString _normalizeWhitespace(const QString &text);
    static QList<_Piece> _splitToLanguageRuns(const QString &text, const std::optional<QString> &preferredLang);
    static QList<_Segment> _chunkByLengthAndPunct(const QString &text, const QString &lang);
    QList<_Segment> _buildAllSegmentsForExport() const;

    // Writes `bytes` as `fileName` in the export folder (atomically, replacing a file of that
    // name) and answers its path; throws when the name would leave the folder or the write fails.
    static QCoro::Task<QString> _saveToLocalFile(QByteArray bytes, QString fileName);
    // Saves, then offers the file to the share dialog. Throws when the save fails.
    static QCoro::Task<void> _shareAudioBytes(QByteArray bytes, QString fileName);
    // The export folder: the documents folder's "tts_exports".
    static QString exportFolder();

signals:
    void isSplitModeChanged();
    void isReadingChanged();
    void isExportingChanged();
    void exportProgressChanged();
    void progressChanged();
    void charCountChanged();

private:
    void _onTextChanged(TextEditingController *changed);
    void _recomputeCharCount();
    void _throttleToast(const QString &message);
    bool _validateLengthBeforeStart();
    // Speaks the pending segments of run `run` one after another.
    QCoro::Task<void> _playNext(LatestRequest::Ticket run);
    // The pending list of the current input, with the warnings of a start when `warn`.
    std::optional<QList<_Segment>> segmentsOfInput(bool warn) const;
    void setReading(bool reading);
    void setProgress(int current, int total);
    void setExporting(bool exporting);
    void setExportProgress(double progress);

    QPointer<HybridTtsService> _ttsService;
    TextEditingController *m_mixed = nullptr;
    TextEditingController *m_chinese = nullptr;
    TextEditingController *m_russian = nullptr;
    bool m_splitMode = false;
    bool m_reading = false;
    bool m_exporting = false;
    double m_exportProgress = 0.0;
    int m_current = 0;
    int m_total = 0;
    QList<_Segment> _pendingSegments;
    int m_charCount = 0;
    bool _isAdjustingText = false;
    bool _isToastThrottled = false;
    VariantListModel m_featuresModel{{"icon", "label", "tone"}};
    VariantListModel m_phoneFeaturesModel{{"icon", "label", "tone"}};
    VariantListModel m_waveHeightsModel{{"level"}};
    // The readings: each start begins one and ends the one before; a stop or the close ends it,
    // and with it the wait for the end of the segment being spoken (the completion wait), so
    // nothing of an ended reading starts another segment.
    LatestRequest m_runs;
    bool m_closed = false;
};

// The binding of "/text-tts-reader": registers the controller lazily.
class TtsTextReaderBinding : public zf::Binding
{
public:
    void dependencies() override;
};
