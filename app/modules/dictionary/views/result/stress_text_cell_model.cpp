#include "stress_text_cell_model.h"

#include "base/http_utils.h"

StressTextCellModel::StressTextCellModel(QObject *parent) : QObject(parent) {}

StressTextCellModel::~StressTextCellModel()
{
    *m_alive = false;
}

void StressTextCellModel::setText(const QString &text)
{
    if (text == m_text)
        return;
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
    const std::shared_ptr<bool> alive = m_alive;
    StressResult result;
    try {
        if (stressLookupOverride) {
            auto lookup = stressLookupOverride(text);
            result = co_await lookup;
        } else {
            StressService service(httpUtils());
            auto lookup = service.getStress(text);
            result = co_await lookup;
        }
    } catch (const std::exception &) {
        co_return;
    }
    if (!*alive || m_text != text)
        co_return;
    const QString stressed = stressedTextOf(result);
    if (stressed.isEmpty())
        co_return;
    m_stressedText = stressed;
    emit displayTextChanged();
}
