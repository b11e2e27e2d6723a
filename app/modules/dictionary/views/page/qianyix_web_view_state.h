#pragma once

#include "web_view_tab_state.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The rules of one web-dictionary tab (see WebViewTabState): a failed or timed-out load is logged,
// and the toast "加载页面失败，请稍后重试" follows unless the address is a BKRS address.
class QianyiXWebViewState : public WebViewTabState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit QianyiXWebViewState(QObject *parent = nullptr) : WebViewTabState(parent) {}

    bool isBkrsUrl() const;

protected:
    QString logTag() const override { return QStringLiteral("QianyiXWebViewWidget"); }
    bool quietFailure() const override { return isBkrsUrl(); }
};
