#pragma once

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"
#include "modules/word_pronunciation/api/word_pronunciation_model.h"

#include <QList>
#include <QJSValue>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class TtsAudioPlayer;
class WordPronunciationApi;

namespace zf {
class Binding;
}

// "/my-audio": the signed-in user's own word recordings, in the server's order; one plays at a
// time (starting one stops any other, a second tap stops it), and one is deleted after the
// user confirmed, leaving the list only once the server agreed.
class MyAudioController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // A row per recording, with the roles recordingId (null without one) and durationText.
    Q_PROPERTY(QAbstractItemModel *pronunciations READ pronunciationsModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY pronunciationsChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY pronunciationsChanged)
    // The id of the recording that plays (or is being fetched to play); null for none.
    Q_PROPERTY(QVariant playingId READ playingIdValue NOTIFY playingIdChanged)

public:
    static inline const QString tag = QStringLiteral("MyAudioController");
    static constexpr int maxErrorChars = 50;

    // Without `player` the registered one.
    explicit MyAudioController(WordPronunciationApi &api, TtsAudioPlayer *player = nullptr);

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadPronunciations();
    QCoro::Task<void> playPronunciation(WordPronunciationModel recording);
    QCoro::Task<void> deletePronunciation(WordPronunciationModel recording);

    // Loads the recordings again; `done` runs once the load has ended (a pull lasts as long).
    Q_INVOKABLE void reload(const QJSValue &done = QJSValue());
    Q_INVOKABLE void playAt(int index);
    Q_INVOKABLE void deleteAt(int index);
    // "删除确认" first; deletes when confirmed. A recording whose removal is on its way asks nothing
    // and is sent no second time: that one would fail and toast beside the first one's success.
    Q_INVOKABLE void confirmDeleteAt(int index);

    const QList<WordPronunciationModel> &pronunciations() const { return m_pronunciations; }
    std::optional<qint64> playingId() const { return m_playingId; }
    QVariant playingIdValue() const { return m_playingId ? QVariant(*m_playingId) : QVariant(); }
    QAbstractItemModel *pronunciationsModel() { return &m_rows; }
    int count() const { return int(m_pronunciations.size()); }
    QString headerTitle() const;

    // The seconds followed by a double quote; two hyphens and the quote without a duration.
    static QString durationText(const std::optional<int> &seconds);
    // "播放失败: " and the error, cut after 50 characters with "...".
    static QString playFailureText(const QString &error);

signals:
    void pronunciationsChanged();
    void playingIdChanged();

private:
    void setPlayingId(std::optional<qint64> id);
    TtsAudioPlayer &player() const;

    WordPronunciationApi &m_api;
    TtsAudioPlayer *m_player = nullptr;
    QList<WordPronunciationModel> m_pronunciations;
    // The rows the page shows, following m_pronunciations.
    VariantListModel m_rows{{"recordingId", "durationText"}};
    std::optional<qint64> m_playingId;
    // The latest tap on a row: an earlier one still fetching its recording ends quietly.
    LatestRequest m_plays;
    // The recordings whose removal is on its way.
    QSet<qint64> m_deletingIds;
    // The recordings the server has deleted; a list answered after that leaves them out.
    QSet<qint64> m_deletedIds;
};

// Registers the controller lazily; the page's first lookup builds it.
std::shared_ptr<zf::Binding> myAudioBinding();
