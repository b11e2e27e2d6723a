/*
 * Steps through the phrases on a repeating timer and turns animation positions into the numbers
 * that place the bear and the notes. The pose methods depend on nothing but their arguments; the
 * timer moves the phrase index, from which both texts are read. The opening code hands the object
 * to an overlay page and ties its lifetime and its close callback to that page's item.
 */
#include "dancing_bear.h"

#include "widgets_pages.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <numbers>

const std::array<DancingBear::Phrase, 6> DancingBear::phrases{{
    {"Привет! Я танцующий медведь! 🐻", "你好！我是跳舞的狗熊！"},
    {"Давай потанцуем вместе! 💃", "让我们一起跳舞吧！"},
    {"Изучай русский каждый день! 📚", "每天学习俄语！"},
    {"Ты молодец! Продолжай! 🌟", "你真棒！继续加油！"},
    {"Русский язык прекрасен! \u2764\uFE0F", "俄语太美妙了！"},
    {"До встречи! Учись с удовольствием! 👋", "再见！愉快地学习吧！"},
}};

DancingBear::DancingBear(QObject *parent) : QObject(parent)
{
    // Stops with the dialog: the timer goes with this object.
    m_loop = zf::Clock::instance().periodic(phraseInterval, this, [this] {
        m_index = (m_index + 1) % int(phrases.size());
        emit currentPhraseIndexChanged();
    });
}

QString DancingBear::russian() const { return QString::fromUtf8(phrases[std::size_t(m_index)].russian); }
QString DancingBear::chinese() const { return QString::fromUtf8(phrases[std::size_t(m_index)].chinese); }

double DancingBear::cardWidth(bool tabletLandscape, double windowWidth)
{
    return tabletLandscape ? 400 : windowWidth * 0.8;
}

QVariantMap DancingBear::danceTransform(double v)
{
    // At v = 0.25 s is 0.05: 1.05 wide, 0.95 high, tilted about 2.9 degrees; at 0.75 the signs
    // flip.
    const double s = std::sin(2 * std::numbers::pi * v) * 0.05;
    return {{QStringLiteral("scaleX"), 1 + s},
            {QStringLiteral("scaleY"), 1 - s},
            {QStringLiteral("rotation"), s * 180 / std::numbers::pi},
            {QStringLiteral("lift"), std::sin(std::numbers::pi * v) * 15}};
}

QVariantMap DancingBear::noteTransform(int i, double r)
{
    // Notes run 0.33 of a cycle apart, two cycles per run of r: note 1 at r = 0.5 gives m = 0.33,
    // so it is 33 px up at opacity 0.67.
    const double m = std::fmod(2 * r + 0.33 * i, 1.0);
    return {{QStringLiteral("opacity"), std::clamp(1 - m, 0.0, 1.0)},
            {QStringLiteral("scale"), 1 - 0.5 * m},
            {QStringLiteral("x"), std::sin(2 * std::numbers::pi * m + i) * 20 + (i - 1) * 40},
            {QStringLiteral("y"), -100 * m}};
}

void DancingBear::close()
{
    if (onClose)
        onClose();
}

void DancingBearEasterEgg::show(AppOverlay *overlay)
{
    if (!overlay)
        return;
    auto *bear = new DancingBear;
    QQuickItem *entry = overlay->insert(WidgetsPages::widgets_DancingBearDialog,
                                        {{QStringLiteral("bear"), QVariant::fromValue<QObject *>(bear)}});
    // Without an entry nothing owns the parentless bear.
    if (!entry) {
        delete bear;
        return;
    }
    bear->setParent(entry);
    const QPointer<QQuickItem> handle(entry);
    bear->onClose = [handle] { AppOverlay::remove(handle); };
}
