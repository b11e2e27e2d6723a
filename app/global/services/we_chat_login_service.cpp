/*
 * Passes each SDK response on to the service's observers, from onInit until onClose cuts the
 * connection.
 */
#include "we_chat_login_service.h"

WeChatLoginService::WeChatLoginService(QObject *parent) : QObject(parent), m_sdk(std::make_unique<WeChatSdk>()) {}

void WeChatLoginService::onInit()
{
    zf::Lifecycle::onInit();
    m_responses = connect(m_sdk.get(), &WeChatSdk::response, this, [this](const QVariant &response) {
        // Set before loading ends, so code that reacts to isLoading finds the response already
        // there.
        authResponse.setValue(response);
        isLoading.setValue(false);
        isWaitingForResponse = false;
    });
}

void WeChatLoginService::onClose()
{
    if (m_responses)
        disconnect(m_responses);
    zf::Lifecycle::onClose();
}
