#include "epub_limits.h"

EpubLimits &EpubLimits::current()
{
    static EpubLimits limits;
    return limits;
}

EpubRefusal::EpubRefusal(EpubRefusalReason reason, const QString &detail)
    : std::runtime_error((reasonText(reason) + QStringLiteral(": ") + detail).toStdString()), m_reason(reason),
      m_detail(detail)
{
}

QString EpubRefusal::reasonText(EpubRefusalReason reason)
{
    switch (reason) {
    case EpubRefusalReason::tooLarge:
        return QStringLiteral("文件过大");
    case EpubRefusalReason::tooManyEntries:
        return QStringLiteral("压缩包条目过多");
    case EpubRefusalReason::unpacksTooLarge:
        return QStringLiteral("解压后内容过大");
    case EpubRefusalReason::unsafeStructure:
        return QStringLiteral("文件结构不安全");
    case EpubRefusalReason::damaged:
        return QStringLiteral("文件已损坏");
    }
    return QString();
}
