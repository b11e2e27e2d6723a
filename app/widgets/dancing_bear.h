#pragma once

#include "app_overlay.h"

#include "clock.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <array>

// The dancing-bear easter egg: a dark card with a bouncing bear, a pulsing spotlight, rising
// notes and a short Russian phrase with its Chinese translation, the next one every 3 s.
class DancingBear : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by DancingBearEasterEgg")
    Q_PROPERTY(int currentPhraseIndex READ currentPhraseIndex NOTIFY currentPhraseIndexChanged)
    Q_PROPERTY(QString russian READ russian NOTIFY currentPhraseIndexChanged)
    Q_PROPERTY(QString chinese READ chinese NOTIFY currentPhraseIndexChanged)
    // The animations' periods: the dance and the pulse play back and forth, the notes forwards.
    Q_PROPERTY(int danceMs READ danceMs CONSTANT)
    Q_PROPERTY(int rotateMs READ rotateMs CONSTANT)
    Q_PROPERTY(int pulseMs READ pulseMs CONSTANT)
    Q_PROPERTY(int scaleMs READ scaleMs CONSTANT)

public:
    struct Phrase
    {
        const char *russian;
        const char *chinese;
    };
    static const std::array<Phrase, 6> phrases;
    static constexpr std::chrono::milliseconds phraseInterval{3000};

    explicit DancingBear(QObject *parent = nullptr);

    int currentPhraseIndex() const { return m_index; }
    QString russian() const;
    QString chinese() const;
    int danceMs() const { return 600; }
    int rotateMs() const { return 4000; }
    int pulseMs() const { return 2000; }
    int scaleMs() const { return 600; }

    // The card: 400 wide on a tablet in landscape, else 80 % of the window. The screen class is an
    // argument so that a binding follows it when only the window's height changes it.
    Q_INVOKABLE static double cardWidth(bool tabletLandscape, double windowWidth);
    // The bear at dance position `v` (0..1): {scaleX, scaleY, rotation (degrees), lift (px up)}.
    Q_INVOKABLE static QVariantMap danceTransform(double v);
    // Note `i` (0..2) at note position `r` (0..1): {opacity, scale, x, y} from the stage's centre.
    Q_INVOKABLE static QVariantMap noteTransform(int i, double r);
    // The spotlight's glow at pulse position `p`.
    Q_INVOKABLE static double spotlightOpacity(double p) { return 0.1 + 0.1 * p; }

    // Closes the dialog.
    Q_INVOKABLE void close();

    std::function<void()> onClose;

signals:
    void currentPhraseIndexChanged();

private:
    int m_index = 0;
    zf::TimerHandle m_loop;
};

class DancingBearEasterEgg
{
public:
    // Opens the dialog over a black barrier at 80 %; a tap on the barrier closes it.
    static void show(AppOverlay *overlay = AppOverlay::root());
};
