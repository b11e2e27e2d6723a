#pragma once

#include "clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The state of the banner carousel: an endless row of n × 20000 virtual pages opened at page
// 10000, page p showing banner p mod n. Every 5 s, when the carousel was created with more than
// one banner, it asks its view to move one page on; a swipe sets the page, so the next step goes
// on from there. With one banner the timer stops at its next tick; with none ticks do nothing.
class BannerCarousel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // [{id, title, imageUrl, linkUrl}] (BannerModel::toVariant), read at every tick.
    Q_PROPERTY(QVariantList banners READ banners WRITE setBanners NOTIFY bannersChanged)
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int realPageIndex READ realPageIndex NOTIFY currentPageChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY bannersChanged)
    // Whether the view's page list is in place and shown (a tick without it does nothing).
    Q_PROPERTY(bool attached MEMBER m_attached)
    // The constants below, for the view.
    Q_PROPERTY(int startPage READ startPageValue CONSTANT)
    Q_PROPERTY(int stepDurationMs READ stepDurationMsValue CONSTANT)

public:
    static constexpr int startPage = 10000;
    static constexpr int pagesPerBanner = 20000;
    static constexpr auto period = std::chrono::seconds(5);
    static constexpr int stepDurationMs = 500;

    static int startPageValue() { return startPage; }
    static int stepDurationMsValue() { return stepDurationMs; }

    explicit BannerCarousel(QObject *parent = nullptr);
    ~BannerCarousel() override;

    QVariantList banners() const { return m_banners; }
    void setBanners(const QVariantList &banners);
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page);
    int realPageIndex() const { return realIndex(m_currentPage, int(m_banners.size())); }
    int pageCount() const { return int(m_banners.size()) * pagesPerBanner; }
    bool timerRunning() const { return m_timer.isActive(); }

    // The banner index of virtual page `page` for `count` banners (non-negative; 0 without banners).
    static int realIndex(int page, int count);
    // The banner of virtual page `page`.
    Q_INVOKABLE QVariantMap bannerAt(int page) const;
    // A tap on the banner of virtual page `page`: opens its link.
    Q_INVOKABLE void handleBannerTap(int page) const;

    void classBegin() override {}
    // The timer starts once, when the carousel is created with its first banner list.
    void componentComplete() override;

signals:
    void bannersChanged();
    void currentPageChanged();
    // The view animates to `page` over stepDurationMs on an ease-in-out curve.
    void advanceRequested(int page);

private:
    void _startTimer();
    void tick();

    QVariantList m_banners;
    int m_currentPage = startPage;
    bool m_attached = true;
    zf::TimerHandle m_timer;
};
