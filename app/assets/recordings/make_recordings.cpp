// make_recordings: the build's maker of the machine recordings. For every line of the list
// (asset path, a tab, the text) it has espeak-ng's Russian voice read the text and encodes the
// result as mono MP3 with LAME, under the output folder. The same list and tools give the same
// files: espeak-ng reads deterministically, and the MP3s carry no tag, date or encoder note.
//
//   make_recordings <espeak-ng program> <list> <output folder> <stamp file>
//
// The stamp is written last, so a run that stops half-way is made again by the next build.
#include <lame/lame.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The voice's speed in words per minute: slower than espeak-ng's 175, for learners.
constexpr const char *kSpeed = "120";
constexpr int kBitrate = 64;

// Runs `program` with `arguments` and answers what it wrote to its standard output.
std::string run(const std::string &program, const std::vector<std::string> &arguments)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start " + program);
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program.c_str()));
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string out;
    char buffer[65536];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        out.append(buffer, std::size_t(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed");
    return out;
}

std::uint32_t readLe(const std::string &bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes.at(at + std::size_t(i)));
    return value;
}

struct Pcm
{
    int sampleRate = 0;
    std::vector<short> samples;
};

// espeak-ng writes a mono 16-bit WAV whose sizes are left open (it streams): the samples are
// everything after the "data" chunk's header.
Pcm decodeWav(const std::string &wav)
{
    if (wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error("espeak-ng gave no WAV");
    Pcm pcm;
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        const std::string id = wav.substr(at, 4);
        const std::uint32_t size = readLe(wav, at + 4, 4);
        if (id == "fmt ") {
            if (readLe(wav, at + 8, 2) != 1 || readLe(wav, at + 10, 2) != 1 || readLe(wav, at + 22, 2) != 16)
                throw std::runtime_error("espeak-ng gave no mono 16-bit PCM");
            pcm.sampleRate = int(readLe(wav, at + 12, 4));
        } else if (id == "data") {
            const std::size_t begin = at + 8;
            const std::size_t count = (wav.size() - begin) / 2;
            pcm.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                pcm.samples[i] = short(readLe(wav, begin + 2 * i, 2));
            break;
        }
        at += 8 + size + (size & 1);
    }
    if (pcm.sampleRate <= 0 || pcm.samples.empty())
        throw std::runtime_error("espeak-ng gave no samples");
    return pcm;
}

std::string encodeMp3(Pcm pcm)
{
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, pcm.sampleRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kBitrate);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME refused the parameters");
    }
    std::vector<unsigned char> out(pcm.samples.size() * 5 / 4 + 7200 + 7200);
    int size = lame_encode_buffer(lame, pcm.samples.data(), pcm.samples.data(), int(pcm.samples.size()), out.data(),
                                  int(out.size()));
    if (size >= 0)
        size += lame_encode_flush(lame, out.data() + size, int(out.size()) - size);
    lame_close(lame);
    if (size <= 0)
        throw std::runtime_error("LAME encoded nothing");
    return std::string(reinterpret_cast<const char *>(out.data()), std::size_t(size));
}

// Writes beside the target, then renames: a stopped run leaves no half file under its name.
void writeFile(const fs::path &target, const std::string &bytes)
{
    fs::create_directories(target.parent_path());
    const fs::path partial = target.string() + ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        if (!file)
            throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, target);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::cerr << "usage: make_recordings <espeak-ng> <list> <output folder> <stamp file>\n";
        return 2;
    }
    const std::string espeak = argv[1];
    const fs::path output = argv[3];
    try {
        std::ifstream list(argv[2]);
        if (!list)
            throw std::runtime_error(std::string("cannot read ") + argv[2]);
        int made = 0;
        for (std::string line; std::getline(list, line);) {
            if (line.empty() || line.front() == '#')
                continue;
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
                throw std::runtime_error("a line without path and text: " + line);
            const fs::path path = fs::path(line.substr(0, tab)).lexically_normal();
            if (path.is_absolute() || path.begin()->string() == "..")
                throw std::runtime_error("a path outside the output folder: " + line);
            const std::string wav = run(espeak, {"-v", "ru", "-s", kSpeed, "--stdout", line.substr(tab + 1)});
            writeFile(output / path, encodeMp3(decodeWav(wav)));
            ++made;
        }
        writeFile(argv[4], std::to_string(made) + " recordings\n");
    } catch (const std::exception &error) {
        std::cerr << "make_recordings: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
