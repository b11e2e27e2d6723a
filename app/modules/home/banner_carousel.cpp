/*
 * Maps an ever-growing page number onto a short banner list and moves it on with a timer. tick()
 * raises the current page first and then asks the view to follow, while a tap goes through
 * bannerAt() to BannerLinks::open().
 */
#include "banner_carousel.h"

#include "base/controller/assign_if_changed.h"

#include "modules/home/banner_links.h"

BannerCarousel::BannerCarousel(QObject *parent) : QObject(parent) {}

BannerCarousel::~BannerCarousel()
{
    m_timer.cancel();
}

void BannerCarousel::setBanners(const QVariantList &banners)
{
    // realPageIndex depends on the list's length but notifies through currentPageChanged, so a new
    // list must emit that signal too.
    if (assignIfChanged(this, m_banners, banners, &BannerCarousel::bannersChanged))
        emit currentPageChanged();
}

void BannerCarousel::setCurrentPage(int page)
{
    assignIfChanged(this, m_currentPage, page, &BannerCarousel::currentPageChanged);
}

int BannerCarousel::realIndex(int page, int count)
{
    if (count <= 0)
        return 0;
    // C++ keeps the dividend's sign: with 3 banners page 10000 gives 1, while page -1 gives -1 and
    // is raised to 2.
    const int r = page % count;
    return r < 0 ? r + count : r;
}

QVariantMap BannerCarousel::bannerAt(int page) const
{
    if (m_banners.isEmpty())
        return {};
    return m_banners.at(realIndex(page, int(m_banners.size()))).toMap();
}

void BannerCarousel::handleBannerTap(int page) const
{
    const QVariantMap banner = bannerAt(page);
    BannerLinks::open(banner.value(QStringLiteral("linkUrl")).toString(), banner.value(QStringLiteral("title")));
}

void BannerCarousel::componentComplete()
{
    _startTimer();
}

void BannerCarousel::_startTimer()
{
    if (m_banners.size() > 1)
        m_timer = zf::Clock::instance().periodic(period, this, [this] { tick(); });
}

void BannerCarousel::tick()
{
    if (m_banners.isEmpty())
        return;
    if (m_banners.size() == 1) {
        m_timer.cancel();
        return;
    }
    if (!m_attached)
        return;
    setCurrentPage(m_currentPage + 1);
    emit advanceRequested(m_currentPage);
}
