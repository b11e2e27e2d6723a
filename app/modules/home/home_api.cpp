#include "home_api.h"

QCoro::Task<HttpResponse<QList<BannerModel>>> HomeApi::getActiveBanners()
{
    PostArgs<QList<BannerModel>> args;
    args.decoder = &decodeBanners;
    const PostBody body(Json::object());
    co_return co_await m_client.post(activeBannersPath, body, std::move(args));
}
