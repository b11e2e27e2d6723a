#include "model_host.h"

#include <QCryptographicHash>

#include <archive.h>
#include <archive_entry.h>

#include <cmath>
#include <stdexcept>

namespace zt {

namespace {

la_ssize_t appendBytes(archive *, void *client, const void *buffer, size_t length)
{
    static_cast<QByteArray *>(client)->append(static_cast<const char *>(buffer), qsizetype(length));
    return la_ssize_t(length);
}

SherpaGeneratedAudio tone()
{
    SherpaGeneratedAudio audio;
    audio.sampleRate = 16000;
    for (int i = 0; i < 1600; ++i)
        audio.samples.push_back(float(0.5 * std::sin(i * 0.2)) + 0.01f);
    return audio;
}

class FakeEngine final : public SherpaOnnxEngine
{
public:
    FakeEngine(std::shared_ptr<FakeSherpaBinding::Log> log, std::function<SherpaGeneratedAudio(const QString &)> answer)
        : m_log(std::move(log)), m_answer(std::move(answer))
    {
    }
    SherpaGeneratedAudio generate(const QString &text, int, float speed) override
    {
        m_log->generated << text;
        m_log->speeds << speed;
        return m_answer ? m_answer(text) : tone();
    }

private:
    std::shared_ptr<FakeSherpaBinding::Log> m_log;
    std::function<SherpaGeneratedAudio(const QString &)> m_answer;
};

} // namespace

QByteArray makeTarBz2(const QList<ArchiveEntry> &entries)
{
    QByteArray out;
    archive *writer = archive_write_new();
    archive_write_add_filter_bzip2(writer);
    archive_write_set_format_pax_restricted(writer);
    archive_write_set_bytes_in_last_block(writer, 1);
    archive_write_open(writer, &out, nullptr, appendBytes, nullptr);
    for (const ArchiveEntry &item : entries) {
        archive_entry *entry = archive_entry_new();
        const QByteArray name = item.name.toUtf8();
        archive_entry_set_pathname(entry, name.constData());
        if (item.hardLink) {
            const QByteArray target = item.linkTarget.toUtf8();
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, target.constData());
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, 0);
            archive_write_header(writer, entry);
        } else if (item.fifo) {
            archive_entry_set_filetype(entry, AE_IFIFO);
            archive_entry_set_perm(entry, 0644);
            archive_write_header(writer, entry);
        } else if (!item.linkTarget.isEmpty()) {
            const QByteArray target = item.linkTarget.toUtf8();
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, target.constData());
            archive_entry_set_perm(entry, 0777);
            archive_write_header(writer, entry);
        } else if (item.name.endsWith(QLatin1Char('/'))) {
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            archive_write_header(writer, entry);
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, item.data.size() * item.repeat);
            archive_write_header(writer, entry);
            for (qint64 i = 0; i < item.repeat; ++i)
                archive_write_data(writer, item.data.constData(), size_t(item.data.size()));
        }
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return out;
}

QByteArray makeModelArchive(const QString &topFolder, bool withLexicon)
{
    QList<ArchiveEntry> entries{{topFolder + QStringLiteral("/"), {}, {}},
                                {topFolder + QStringLiteral("/model.onnx"), QByteArray("fake onnx"), {}},
                                {topFolder + QStringLiteral("/tokens.txt"), QByteArray("a 1\nb 2\n"), {}}};
    if (withLexicon)
        entries.append({topFolder + QStringLiteral("/lexicon.txt"), QByteArray("a a\n"), {}});
    return makeTarBz2(entries);
}

QHash<QString, QByteArray> addModelHostRoutes(StandInBackend &host)
{
    QHash<QString, QByteArray> digests;
    const QList<QPair<QString, QString>> models{{ModelHostPaths::irina, QStringLiteral("vits-piper-ru_RU-irina-medium")},
                                                {ModelHostPaths::ruslan, QStringLiteral("vits-piper-ru_RU-ruslan-medium")},
                                                {ModelHostPaths::fanchen, QStringLiteral("vits-zh-hf-fanchen-C")},
                                                {ModelHostPaths::theresa, QStringLiteral("vits-zh-hf-theresa")}};
    for (const auto &[path, folder] : models) {
        const QByteArray body = makeModelArchive(folder, path != ModelHostPaths::irina);
        digests.insert(path, QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        host.addRoute(QStringLiteral("GET"), path,
                      [body](const RecordedRequest &) { return StandInReply{200, body, "application/x-bzip2"}; });
    }
    return digests;
}

void FakeSherpaBinding::initBindings()
{
    ++m_log->initCalls;
    if (failInit)
        throw std::runtime_error("fake binding refused");
}

std::unique_ptr<SherpaOnnxEngine> FakeSherpaBinding::createEngine(const SherpaVitsConfig &config)
{
    if (failCreate && failCreate())
        throw std::runtime_error("fake binding cannot build an engine from " + config.model.toStdString());
    m_log->engines << config;
    return std::make_unique<FakeEngine>(m_log, answer);
}

} // namespace zt
