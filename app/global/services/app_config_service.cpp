#include "global/services/app_config_service.h"

#include "base/controller/while_alive.h"
#include "base/http_utils.h"
#include "base/model/user_model_factories.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

namespace {
const QString kTag = QStringLiteral("AppConfigService");
void log(const QString &message) { LogUtils::printLog(kTag, message); }

// The application configuration from the backend, handed to the configuration and user managers.
QCoro::Task<void> fetchConfig(HttpUtils *client)
{
    try {
        // The account the request was made for: a learner who signs out (or in as another) while
        // it runs must not get the old token and record back from its answer.
        const QString sessionAtStart = UserManager::_instance().getSessionToken();
        PostArgs<ApiResponse<ConfigBean>> args;
        args.decoder = [](const Json &json) { return AppConfigModelFactory::fromJson(json); };
        const auto response =
            co_await client->post<ApiResponse<ConfigBean>>(QString::fromLatin1(AppConfigService::path), PostBody(Json::object()), args);
        const auto &envelope = response.data;
        if (envelope && envelope->hasCode(2000)) {
            if (envelope->data) {
                ConfigManager::_instance().updateConfig(*envelope->data);
                if (envelope->data->userDto) {
                    if (UserManager::_instance().getSessionToken() != sessionAtStart) {
                        log(QStringLiteral("请求期间登录状态已变化，不更新用户信息"));
                    } else {
                        UserManager::_instance().updateUserInfoFromUserDto(envelope->data->userDto);
                        log(QStringLiteral("已更新用户信息并保存到本地存储"));
                    }
                }
            }
        } else {
            const QString code = envelope && envelope->code ? QString::number(*envelope->code) : QStringLiteral("null");
            log(QStringLiteral("appConfig请求失败: code=") + code);
        }
    } catch (...) {
        log(QStringLiteral("请求AppConfig异常: ") + zf::errorText(std::current_exception()));
    }
}

} // namespace

AppConfigService::AppConfigService(HttpUtils *client, QObject *parent)
    : QObject(parent), m_client(client ? client : &HttpUtils::_instance())
{
}

AppConfigService *AppConfigService::to() { return zf::Container::instance().find<AppConfigService>(); }

QCoro::Task<void> AppConfigService::requestAppConfig(bool forceRefresh)
{
    if (m_inFlight) {
        log(QStringLiteral("已有请求在进行中，跳过重复请求"));
        co_return;
    }
    const QDateTime now = zf::Clock::instance().now();
    if (!forceRefresh && m_lastRequestTime) {
        const qint64 passedMs = m_lastRequestTime->msecsTo(now);
        if (passedMs < std::chrono::duration_cast<std::chrono::milliseconds>(minimumInterval).count()) {
            log(QStringLiteral("距离上次请求仅") + QString::number(passedMs / 1000) + QStringLiteral("秒，使用缓存数据"));
            co_return;
        }
    }
    m_inFlight = true;
    m_lastRequestTime = now;
    // What the backend answers reaches the managers even once the service is gone.
    if (co_await whileAlive(this, fetchConfig(m_client)))
        m_inFlight = false;
}
