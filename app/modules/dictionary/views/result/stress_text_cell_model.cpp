/*
 * Holds one word form and swaps in its stressed spelling once a look-up answers. Setting a text
 * shows it plain at once and starts the look-up; a failed, unstressed or outdated answer changes
 * nothing.
 */
#include "stress_text_cell_model.h"

#include "base/controller/while_alive.h"
#include "base/http_utils.h"

StressTextCellModel::StressTextCellModel(QObject *parent) : QObject(parent) {}

void StressTextCellModel::setText(const QString &text)
{
    if (text == m_text)
        return;
    // The old stressed spelling is cleared before the signals, or displayText would still return
    // it for the new text.
    m_text = text;
    m_stressedText.clear();
    emit textChanged();
    emit displayTextChanged();
    _loadStress(text);
}

QString StressTextCellModel::stressedTextOf(const StressResult &result)
{
    if (!result.success || !result.hasStress)
        return {};
    if (result.isMultiStress && !result.alternatives.isEmpty())
        return result.alternatives.join(QStringLiteral(" | "));
    return result.stressedWord;
}

QCoro::Task<void> StressTextCellModel::_loadStress(QString text)
{
    if (text.isEmpty() || text == QStringLiteral("-"))
        co_return;
    // Empty once the cell is gone.
    std::optional<StressResult> result;
    try {
        if (stressLookupOverride) {
            result = co_await whileAlive(this, stressLookupOverride(text));
        } else {
            StressService service(httpUtils());
            result = co_await whileAlive(this, service.getStress(text));
        }
    } catch (...) {
        // Any failure of the look-up leaves the cell as it is.
        co_return;
    }
    // If the cell went from "стол" to "дом" during the look-up, the late answer for "стол" stops
    // here.
    if (!result || m_text != text)
        co_return;
    const QString stressed = stressedTextOf(*result);
    if (stressed.isEmpty())
        co_return;
    m_stressedText = stressed;
    emit displayTextChanged();
}
