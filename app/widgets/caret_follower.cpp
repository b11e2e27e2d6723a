#include "caret_follower.h"

#include <algorithm>
#include <utility>

CaretFollower::CaretFollower(QObject *parent)
    : QObject(parent)
{
}

void CaretFollower::setField(QQuickItem *field)
{
    if (m_field == field)
        return;
    if (m_field)
        disconnect(m_field, nullptr, this, nullptr);
    m_field = field;
    if (m_field) {
        // Both TextArea and TextEdit announce their caret this way; string-based, since neither
        // type is public API.
        connect(m_field, SIGNAL(cursorRectangleChanged()), this, SLOT(follow()));
        connect(m_field, &QQuickItem::activeFocusChanged, this, &CaretFollower::follow);
    }
    emit fieldChanged();
}

void CaretFollower::setMargin(double margin)
{
    if (qFuzzyCompare(m_margin, margin))
        return;
    m_margin = margin;
    emit marginChanged();
}

// Innermost first. The field's own box (a ScrollView's, whose content the field is) is left to
// the field, which keeps its caret there itself.
QList<QQuickItem *> CaretFollower::enclosingFlickables() const
{
    QList<QQuickItem *> found;
    for (QQuickItem *item = m_field ? m_field->parentItem() : nullptr; item; item = item->parentItem()) {
        if (!item->inherits("QQuickFlickable"))
            continue;
        if (item->property("contentItem").value<QQuickItem *>() == m_field->parentItem())
            continue;
        found << item;
    }
    return found;
}

// A column's height is laid out after the caret has moved: a line typed at the end makes the
// content taller only then, so the caret is followed once more when it does.
void CaretFollower::watch(const QList<QQuickItem *> &flickables)
{
    bool same = m_watched.size() == flickables.size();
    for (qsizetype i = 0; same && i < flickables.size(); ++i)
        same = m_watched.at(i) == flickables.at(i);
    if (same)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_contentHeights))
        disconnect(c);
    m_contentHeights.clear();
    m_watched.clear();
    for (QQuickItem *flickable : flickables) {
        m_watched << flickable;
        m_contentHeights << connect(flickable, SIGNAL(contentHeightChanged()), this, SLOT(follow()));
    }
}

void CaretFollower::follow()
{
    if (!m_field || !m_field->hasActiveFocus())
        return;
    const QList<QQuickItem *> flickables = enclosingFlickables();
    watch(flickables);
    for (QQuickItem *flickable : flickables)
        bringIntoView(flickable);
}

void CaretFollower::bringIntoView(QQuickItem *flickable) const
{
    auto *content = flickable->property("contentItem").value<QQuickItem *>();
    if (!content)
        return;
    const QRectF caret = m_field->mapRectToItem(content, m_field->property("cursorRectangle").toRectF());
    const double contentY = flickable->property("contentY").toDouble();
    const double top = caret.top() - m_margin;
    const double bottom = caret.bottom() + m_margin;
    double target = contentY;
    if (bottom > target + flickable->height())
        target = bottom - flickable->height();
    if (top < target)
        target = top;
    // Within the content: a line typed at the end is reached once the content has grown to it,
    // when its new height brings the caret back here.
    const double first = flickable->property("originY").toDouble() - flickable->property("topMargin").toDouble();
    const double last = first + flickable->property("contentHeight").toDouble() + flickable->property("topMargin").toDouble()
                        + flickable->property("bottomMargin").toDouble() - flickable->height();
    target = std::max(std::min(target, last), first);
    if (!qFuzzyCompare(target + 1.0, contentY + 1.0))
        flickable->setProperty("contentY", target);
}
