#include "check_in_style.h"

#include <QHash>

namespace {

QColor rgba(QRgb value) { return QColor::fromRgba(value); }
QColor alpha(QRgb value, double opacity)
{
    QColor color = QColor::fromRgba(value);
    color.setAlphaF(float(opacity));
    return color;
}

constexpr QRgb kStyleWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kStyleGreen = 0xFF4CAF50;
constexpr QRgb kStyleRed = 0xFFF44336;
constexpr QRgb kStyleBlue = 0xFF2196F3;
constexpr QRgb kPurple = 0xFF9C27B0;
constexpr QRgb kStyleGrey = 0xFF9E9E9E;

QVariantMap cell(const QColor &fill, const QColor &border, const QColor &number, const QString &mark)
{
    return {{QStringLiteral("fill"), fill}, {QStringLiteral("border"), border}, {QStringLiteral("number"), number}, {QStringLiteral("mark"), mark}};
}

} // namespace

QVariantMap CheckInStyle::dayCell(const QString &status, bool inMonth, bool isToday, bool isMakeUp, bool dark)
{
    if (!inMonth)
        return cell(QColor(Qt::transparent), QColor(Qt::transparent), dark ? alpha(kStyleWhite, 0.24) : rgba(0xFFE0E0E0), QString());
    if (status == QStringLiteral("checked"))
        return cell(dark ? rgba(0xFF1B4D3E) : rgba(0xFFC8E6C9), dark ? rgba(0xFF2E7D5E) : rgba(kStyleGreen),
                    dark ? rgba(0xFF81C995) : alpha(kBlack, 0.87), isMakeUp ? QStringLiteral("makeUp") : QStringLiteral("check"));
    if (status == QStringLiteral("missed"))
        return cell(dark ? rgba(0xFF4D1F1F) : rgba(0xFFFFCDD2), dark ? rgba(0xFF7D3333) : rgba(kStyleRed), dark ? rgba(0xFFFF8A80) : alpha(kBlack, 0.87),
                    QStringLiteral("cross"));
    if (status == QStringLiteral("available") && isToday)
        return cell(dark ? rgba(0xFF1E3A5F) : rgba(0xFFE3F2FD), dark ? rgba(0xFF3D5A7F) : rgba(kStyleBlue), dark ? rgba(0xFF64B5F6) : rgba(0xFF1976D2),
                    QString());
    if (status == QStringLiteral("available"))
        return cell(dark ? rgba(0xFF2A2A3E) : rgba(0xFFFAFAFA), dark ? rgba(0xFF3A3A4E) : rgba(0xFFE0E0E0), dark ? alpha(kStyleWhite, 0.7) : alpha(kBlack, 0.87),
                    QString());
    if (status == QStringLiteral("past"))
        return cell(dark ? rgba(0xFF2A1F3D) : rgba(0xFFF3E5F5), dark ? rgba(0xFF3D2E57) : rgba(0xFFCE93D8), dark ? rgba(0xFF757575) : rgba(kStyleGrey),
                    QString());
    return cell(dark ? rgba(0xFF1E1E2E) : rgba(0xFFF5F5F5), dark ? rgba(0xFF2E2E3E) : rgba(0xFFE0E0E0), dark ? rgba(0xFF616161) : rgba(0xFF757575),
                QString());
}

QVariantList CheckInStyle::legend(bool dark)
{
    const auto item = [](const QString &label, const QColor &fill, const QColor &border) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("fill"), fill}, {QStringLiteral("border"), border}};
    };
    return {item(QStringLiteral("已打卡"), alpha(kStyleGreen, 0.3), rgba(kStyleGreen)), item(QStringLiteral("已断签"), alpha(kStyleRed, 0.3), rgba(kStyleRed)),
            item(QStringLiteral("今天"), alpha(kStyleBlue, 0.3), rgba(kStyleBlue)),
            item(QStringLiteral("过去无需签到"), dark ? alpha(kPurple, 0.08) : rgba(0xFFF3E5F5), dark ? alpha(kPurple, 0.2) : rgba(0xFFCE93D8)),
            item(QStringLiteral("未来"), alpha(kStyleGrey, 0.3), rgba(kStyleGrey))};
}

QVariantMap CheckInStyle::checkInButton(const QString &state, bool dark)
{
    const auto look = [](const QColor &background, const QString &icon, const QString &text) {
        return QVariantMap{{QStringLiteral("background"), background}, {QStringLiteral("icon"), icon}, {QStringLiteral("text"), text}};
    };
    if (state == QStringLiteral("checkingIn"))
        return look(QColor(), QString(), QString());
    if (state == QStringLiteral("checkedIn"))
        return look(dark ? rgba(0xFF2A4D3E) : rgba(0xFFBDBDBD), QStringLiteral("check_circle"), QStringLiteral("今日已打卡"));
    if (state == QStringLiteral("ready"))
        return look(QColor(), QStringLiteral("touch_app"), QStringLiteral("立即打卡"));
    return look(dark ? rgba(0xFF3A3A4A) : rgba(0xFFBDBDBD), QStringLiteral("lock"), QStringLiteral("今日任务未完成，不可打卡"));
}

QColor CheckInStyle::surface(bool dark) { return dark ? rgba(0xFF1E1E1E) : rgba(kStyleWhite); }
QColor CheckInStyle::heading(bool dark) { return dark ? rgba(kStyleWhite) : rgba(0xFF333333); }
QColor CheckInStyle::faint(bool dark) { return dark ? alpha(kStyleWhite, 0.54) : rgba(0xFF757575); }
QColor CheckInStyle::label(bool dark) { return dark ? alpha(kStyleWhite, 0.7) : rgba(0xFF616161); }
QColor CheckInStyle::weekday(bool dark) { return dark ? alpha(kStyleWhite, 0.6) : rgba(0xFF616161); }
QColor CheckInStyle::chevron(bool dark) { return dark ? alpha(kStyleWhite, 0.7) : alpha(kBlack, 0.54); }
QColor CheckInStyle::monthTitle(bool dark) { return dark ? rgba(kStyleWhite) : alpha(kBlack, 0.87); }
QColor CheckInStyle::divider(bool dark) { return dark ? alpha(kStyleWhite, 0.1) : alpha(kStyleGrey, 0.2); }
QColor CheckInStyle::infoRow(bool dark) { return dark ? alpha(kStyleWhite, 0.05) : rgba(0xFFF5F7FA); }
QColor CheckInStyle::shimmerBase(bool dark) { return dark ? rgba(0xFF2A2A3E) : rgba(0xFFE0E0E0); }
QColor CheckInStyle::shimmerHighlight(bool dark) { return dark ? rgba(0xFF3A3A50) : rgba(0xFFF5F5F5); }

QString CheckInStyle::icon(const QString &name)
{
    static const QHash<QString, QString> ligatures{
        {QStringLiteral("help"), QStringLiteral("help_outline")},   {QStringLiteral("cross"), QStringLiteral("close")},
        {QStringLiteral("makeUp"), QStringLiteral("add_box")},      {QStringLiteral("info"), QStringLiteral("info_outline")},
        {QStringLiteral("calendar"), QStringLiteral("calendar_today")}, {QStringLiteral("copy"), QStringLiteral("content_copy")},
        {QStringLiteral("clock"), QStringLiteral("schedule")},      {QStringLiteral("forward"), QStringLiteral("chevron_right")},
        {QStringLiteral("prev"), QStringLiteral("chevron_left")},   {QStringLiteral("fire"), QStringLiteral("local_fire_department")},
        {QStringLiteral("error"), QStringLiteral("error_outline")}};
    return ligatures.value(name, name);
}
