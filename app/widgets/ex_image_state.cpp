#include "ex_image_state.h"

#include "base/controller/assign_if_changed.h"

#include "photo_browser_state.h"

#include "utils/log_utils.h"
#include "base/request_support.h"

#include <QMetaEnum>

#include <algorithm>

namespace {
const QString kTag = QStringLiteral("ExImage");

bool given(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

QString sizeText(const QVariant &v)
{
    return given(v) ? QString::number(v.toDouble()) : QStringLiteral("null");
}
} // namespace

double ExImageType::value(Kind kind)
{
    switch (kind) {
    case SmallAvatar:
        return 40;
    case Avatar:
        return 64;
    case BigAvatar:
        return 100;
    case Thumbnail:
        return 120;
    case Banner:
    case Picture:
        return -1;
    }
    return -1;
}

QString ExImageType::text(Kind kind)
{
    QString name = QString::fromLatin1(QMetaEnum::fromType<Kind>().valueToKey(kind));
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    return QStringLiteral("ExImageType.") + name;
}

void ExImageState::setExType(ExImageType::Kind type)
{
    const Frame before = frame();
    if (assignIfChanged(this, m_type, type, &ExImageState::exTypeChanged) && frame() != before)
        emit frameChanged();
}
void ExImageState::setFilePath(const QString &path)
{
    const QUrl before = source();
    if (assignIfChanged(this, m_filePath, path, &ExImageState::filePathChanged) && source() != before)
        emit sourceChanged();
}
void ExImageState::setUrl(const QString &url)
{
    const QUrl before = source();
    if (assignIfChanged(this, m_url, url, &ExImageState::urlChanged) && source() != before)
        emit sourceChanged();
}
void ExImageState::setSize(QVariant &field, const QVariant &value, double (ExImageState::*side)() const,
                           void (ExImageState::*requestedChanged)(), void (ExImageState::*sideChanged)())
{
    if (field == value && given(field) == given(value))
        return;
    const double before = (this->*side)();
    field = value;
    emit(this->*requestedChanged)();
    if ((this->*side)() != before)
        emit(this->*sideChanged)();
}
void ExImageState::setRequestedWidth(const QVariant &width)
{
    setSize(m_width, width, &ExImageState::width, &ExImageState::requestedWidthChanged, &ExImageState::widthChanged);
}
void ExImageState::setRequestedHeight(const QVariant &height)
{
    setSize(m_height, height, &ExImageState::height, &ExImageState::requestedHeightChanged, &ExImageState::heightChanged);
}

double ExImageState::width() const
{
    // A missing size takes bigAvatar's value whatever this view's own kind.
    return given(m_width) ? m_width.toDouble() : ExImageType::value(ExImageType::BigAvatar);
}

double ExImageState::height() const
{
    return given(m_height) ? m_height.toDouble() : ExImageType::value(ExImageType::BigAvatar);
}

QUrl ExImageState::source() const
{
    if (!m_filePath.isEmpty())
        return QUrl::fromLocalFile(m_filePath);
    if (!m_url.isEmpty())
        return QUrl(AppUtils::appendHost(m_url));
    return {};
}

ExImageState::Frame ExImageState::frame() const
{
    const int position = int(m_type);
    if (position <= 2)
        return Circle;
    if (position <= 4)
        return Rect;
    return Unclipped;
}

double ExImageState::progressSize(double width, double height)
{
    return std::min(width, height) * 0.2;
}

double ExImageState::failureIconSize(double width)
{
    return width * 0.7;
}

QString ExImageState::buildLine() const
{
    return QStringLiteral("exType: %1, filePath: %2, url: %3, width: %4, height: %5")
        .arg(ExImageType::text(m_type), m_filePath, m_url, sizeText(m_width), sizeText(m_height));
}

void ExImageState::logBuild() const
{
    LogUtils::printLog(kTag, buildLine());
}

void ExImageState::logLoadFailure(const QString &error)
{
    LogUtils::printLog(kTag, QStringLiteral("图片加载失败: ") + error, QStringLiteral("ImageLoad"), LogLevel::debug);
}

void ExImageState::openPhotoBrowser() const
{
    PhotoBrowser::open({PhotoItem{m_url, QString()}}, 0);
}
