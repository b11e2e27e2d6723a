#pragma once

#include "stand_in_backend.h"

#include "speech/sherpa_onnx_binding.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zt {

// One entry of a generated archive: a file with its bytes (`data` written `repeat` times), a
// folder (name ending in "/"), a symbolic link (linkTarget set), a hard link (linkTarget set and
// hardLink) or a named pipe (fifo).
struct ArchiveEntry
{
    QString name;
    QByteArray data;
    QString linkTarget;
    bool hardLink = false;
    bool fifo = false;
    qint64 repeat = 1;
};

// A tar archive compressed with bzip2, made with libarchive.
QByteArray makeTarBz2(const QList<ArchiveEntry> &entries);
// A tiny voice model: a top folder holding a fake model file, tokens.txt and, when asked, a lexicon.
QByteArray makeModelArchive(const QString &topFolder, bool withLexicon = true);

// The model file host: GET on the four "/mx/…" archive paths answers a tiny model archive each
// (the length announced), other paths 404. Answers the host's catalogue: each archive's sha256
// digest (lower-case hex) by path.
struct ModelHostPaths
{
    static inline const QString irina = QStringLiteral("/mx/vits-piper-ru_RU-irina-medium.tar.bz2");
    static inline const QString ruslan = QStringLiteral("/mx/vits-piper-ru_RU-ruslan-medium.tar.bz2");
    static inline const QString fanchen = QStringLiteral("/mx/vits-zh-hf-fanchen-C.tar.bz2");
    static inline const QString theresa = QStringLiteral("/mx/vits-zh-hf-theresa.tar.bz2");
};
QHash<QString, QByteArray> addModelHostRoutes(StandInBackend &host);

// An on-device voice library that computes nothing: each engine answers a scripted sample list.
class FakeSherpaBinding final : public SherpaOnnxBinding
{
public:
    struct Log
    {
        int initCalls = 0;
        QList<SherpaVitsConfig> engines;
        QStringList generated; // texts in call order
        QList<float> speeds;
    };

    explicit FakeSherpaBinding(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    void initBindings() override;
    std::unique_ptr<SherpaOnnxEngine> createEngine(const SherpaVitsConfig &config) override;

    // What every generate call returns (default: 0.1 s of a tone at 16 kHz, loud from the start).
    std::function<SherpaGeneratedAudio(const QString &)> answer;
    bool failInit = false;
    // Asked at each engine creation: true refuses it, as the library does with a broken model.
    std::function<bool()> failCreate;

private:
    std::shared_ptr<Log> m_log;
};

} // namespace zt
