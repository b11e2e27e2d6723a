#pragma once

#include "base/http_utils.h"
#include "modules/home/banner_model.h"

#include <QList>

#include <qcoro/qcorotask.h>

// The client of the home banners.
class HomeApi
{
public:
    static inline const QString activeBannersPath = QStringLiteral("/api/banners/active");

    explicit HomeApi(HttpUtils &client) : m_client(client) {}

    // POST "/api/banners/active" with {}; the reply's body decoded by decodeBanners. The
    // envelope's success and code are left to the caller.
    QCoro::Task<HttpResponse<QList<BannerModel>>> getActiveBanners();

private:
    HttpUtils &m_client;
};
