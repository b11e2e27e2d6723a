/*
 * Hands a list of pictures to the viewer page through the router and keeps that page's position
 * and zoom state. PhotoBrowser::open packs each item into a map, and setArguments unpacks it by
 * the same keys before passing on to setItems, so the keys must match on both sides. After that,
 * setCurrentIndex and setZoomedAt change the state, while the indicator text, sources and page
 * steps are computed from it on request.
 */
#include "photo_browser_state.h"

#include "base/request_support.h"

#include "router.h"

#include <algorithm>
#include <cmath>

QVariantMap PhotoItem::toVariant() const
{
    return {{QStringLiteral("url"), url}, {QStringLiteral("path"), path}};
}

PhotoItem PhotoItem::fromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    return {map.value(QStringLiteral("url")).toString(), map.value(QStringLiteral("path")).toString()};
}

void PhotoBrowser::open(const QList<PhotoItem> &items, int index)
{
    QVariantList list;
    for (const PhotoItem &item : items)
        list << item.toVariant();
    zf::PageRequest request;
    request.page = QUrl(pageUrl);
    request.name = routeName;
    request.arguments = QVariantMap{{QStringLiteral("items"), list}, {QStringLiteral("index"), index}};
    zf::Router::instance().toPage(std::move(request));
}

void PhotoBrowserState::setArguments(const QVariant &arguments)
{
    m_arguments = arguments;
    const QVariantMap map = arguments.toMap();
    QList<PhotoItem> items;
    for (const QVariant &item : map.value(QStringLiteral("items")).toList())
        items << PhotoItem::fromVariant(item);
    setItems(items, map.value(QStringLiteral("index")).toInt());
}

void PhotoBrowserState::setItems(const QList<PhotoItem> &items, int index)
{
    m_items = items;
    // An index past the end still lands on a picture: 7 among 3 pictures gives 2. The empty list
    // is handled apart because std::clamp needs an upper bound not below the lower one, and here
    // it would be -1.
    m_currentIndex = items.isEmpty() ? 0 : std::clamp(index, 0, int(items.size()) - 1);
    emit itemsChanged();
    emit currentIndexChanged();
}

void PhotoBrowserState::setCurrentIndex(int index)
{
    if (index == m_currentIndex || index < 0 || index >= m_items.size())
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    // The new picture starts unzoomed.
    if (m_currentZoomed) {
        m_currentZoomed = false;
        emit pagingEnabledChanged();
    }
}

QString PhotoBrowserState::indicatorText() const
{
    return QStringLiteral("%1 / %2").arg(m_currentIndex + 1).arg(m_items.size());
}

QString PhotoBrowserState::sourceAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return {};
    const PhotoItem &item = m_items.at(index);
    if (!item.path.isEmpty())
        return QUrl::fromLocalFile(item.path).toString();
    if (!item.url.isEmpty())
        return AppUtils::appendHost(item.url);
    return {};
}

void PhotoBrowserState::setZoomedAt(int index, bool zoomed)
{
    // Only the picture on screen may switch paging; a report from another page would lock or free
    // the swipe for the wrong picture.
    if (index != m_currentIndex)
        return;
    if (zoomed == m_currentZoomed)
        return;
    m_currentZoomed = zoomed;
    emit pagingEnabledChanged();
}

int PhotoBrowserState::pageStepAfter(double overdrag, double pageWidth) const
{
    // On a page 400 wide the threshold is 100: at the first of three pictures an overdrag of -100
    // gives 1, -99 gives 0, and 100 gives 0 as nothing comes before.
    const double turn = overdragTurnShare * pageWidth;
    if (pageWidth <= 0 || std::abs(overdrag) < turn)
        return 0;
    if (overdrag < 0)
        return m_currentIndex + 1 < m_items.size() ? 1 : 0;
    return m_currentIndex > 0 ? -1 : 0;
}

void PhotoBrowserState::close()
{
    zf::Router::instance().back();
}
