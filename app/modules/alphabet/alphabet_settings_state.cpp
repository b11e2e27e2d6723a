/*
 * Reads and writes the learner's two alphabet preferences by one of two paths. While the
 * controller found at construction lives, getters and choosers go through it, and its change
 * signals are passed on. Without one, values come from the preference store under the controller's
 * own keys, and each chooser emits its signal itself.
 */
#include "alphabet_settings_state.h"

#include "base/sp_service.h"
#include "modules/alphabet/alphabet_controller.h"

#include "container.h"

namespace {
SpService *store() { return zf::Container::instance().tryFind<SpService>(); }
} // namespace

// The controller is looked up once, here. One registered later is not picked up, and after its
// destruction the QPointer is null, so the methods turn to the store.
AlphabetTileState::AlphabetTileState(QObject *parent)
    : QObject(parent), m_controller(zf::Container::instance().tryFind<AlphabetController>())
{
    // The controller's values are shown as they change, whoever changes them.
    if (m_controller) {
        connect(m_controller, &AlphabetController::pronunciationTypeChanged, this, &AlphabetTileState::pronunciationTypeChanged);
        connect(m_controller, &AlphabetController::handwritingFontChanged, this, &AlphabetTileState::handwritingFontChanged);
    }
}

QString AlphabetTileState::pronunciationType() const
{
    if (m_controller)
        return m_controller->pronunciationType();
    const SpService *sp = store();
    const QString stored = sp ? sp->getString(AlphabetController::pronunciationTypeKey) : QString();
    // An unset preference and an empty one both read as the default.
    return stored.isEmpty() ? QStringLiteral("human") : stored;
}

QString AlphabetTileState::handwritingFont() const
{
    if (m_controller)
        return m_controller->handwritingFont();
    const SpService *sp = store();
    const QString stored = sp ? sp->getString(AlphabetController::handwritingFontKey) : QString();
    return stored.isEmpty() ? QStringLiteral("MarckScript") : stored;
}

void AlphabetTileState::choosePronunciationType(const QString &type)
{
    if (m_controller) {
        m_controller->setPronunciationType(type);
        return;
    }
    const QString before = pronunciationType();
    if (SpService *sp = store())
        sp->setString(AlphabetController::pronunciationTypeKey, type);
    // The value is read back through the getter, so a missing store or an unchanged choice emits
    // nothing: with nothing stored, choosing "human" stays silent.
    if (pronunciationType() != before)
        emit pronunciationTypeChanged();
}

void AlphabetTileState::chooseHandwritingFont(const QString &font)
{
    if (m_controller) {
        m_controller->setHandwritingFont(font);
        return;
    }
    const QString before = handwritingFont();
    if (SpService *sp = store())
        sp->setString(AlphabetController::handwritingFontKey, font);
    if (handwritingFont() != before)
        emit handwritingFontChanged();
}
