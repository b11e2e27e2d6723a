#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The fixed texts of the radio's legal disclaimer dialog.
namespace RadioLegalDisclaimer {

inline const QString title = QStringLiteral("重要声明");
inline const QString banner = QStringLiteral("请仔细阅读以下条款，使用本功能即表示您完全理解并同意承担所有法律责任");
inline const QString confirmTitle = QStringLiteral("用户确认与承诺");
inline const QString buttonLabel = QStringLiteral("我已知晓并承诺");

// The seven notice boxes, each a map: color (for the dark theme when `dark`), icon, title, lines.
QVariantList sections(bool dark = false);
// The five lines under the confirmation title.
QStringList confirmLines();

} // namespace RadioLegalDisclaimer
