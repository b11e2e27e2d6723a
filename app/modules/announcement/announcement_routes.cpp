#include "announcement_controller.h"
#include "announcement_detail.h"
#include "announcement_pages.h"
#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"

namespace {
// The list's middleware: every navigation to it goes ahead.
class AnnouncementMiddleware : public zf::Middleware
{
public:
    QCoro::Task<std::optional<QString>> redirect(const QString &) override { co_return std::nullopt; }
};
} // namespace

// The list holds its controller while on the stack; the detail page's state is its own, and its
// controller is made only when looked up.
ZORKAMO_FEATURE_ROUTES(announcement)
{
    return {
        zf::RouteEntry{Routes::announcement, AnnouncementPages::AnnouncementPage, {announcementBinding()},
                       controllerOf<AnnouncementController>(), {std::make_shared<AnnouncementMiddleware>()}},
        zf::RouteEntry{Routes::announcementDetail, AnnouncementPages::AnnouncementDetailPage, {announcementDetailBinding()},
                       {}, {}},
    };
}
