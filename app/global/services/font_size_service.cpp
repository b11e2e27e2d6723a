/*
 * Holds the text scale as a factor together with the named step nearest to it. Start-up loading
 * and setFontSizeValue both clamp first and then go through set, which changes the pair and
 * signals once. The factor is not snapped to its step: 1.1 stays 1.1 and shows as "大 (110%)".
 */
#include "font_size_service.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "qml_singleton.h"
#include "error_text.h"

#include <QQmlEngine>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {
struct Step
{
    double scale;
    const char *label;
};
// Indexed by the enum's value, so the rows must keep the enum's order. The first and last scales
// match minScale and maxScale.
constexpr std::array<Step, 6> kSteps{{{0.75, "极小"}, {0.9, "小"}, {1.0, "标准"}, {1.15, "大"}, {1.35, "超大"}, {1.6, "非常大"}}};

const QString kTag = QStringLiteral("FontSizeService");

double clampScale(double value)
{
    // std::clamp would hand NaN back unchanged, and as NaN never equals itself, set would then
    // signal on every call.
    if (std::isnan(value))
        return 1.0;
    return std::clamp(value, FontSizeScale::minScale, FontSizeScale::maxScale);
}

// The scale as the log has always written it: a whole number keeps its ".0" ("1.0x").
QString scaleText(double scale)
{
    // Fifteen digits hide binary noise, so 1.15 prints as "1.15".
    QString text = QString::number(scale, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}
} // namespace

double FontSizeScale::scale(Value step)
{
    return kSteps[size_t(step)].scale;
}

QString FontSizeScale::label(Value step)
{
    return QString::fromUtf8(kSteps[size_t(step)].label);
}

FontSizeScale::Value FontSizeScale::fromScale(double value)
{
    if (std::isnan(value))
        return standard;
    // Differences are compared after rounding away binary noise, so 1.075 sits exactly between
    // standard and large and the earlier step wins.
    auto distance = [value](double s) { return std::round(std::abs(value - s) * 1e9) / 1e9; };
    size_t best = 0;
    for (size_t i = 1; i < kSteps.size(); ++i)
        if (distance(kSteps[i].scale) < distance(kSteps[best].scale))
            best = i;
    return Value(best);
}

FontSizeService::FontSizeService(QObject *parent) : QObject(parent) {}

FontSizeService *FontSizeService::to()
{
    return zf::Container::instance().find<FontSizeService>();
}

FontSizeService *FontSizeService::create(QQmlEngine *, QJSEngine *) { return zf::qmlSingleton<FontSizeService>(); }

QString FontSizeService::currentText() const
{
    // Rounding matters here: 1.15 * 100 comes out just below 115, and cutting it off would show
    // 114%.
    return QStringLiteral("当前：") + stepLabel() + QStringLiteral(" (") + QString::number(qRound(m_scale * 100)) +
           QStringLiteral("%)");
}

void FontSizeService::set(double clamped)
{
    const auto step = FontSizeScale::fromScale(clamped);
    // Loading the default 1.0 into a fresh service therefore emits nothing.
    if (clamped == m_scale && step == m_step)
        return;
    m_scale = clamped;
    m_step = step;
    // Emitted after both members are updated, because all the properties share this signal and
    // must not show a new scale with an old step.
    emit scaleChanged();
}

void FontSizeService::onInit()
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    if (!sp)
        return;
    try {
        const double stored = sp->getDouble(QString::fromLatin1(key), 1.0);
        const double clamped = clampScale(stored);
        set(clamped);
        // 1.0 is also what a missing key reads as, so writing it back makes sure the key exists. A
        // value out of range is replaced as well: a stored 2.0 becomes 1.6.
        if (stored == 1.0 || clamped != stored)
            sp->setDouble(QString::fromLatin1(key), clamped);
        LogUtils::printLog(kTag, QStringLiteral("加载字体大小设置: ") + stepLabel() + QStringLiteral(" (") +
                                     scaleText(m_scale) + QStringLiteral("x)"));
    } catch (...) {
        set(1.0);
        LogUtils::printLog(kTag, QStringLiteral("加载字体大小设置失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> FontSizeService::setFontSizeValue(double value)
{
    try {
        const double clamped = clampScale(value);
        set(clamped);
        // The scale is already applied by now, so the text does not wait for the write. With no
        // store it is still set and logged, just not kept.
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (sp) {
            // Two results are nested: an empty outer one returns before stepLabel reads a member
            // again, while an inner false is a failed write.
            const std::optional<bool> saved = co_await whileAlive(this, sp->setDouble(QString::fromLatin1(key), clamped));
            if (!saved)
                co_return;
            // The scale stays set; only the next start would not find it.
            if (!*saved) {
                LogUtils::printLog(kTag, QStringLiteral("设置字体大小失败: ") + QStringLiteral("偏好设置写入失败"));
                co_return;
            }
        }
        LogUtils::printLog(kTag, QStringLiteral("设置字体大小: ") + stepLabel() + QStringLiteral(" (") + scaleText(clamped) +
                                     QStringLiteral("x)"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("设置字体大小失败: ") + zf::errorText(std::current_exception()));
    }
}
