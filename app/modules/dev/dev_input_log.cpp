#include "dev_input_log.h"

#include "utils/log_utils.h"

QString DevInputLog::changeLine(const QString &text)
{
    return QStringLiteral("输入内容：") + QString::number(text.size()) + QStringLiteral(" 个字符");
}

void DevInputLog::changed(const QString &text) { LogUtils::printLog(tag, changeLine(text)); }

void DevInputLog::submitted() { LogUtils::printLog(tag, QStringLiteral("提交按钮被点击")); }
