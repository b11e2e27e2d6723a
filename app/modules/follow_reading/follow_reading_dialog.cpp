/*
 * Turns the caller's observables into the texts, kinds and colours of the view, and runs one
 * dialog from its insertion in the overlay to its removal. A changed observable leads to
 * refresh(), which compares a new snapshot with the last one to find the signals to emit. Taps
 * travel the other way, to the caller's callbacks, until the dialog closes. A close request, a
 * destroyed view and a destroyed observable all end in close(), whose signal resumes the waiting
 * show().
 */
#include "follow_reading_dialog.h"

#include "follow_reading_pages.h"

#include "base/controller/assign_if_changed.h"

#include "app_overlay.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// The pointer clears itself when the view is destroyed, so current() gives null rather than a
// dangling item.
QPointer<QQuickItem> g_current;

} // namespace

// The pointers are read from m_inputs, not from the moved-from parameter. This relies on m_inputs
// being declared before them, since members are initialised in declaration order.
FollowReadingDialogState::FollowReadingDialogState(FollowReadingDialogInputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_isRecording(m_inputs.isRecording),
      m_recordingDuration(m_inputs.recordingDuration), m_recordingPath(m_inputs.recordingPath),
      m_result(m_inputs.followReadingResult), m_isEvaluating(m_inputs.isEvaluating), m_isBusy(m_inputs.isBusy)
{
    const QList<zf::ObservableObject *> values{m_inputs.isRecording, m_inputs.recordingDuration, m_inputs.recordingPath,
                                               m_inputs.followReadingResult, m_inputs.isEvaluating, m_inputs.isBusy};
    for (zf::ObservableObject *value : values) {
        // isBusy may be null even in a dialog opened through show(), and a null pointer cannot be
        // connected.
        if (!value)
            continue;
        connect(value, &zf::ObservableObject::valueChanged, this, &FollowReadingDialogState::refresh);
        // The caller went away (its page closed): nothing is left to show.
        connect(value, &QObject::destroyed, this, &FollowReadingDialogState::close);
    }
    // The baseline must exist before the first change arrives, or refresh() would compare against
    // empty texts and report values that had not changed.
    m_lastShown = shownNow();
    m_partRowsModel.setRows(partRows());
}

FollowReadingDialogState::Shown FollowReadingDialogState::shownNow() const
{
    // The order must match the members of Shown: most are neighbouring strings, so two swapped
    // entries would still compile and send the wrong signals.
    return {statusKind(), durationText(), recordedHint(), resultKind(), errorText(), overallText(), bandLabel(),
            bandColor(),  actionKind(),   busy()};
}

void FollowReadingDialogState::refresh()
{
    // One snapshot serves all comparisons. If isRecording turns false while a path is set,
    // statusKind goes from "recording" to "recorded" and actionKind from "stop" to "replay", so
    // both signals are due.
    const Shown now = shownNow();
    Shown &last = m_lastShown;
    assignIfChanged(this, last.statusKind, now.statusKind, &FollowReadingDialogState::statusKindChanged);
    assignIfChanged(this, last.durationText, now.durationText, &FollowReadingDialogState::durationTextChanged);
    assignIfChanged(this, last.recordedHint, now.recordedHint, &FollowReadingDialogState::recordedHintChanged);
    assignIfChanged(this, last.resultKind, now.resultKind, &FollowReadingDialogState::resultKindChanged);
    assignIfChanged(this, last.errorText, now.errorText, &FollowReadingDialogState::errorTextChanged);
    assignIfChanged(this, last.overallText, now.overallText, &FollowReadingDialogState::overallTextChanged);
    assignIfChanged(this, last.bandLabel, now.bandLabel, &FollowReadingDialogState::bandLabelChanged);
    assignIfChanged(this, last.bandColor, now.bandColor, &FollowReadingDialogState::bandColorChanged);
    assignIfChanged(this, last.actionKind, now.actionKind, &FollowReadingDialogState::actionKindChanged);
    assignIfChanged(this, last.busy, now.busy, &FollowReadingDialogState::busyChanged);
    // The rows change in place, and only where they differ.
    m_partRowsModel.setRows(partRows());
}

QString FollowReadingDialogState::statusKind() const
{
    // A running recording wins over a path left from an earlier one, so recording again does not
    // show as "recorded".
    if (m_isRecording && m_isRecording->value())
        return QStringLiteral("recording");
    return hasRecording() ? QStringLiteral("recorded") : QStringLiteral("idle");
}

QString FollowReadingDialogState::durationText() const
{
    return formatDuration(m_recordingDuration ? m_recordingDuration->value() : 0);
}

QString FollowReadingDialogState::recordedHint() const
{
    return m_isEvaluating && m_isEvaluating->value() ? QStringLiteral("正在评测中...") : QStringLiteral("点击播放按钮试听");
}

QString FollowReadingDialogState::resultKind() const
{
    // hasError decides before any score is looked at, so a failed record never appears as a row of
    // zeros.
    const std::optional<FollowReadingResult> shown = result();
    if (!shown)
        return QStringLiteral("none");
    return shown->hasError ? QStringLiteral("error") : QStringLiteral("scores");
}

QString FollowReadingDialogState::errorText() const
{
    const std::optional<FollowReadingResult> shown = result();
    return shown && shown->hasError ? shown->failureText() : QString();
}

QString FollowReadingDialogState::overallText() const
{
    const std::optional<FollowReadingResult> shown = result();
    // A missing overall score also reads "0"; bandLabel is what tells it apart from a real zero.
    return shown && shown->overall ? FollowReadingBand::wholeScore(*shown->overall) : QStringLiteral("0");
}

QVariantList FollowReadingDialogState::partRows() const
{
    // Without a result an empty record stands in, so the model keeps its four rows, each with
    // fraction 0 and text "0".
    const FollowReadingResult shown = result().value_or(FollowReadingResult{});
    const std::pair<QString, std::optional<double>> parts[] = {
        {QStringLiteral("发音准确度"), shown.pronunciation},
        {QStringLiteral("流利度"), shown.fluency},
        {QStringLiteral("完整度"), shown.completeness},
        {QStringLiteral("韵律度"), shown.prosody},
    };
    QVariantList rows;
    for (const auto &[label, score] : parts)
        rows.append(QVariantMap{{QStringLiteral("label"), label},
                                {QStringLiteral("fraction"), barFraction(score)},
                                {QStringLiteral("text"), FollowReadingBand::wholeScore(score.value_or(0))}});
    return rows;
}

QString FollowReadingDialogState::formatDuration(int seconds)
{
    // Minutes are not wrapped into hours: 125 gives "02:05", 6000 gives "100:00", and a negative
    // count gives "00:00".
    const int total = std::max(0, seconds);
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(total / 60) + QLatin1Char(':') + twoDigits(total % 60);
}

double FollowReadingDialogState::barFraction(std::optional<double> score)
{
    // NaN has to be caught here, because std::clamp would pass it through. Otherwise 85 gives
    // 0.85, 120 gives 1 and -5 gives 0.
    if (!score || !std::isfinite(*score))
        return 0.0;
    return std::clamp(*score / 100.0, 0.0, 1.0);
}

FollowReadingBand FollowReadingDialogState::band() const
{
    const std::optional<FollowReadingResult> shown = result();
    return FollowReadingBand::of(shown ? shown->overall : std::nullopt);
}

bool FollowReadingDialogState::hasRecording() const { return m_recordingPath && !m_recordingPath->value().isEmpty(); }

std::optional<FollowReadingResult> FollowReadingDialogState::result() const
{
    // The pointer is null once the caller's observable is destroyed; that reads as no result.
    return m_result ? m_result->value() : std::nullopt;
}

void FollowReadingDialogState::startRecording()
{
    // Losing an observable closes the dialog, so the m_shown test also keeps a late tap from
    // calling back into a page that is gone. The other three button methods follow the same rule.
    if (m_shown && m_inputs.onStartRecording)
        m_inputs.onStartRecording();
}

void FollowReadingDialogState::stopRecording()
{
    if (m_shown && m_inputs.onStopRecording)
        m_inputs.onStopRecording();
}

void FollowReadingDialogState::playRecording()
{
    if (m_shown && m_inputs.onPlayRecording)
        m_inputs.onPlayRecording();
}

void FollowReadingDialogState::playText()
{
    if (m_shown && m_inputs.onPlayText)
        m_inputs.onPlayText();
}

void FollowReadingDialogState::close()
{
    // The flag drops before the signal goes out, so a second close, even one made from a handler
    // of the signal, returns here and closeRequested is emitted at most once.
    if (!m_shown)
        return;
    m_shown = false;
    emit closeRequested();
}

namespace FollowReadingDialog {

QCoro::Task<void> show(FollowReadingDialogInputs inputs)
{
    // isBusy is left out of the check because it is optional. As this is a coroutine, the
    // exception reaches the caller when it awaits the task.
    if (!inputs.isRecording || !inputs.recordingDuration || !inputs.recordingPath || !inputs.followReadingResult
        || !inputs.isEvaluating)
        throw std::invalid_argument("follow-reading dialog without its values");
    AppOverlay *overlay = AppOverlay::root();
    if (!overlay)
        throw std::runtime_error("no window overlay for the follow-reading dialog");
    // The state stays with this call, so a view taken away by someone else still ends the wait.
    auto state = std::make_unique<FollowReadingDialogState>(std::move(inputs));
    // The state has no parent yet, so without this the QML engine could take ownership and
    // garbage-collect it while unique_ptr still holds it.
    QQmlEngine::setObjectOwnership(state.get(), QQmlEngine::CppOwnership);
    QQuickItem *entry = overlay->insert(FollowReadingPages::FollowReadingDialog,
                                        {{QStringLiteral("dialogState"), QVariant::fromValue<QObject *>(state.get())}});
    if (!entry)
        throw std::runtime_error("the follow-reading dialog did not load");
    g_current = entry;
    // A handle of its own is needed across the wait, since another show() may point g_current at a
    // different view meanwhile.
    const QPointer<QQuickItem> handle(entry);
    QObject::connect(entry, &QObject::destroyed, state.get(), &FollowReadingDialogState::close);
    // If the dialog was already closed during insertion, the signal has passed and waiting for it
    // would never end.
    if (state->isShown())
        co_await qCoro(state.get(), &FollowReadingDialogState::closeRequested);
    // A null handle means the view was destroyed first; the state then stays with unique_ptr and
    // is freed when this call ends.
    if (handle) {
        // The view goes later; its state goes with it, so no binding of the view outlives it.
        state.release()->setParent(handle);
        AppOverlay::remove(handle);
    }
    // Cleared only if it still names this view, so a dialog opened later stays current.
    if (g_current == handle)
        g_current = nullptr;
}

QQuickItem *current() { return g_current.data(); }

} // namespace FollowReadingDialog
