/*
 * Keeps the curl's shared values in a single object that C++ and QML both reach, and counts a
 * version up whenever a snapshot is stored or removed.
 */
#include "enhanced_page_flip_globals.h"

#include "base/controller/assign_if_changed.h"

#include <QQmlEngine>

EnhancedPageFlipGlobals &EnhancedPageFlipGlobals::instance()
{
    // Allocated once and not deleted, so it outlives static destruction at exit.
    static EnhancedPageFlipGlobals *globals = new EnhancedPageFlipGlobals;
    return *globals;
}

EnhancedPageFlipGlobals *EnhancedPageFlipGlobals::create(QQmlEngine *, QJSEngine *)
{
    EnhancedPageFlipGlobals *globals = &instance();
    // Without this the QML engine could take ownership and delete an object that C++ still uses.
    QQmlEngine::setObjectOwnership(globals, QQmlEngine::CppOwnership);
    return globals;
}

void EnhancedPageFlipGlobals::setCurrentPageIndex(int index)
{
    assignIfChanged(this, m_currentPageIndex, index, &EnhancedPageFlipGlobals::currentPageIndexChanged);
}

void EnhancedPageFlipGlobals::setCurrentPage(int page)
{
    assignIfChanged(this, m_currentPage, page, &EnhancedPageFlipGlobals::currentPageChanged);
}

void EnhancedPageFlipGlobals::setImage(int page, const QImage &image)
{
    // A null image is ignored and leaves the page's earlier snapshot in place.
    if (image.isNull())
        return;
    m_images.insert(page, image);
    ++m_imageVersion;
    emit imagesChanged();
}

void EnhancedPageFlipGlobals::clearImage(int page)
{
    if (m_images.remove(page) > 0) {
        ++m_imageVersion;
        emit imagesChanged();
    }
}

void EnhancedPageFlipGlobals::clearImages()
{
    if (m_images.isEmpty())
        return;
    m_images.clear();
    ++m_imageVersion;
    emit imagesChanged();
}

void EnhancedPageFlipGlobals::reset()
{
    // The version is not set back to 0; it only counts on.
    clearImages();
    setCurrentPage(-1);
    setCurrentPageIndex(0);
}
