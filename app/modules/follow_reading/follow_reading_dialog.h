#pragma once

#include "modules/follow_reading/models/follow_reading_band.h"
#include "modules/follow_reading/models/follow_reading_result.h"
#include "modules/follow_reading/follow_reading_palette.h"

#include "base/model/variant_list_model.h"

#include "reactive.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

// What a caller hands the follow-reading dialog: the reference text, what its four buttons do and
// the five values it shows. The caller owns the values and keeps them up to date; the dialog only
// reads them. `recordingDuration` counts whole seconds; an empty `recordingPath` means there is
// no recording yet. `isBusy` (optional) is true while a start or stop of the caller's waits for
// the engine: the buttons are faded and take no tap meanwhile.
struct FollowReadingDialogInputs
{
    QString text;
    std::function<void()> onStartRecording;
    std::function<void()> onStopRecording;
    std::function<void()> onPlayRecording;
    std::function<void()> onPlayText;
    zf::Observable<bool> *isRecording = nullptr;
    zf::Observable<int> *recordingDuration = nullptr;
    zf::Observable<QString> *recordingPath = nullptr;
    zf::Observable<std::optional<FollowReadingResult>> *followReadingResult = nullptr;
    zf::Observable<bool> *isEvaluating = nullptr;
    zf::Observable<bool> *isBusy = nullptr;
};

// The face of one open follow-reading dialog (FollowReadingDialog.qml): what its status panel,
// result card and buttons show, worked out from the caller's values, and the buttons' calls.
// It closes when asked (close button, a tap outside) or when the caller's values go away.
class FollowReadingDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by FollowReadingDialog::show")

    Q_PROPERTY(QString text READ text CONSTANT)
    // "recording", "idle" or "recorded".
    Q_PROPERTY(QString statusKind READ statusKind NOTIFY statusKindChanged)
    // MM:SS of the running recording.
    Q_PROPERTY(QString durationText READ durationText NOTIFY durationTextChanged)
    // Under "测评完成": "正在评测中..." while the score is awaited, else "点击播放按钮试听".
    Q_PROPERTY(QString recordedHint READ recordedHint NOTIFY recordedHintChanged)
    // "none", "error" or "scores".
    Q_PROPERTY(QString resultKind READ resultKind NOTIFY resultKindChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(QString overallText READ overallText NOTIFY overallTextChanged)
    Q_PROPERTY(QString bandLabel READ bandLabel NOTIFY bandLabelChanged)
    Q_PROPERTY(QColor bandColor READ bandColor NOTIFY bandColorChanged)
    // The four part scores in order: label, fraction (0 to 1), text.
    Q_PROPERTY(QAbstractItemModel *partRows READ partRowsModel CONSTANT)
    // The lower buttons: "stop", "start" or "replay" (play the recording and evaluate again).
    Q_PROPERTY(QString actionKind READ actionKind NOTIFY actionKindChanged)
    // The caller's start or stop waits for the engine: the buttons take no tap.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool isShown READ isShown NOTIFY closeRequested)

public:
    explicit FollowReadingDialogState(FollowReadingDialogInputs inputs, QObject *parent = nullptr);

    QString text() const { return m_inputs.text; }
    QString statusKind() const;
    QString durationText() const;
    QString recordedHint() const;
    QString resultKind() const;
    QString errorText() const;
    QString overallText() const;
    QString bandLabel() const { return band().label; }
    QColor bandColor() const { return band().color; }
    QVariantList partRows() const;
    QAbstractItemModel *partRowsModel() { return &m_partRowsModel; }
    QString actionKind() const { return statusKind() == QLatin1String("recording") ? QStringLiteral("stop")
                                        : hasRecording() ? QStringLiteral("replay") : QStringLiteral("start"); }
    bool isShown() const { return m_shown; }
    bool busy() const { return m_isBusy && m_isBusy->value(); }

    // "MM:SS": whole minutes (two digits at least) and the seconds within the minute.
    static QString formatDuration(int seconds);
    // The filled share of a score bar: the score over 100, held within 0 to 1 (0 when absent).
    static double barFraction(std::optional<double> score);

    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void playRecording();
    Q_INVOKABLE void playText();
    Q_INVOKABLE void close();

signals:
    void statusKindChanged();
    void durationTextChanged();
    void recordedHintChanged();
    void resultKindChanged();
    void errorTextChanged();
    void overallTextChanged();
    void bandLabelChanged();
    void bandColorChanged();
    void actionKindChanged();
    void busyChanged();
    void closeRequested();

private:
    // What the dialog showed last, to tell which values a change of the caller's changed.
    struct Shown
    {
        QString statusKind, durationText, recordedHint, resultKind, errorText, overallText, bandLabel;
        QColor bandColor;
        QString actionKind;
        bool busy = false;
    };
    Shown shownNow() const;
    // Emits the signal of each shown value that differs from what was shown before.
    void refresh();

    FollowReadingBand band() const;
    bool hasRecording() const;
    std::optional<FollowReadingResult> result() const;

    FollowReadingDialogInputs m_inputs;
    QPointer<zf::Observable<bool>> m_isRecording;
    QPointer<zf::Observable<int>> m_recordingDuration;
    QPointer<zf::Observable<QString>> m_recordingPath;
    QPointer<zf::Observable<std::optional<FollowReadingResult>>> m_result;
    QPointer<zf::Observable<bool>> m_isEvaluating;
    QPointer<zf::Observable<bool>> m_isBusy;
    bool m_shown = true;
    Shown m_lastShown;
    VariantListModel m_partRowsModel{{"label", "fraction", "text"}};
};

// The follow-reading dialog's look (FollowReadingDialog.qml), for QML as `FollowReadingDialogStyle`.
class FollowReadingDialogStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static FollowReadingDialogStyle *create(QQmlEngine *, QJSEngine *) { return new FollowReadingDialogStyle; }

    Q_INVOKABLE static QString iconFamily() { return QStringLiteral("Material Icons"); }
    Q_INVOKABLE static QColor recordColor() { return follow_reading_palette::color(QStringLiteral("record")); }
    Q_INVOKABLE static QColor doneColor() { return follow_reading_palette::color(QStringLiteral("done")); }
    Q_INVOKABLE static QColor errorColor() { return follow_reading_palette::color(QStringLiteral("error")); }
    Q_INVOKABLE static QColor neutralGrey() { return follow_reading_palette::color(QStringLiteral("neutralGrey")); }
    Q_INVOKABLE static QColor darkCard() { return follow_reading_palette::color(QStringLiteral("darkCard")); }
    Q_INVOKABLE static QColor lightTitle() { return follow_reading_palette::color(QStringLiteral("lightTitle")); }
    Q_INVOKABLE static double maxWidth() { return 600; }
    Q_INVOKABLE static double widthShare() { return 0.9; }
    Q_INVOKABLE static double heightShare() { return 0.85; }
    Q_INVOKABLE static double cardRadius() { return 32; }
    Q_INVOKABLE static double boxRadius() { return 16; }
    Q_INVOKABLE static double panelRadius() { return 12; }
    Q_INVOKABLE static double pillRadius() { return 20; }
    Q_INVOKABLE static double buttonRadius() { return 14; }
    Q_INVOKABLE static double barRadius() { return 4; }
    // The gap between the score rows, the action buttons, and a button's icon and label.
    Q_INVOKABLE static double gap() { return 10; }
    Q_INVOKABLE static double textBoxMaxHeight() { return 150; }
    Q_INVOKABLE static double blurSigma() { return 10; }
    Q_INVOKABLE static int pulseMillis() { return 600; }
    Q_INVOKABLE static int titleSize() { return 18; }
    Q_INVOKABLE static int textSize() { return 15; }
    Q_INVOKABLE static int labelSize() { return 12; }
    Q_INVOKABLE static int hintSize() { return 13; }
    Q_INVOKABLE static int statusSize() { return 14; }
    Q_INVOKABLE static int clockSize() { return 18; }
    Q_INVOKABLE static int scoreSize() { return 24; }
    Q_INVOKABLE static int iconSize() { return 22; }

};

// Shows the follow-reading dialog over every page and completes when it has closed. Throws when it
// cannot be shown (no window overlay, the view does not load, or a value is missing).
namespace FollowReadingDialog {
QCoro::Task<void> show(FollowReadingDialogInputs inputs);
// The view of the dialog open now, or null (for tests and walks).
QQuickItem *current();
} // namespace FollowReadingDialog
