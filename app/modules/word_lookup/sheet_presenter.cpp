#include "sheet_presenter.h"

#include "app_overlay.h"
#include "utils/log_utils.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

SheetState::SheetState(QObject *parent) : QObject(parent)
{
    if (QInputMethod *input = QGuiApplication::inputMethod()) {
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &SheetState::keyboardHeightChanged);
        connect(input, &QInputMethod::visibleChanged, this, &SheetState::keyboardHeightChanged);
    }
}

double SheetState::keyboardHeight() const
{
    const QInputMethod *input = QGuiApplication::inputMethod();
    return input && input->isVisible() ? input->keyboardRectangle().height() : 0.0;
}

void SheetState::requestClose()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit closeRequested();
}

QQuickItem *presentSheet(const QUrl &view, SheetState *state)
{
    AppOverlay *overlay = AppOverlay::root();
    QQuickItem *entry =
        overlay ? overlay->insert(view, {{QStringLiteral("sheetState"), QVariant::fromValue<QObject *>(state)}}) : nullptr;
    if (!entry) {
        LogUtils::printLog(QStringLiteral("WordLookupSheets"), QStringLiteral("无法显示底部弹窗: ") + view.toString());
        delete state;
        return nullptr;
    }
    state->setParent(entry);
    const QPointer<QQuickItem> handle(entry);
    QObject::connect(state, &SheetState::closeRequested, entry, [handle] { AppOverlay::remove(handle); });
    return entry;
}
