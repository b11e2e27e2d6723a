#include "enhanced_page_flip_globals.h"

#include <QQmlEngine>

EnhancedPageFlipGlobals &EnhancedPageFlipGlobals::instance()
{
    static EnhancedPageFlipGlobals *globals = new EnhancedPageFlipGlobals;
    return *globals;
}

EnhancedPageFlipGlobals *EnhancedPageFlipGlobals::create(QQmlEngine *, QJSEngine *)
{
    EnhancedPageFlipGlobals *globals = &instance();
    QQmlEngine::setObjectOwnership(globals, QQmlEngine::CppOwnership);
    return globals;
}

void EnhancedPageFlipGlobals::setCurrentPageIndex(int index)
{
    if (index == m_currentPageIndex)
        return;
    m_currentPageIndex = index;
    emit currentPageIndexChanged();
}

void EnhancedPageFlipGlobals::setCurrentPage(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void EnhancedPageFlipGlobals::setImage(int page, const QImage &image)
{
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
    clearImages();
    setCurrentPage(-1);
    setCurrentPageIndex(0);
}
