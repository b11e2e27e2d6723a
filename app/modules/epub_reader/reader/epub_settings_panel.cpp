// The reader's settings and the settings panel's operations.
#include "epub_settings_panel.h"

#include "base/controller/while_alive.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/base_controller.h"

#include "modules/epub_reader/reader/epub_reader_log.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"
#include "folders.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>

// Holds the reader's settings in memory, stores them through the settings service and has the book
// laid out again when the page mode changes, a layout change is applied or the defaults return.
// Setters change the members first and emit changed(), so the view follows at once, and then
// launch the save on the owner. Saving and loading log their own failures instead of passing them
// on. Coroutines that go on to use the panel after a wait go through whileAlive and stop when it
// reports false.
EpubSettingsPanel::EpubSettingsPanel(BaseController *owner, Reader reader) : QObject(owner), m_owner(owner), m_reader(std::move(reader)) {}

// Replaces all the settings in memory without storing them; loadSettings() and resetSettings()
// both come through here, and the latter saves afterwards.
void EpubSettingsPanel::applySettings(const EpubReaderSettings &settings)
{
    m_fontSize = settings.fontSize;
    m_lineHeight = settings.lineHeight;
    m_pagePadding = settings.pagePadding;
    m_textColor = settings.textColor();
    m_backgroundColor = settings.backgroundColor();
    m_backgroundImagePath = settings.backgroundImagePath.value_or(QString());
    m_isVerticalScroll = settings.isVerticalScroll;
    m_clickWordAction = settings.clickWordAction;
    // Every opening starts sliding or vertical.
    m_isPageCurl = false;
    emit changed();
}

QCoro::Task<void> EpubSettingsPanel::loadSettings()
{
    try {
        auto reading = m_service.getSettings();
        const EpubReaderSettings settings = co_await reading;
        applySettings(settings);
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("加载设置失败: "));
    }
}

QCoro::Task<void> EpubSettingsPanel::saveReaderSettings()
{
    try {
        // The members are copied before the first wait, so a setting changed while the save runs
        // cannot mix into it; that change needs its own save.
        EpubReaderSettings settings;
        settings.fontSize = m_fontSize;
        settings.lineHeight = m_lineHeight;
        settings.pagePadding = m_pagePadding;
        settings.textColorValue = m_textColor.rgba();
        settings.backgroundColorValue = m_backgroundColor.rgba();
        // An empty path means no picture: the optional then keeps its default instead of holding
        // an empty string.
        if (!m_backgroundImagePath.isEmpty())
            settings.backgroundImagePath = m_backgroundImagePath;
        settings.isVerticalScroll = m_isVerticalScroll;
        settings.clickWordAction = m_clickWordAction;
        auto saving = m_service.saveSettings(settings);
        if (!co_await saving)
            epub_reader_log::line(QStringLiteral("保存设置失败: 存储未接受"));
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("保存设置失败: "));
    }
}

void EpubSettingsPanel::setBackgroundColor(const QColor &colour)
{
    m_backgroundColor = colour;
    // Choosing a colour also drops the picture, in memory and in the stored settings.
    m_backgroundImagePath.clear();
    emit changed();
    m_owner->launch(saveReaderSettings(), QStringLiteral("保存设置失败: "), false);
}

// Meant for a moving slider: nothing is stored or laid out here.
// applyReaderSettingsAndRepaginate() does both once the value is settled.
void EpubSettingsPanel::setFontSizeLive(double value)
{
    assignIfChanged(this, m_fontSize, value, &EpubSettingsPanel::changed);
}

void EpubSettingsPanel::setLineHeightLive(double value)
{
    assignIfChanged(this, m_lineHeight, value, &EpubSettingsPanel::changed);
}

QCoro::Task<void> EpubSettingsPanel::applyReaderSettingsAndRepaginate(bool showToast)
{
    // Without a page size there is no layout to renew, and the method ends before the save as
    // well.
    if (!m_reader.hasPageSize())
        co_return;
    try {
        if (!co_await whileAlive(this, saveReaderSettings()))
            co_return;
        if (co_await whileAlive(this, m_reader.repaginateKeepingPosition()) && showToast)
            ToastUtils::showSuccess(QStringLiteral("已重新分页"));
    } catch (...) {
        epub_reader_log::line(QStringLiteral("应用设置并重新分页失败: ") + epub_reader_log::failureText());
    }
}

void EpubSettingsPanel::setPageMode(int mode)
{
    // Choosing the current mode again ends here, which spares a new layout and its toast.
    if (mode == pageMode() || mode < 0 || mode > 2)
        return;
    // Both flags come from the one number, so they are never true together: going from 2 to 1
    // clears vertical scrolling and sets page curl.
    m_isVerticalScroll = mode == 2;
    m_isPageCurl = mode == 1;
    emit changed();
    m_owner->launch(applyReaderSettingsAndRepaginate(true), QString(), false);
}

void EpubSettingsPanel::setClickWordAction(int action)
{
    // Values out of range are pulled to the nearest action, so 5 becomes 2 and -1 becomes 0. Pages
    // do not depend on it, hence a save without a new layout.
    m_clickWordAction = std::clamp(action, 0, 2);
    emit changed();
    m_owner->launch(saveReaderSettings(), QString(), false);
}

QCoro::Task<void> EpubSettingsPanel::resetSettings()
{
    try {
        // The defaults are in the members before the save copies them, and the new layout starts
        // only after the save has ended.
        applySettings(EpubReaderSettings());
        if (!co_await whileAlive(this, saveReaderSettings()))
            co_return;
        // Opens at the stored reading progress, as the reader's start does.
        m_reader.layOutAgain();
        ToastUtils::showSuccess(QStringLiteral("已恢复为默认设置"));
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("恢复默认设置失败: "));
        ToastUtils::showError(QStringLiteral("恢复默认设置失败"));
    }
}

QCoro::Task<void> EpubSettingsPanel::pickBackgroundImage(QUrl picture)
{
    try {
        if (picture.isEmpty())
            co_return;
        const QString source = picture.isLocalFile() ? picture.toLocalFile() : picture.toString();
        QImageReader reader(source);
        reader.setAutoTransform(true);
        // Only the header is read here: a picture too large to decode is refused before decoding.
        const QSize size = reader.size();
        if (!size.isValid())
            throw std::runtime_error(QStringLiteral("无法识别的图片: %1").arg(reader.errorString()).toStdString());
        // The product is taken in 64 bits because 50000×50000 would overflow an int. A picture of
        // 8000×6000 has 48 million pixels and is refused; 4000×3000 has 12 million and passes.
        if (qint64(size.width()) * size.height() > maxBackgroundSourcePixels)
            throw std::runtime_error(QStringLiteral("图片 %1×%2 像素过大").arg(size.width()).arg(size.height()).toStdString());
        // Scaling is set before read(), so the full-size image need not be kept: 4000×3000 comes
        // out as 1440×1080. Smaller pictures are not enlarged.
        if (size.width() > maxBackgroundSize.width() || size.height() > maxBackgroundSize.height())
            reader.setScaledSize(size.scaled(maxBackgroundSize, Qt::KeepAspectRatio));
        QImage image = reader.read();
        if (image.isNull())
            throw std::runtime_error(reader.errorString().toStdString());
        // JPEG stores no alpha channel, so it is dropped before writing.
        if (image.hasAlphaChannel())
            image = image.convertToFormat(QImage::Format_RGB32);

        const QString folder = QDir(zf::Folders::documents()).filePath(QStringLiteral("epub_backgrounds"));
        if (!QDir().mkpath(folder))
            throw std::runtime_error("无法创建背景图片目录");
        const QString path = QDir(folder).filePath(
            QStringLiteral("background_%1.jpg").arg(zf::Clock::instance().now().toMSecsSinceEpoch()));
        // QSaveFile puts the picture at its final path only on commit(), so a failed write leaves
        // no partial file there.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error(file.errorString().toStdString());
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(85);
        if (!writer.write(image) || !file.commit())
            throw std::runtime_error(QStringLiteral("保存背景图片失败: %1").arg(writer.errorString()).toStdString());

        // Set only once the file is complete; any earlier failure keeps the previous background.
        m_backgroundImagePath = path;
        emit changed();
        m_owner->launch(saveReaderSettings(), QString(), false);
        ToastUtils::showSuccess(QStringLiteral("背景图片设置成功"));
    } catch (...) {
        epub_reader_log::stack(QStringLiteral("选择图片失败: "));
        ToastUtils::showError(QStringLiteral("选择图片失败"));
    }
}
