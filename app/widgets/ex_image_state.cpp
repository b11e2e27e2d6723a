#include "ex_image_state.h"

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

#define EX_SETTER(name, member, type)                                                                                  \
    void ExImageState::name(type value)                                                                                \
    {                                                                                                                  \
        if (member == value && given(member) == given(value))                                                          \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit changed();                                                                                                \
    }
void ExImageState::setExType(ExImageType::Kind type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit changed();
}
void ExImageState::setFilePath(const QString &path)
{
    if (path == m_filePath)
        return;
    m_filePath = path;
    emit changed();
}
void ExImageState::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit changed();
}
EX_SETTER(setRequestedWidth, m_width, const QVariant &)
EX_SETTER(setRequestedHeight, m_height, const QVariant &)
#undef EX_SETTER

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
