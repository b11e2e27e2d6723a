// Encoding 60 s of 16 kHz mono speech-like audio to Ogg Opus: the core's encoder against the
// opusenc tool on the same WAV file at the same bit rate (33 kbit/s, 10 ms frames, complexity 10).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

#include "util/opus_ogg_encoder.h"

namespace {

constexpr int kRate = 16000;
constexpr int kSeconds = 60;
constexpr std::size_t kBlockBytes = 3200;  // 100 ms, as the recorder feeds it

// Voiced segments (a pulse train with a gliding pitch, shaped by two resonances) and short
// pauses and noise bursts, under a syllable-rate envelope.
std::string speech_like_pcm() {
    const std::size_t n = std::size_t(kRate) * kSeconds;
    std::string pcm(n * 2, '\0');
    std::mt19937 gen(20240607);
    std::normal_distribution<double> noise(0.0, 1.0);
    double phase = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    const auto resonator = [](double f, double bw, double& a1, double& a2) {
        const double r = std::exp(-M_PI * bw / kRate);
        a1 = 2 * r * std::cos(2 * M_PI * f / kRate);
        a2 = -r * r;
    };
    double f1a1, f1a2, f2a1, f2a2;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double syllable = std::fmod(t, 0.25) / 0.25;
        const bool pause = std::fmod(t, 3.1) > 2.7;
        const double env = pause ? 0.02 : std::sin(M_PI * syllable);
        const double pitch = 120 + 40 * std::sin(2 * M_PI * 0.7 * t);
        phase += pitch / kRate;
        double source = 0;
        if (phase >= 1) {
            phase -= 1;
            source = 1.0;
        }
        const bool fricative = syllable > 0.8;
        source = fricative ? 0.15 * noise(gen) : source + 0.01 * noise(gen);
        resonator(500 + 300 * std::sin(2 * M_PI * 2 * t), 90, f1a1, f1a2);
        resonator(1500 + 500 * std::sin(2 * M_PI * 1.3 * t), 120, f2a1, f2a2);
        const double a = source + f1a1 * y1 + f1a2 * y2;
        y2 = y1;
        y1 = a;
        const double b = source + f2a1 * z1 + f2a2 * z2;
        z2 = z1;
        z1 = b;
        const double v = std::clamp(env * (1800 * a + 900 * b), -32000.0, 32000.0);
        const auto s = static_cast<int16_t>(v);
        pcm[2 * i] = static_cast<char>(s & 0xff);
        pcm[2 * i + 1] = static_cast<char>((s >> 8) & 0xff);
    }
    return pcm;
}

const std::string& pcm() {
    static const std::string data = speech_like_pcm();
    return data;
}

void put_le(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

const std::filesystem::path& work_dir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("qorel-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

const std::string& wav_path() {
    static const std::string path = [] {
        const std::string p = (work_dir() / "speech16k.wav").string();
        std::ofstream out(p, std::ios::binary);
        const auto& data = pcm();
        out.write("RIFF", 4);
        put_le(out, 36 + static_cast<uint32_t>(data.size()), 4);
        out.write("WAVEfmt ", 8);
        put_le(out, 16, 4);
        put_le(out, 1, 2);  // PCM
        put_le(out, 1, 2);  // mono
        put_le(out, kRate, 4);
        put_le(out, kRate * 2, 4);
        put_le(out, 2, 2);
        put_le(out, 16, 2);
        out.write("data", 4);
        put_le(out, static_cast<uint32_t>(data.size()), 4);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        return p;
    }();
    return path;
}

void BM_CoreEncoder(benchmark::State& state) {
    const auto& data = pcm();
    std::size_t bytes = 0;
    for (auto _ : state) {
        qorel::OpusOggEncoder encoder;
        encoder.Init(kRate, 48000);
        encoder.Header();
        std::string out;
        out.reserve(300 * 1024);
        for (std::size_t at = 0; at < data.size(); at += kBlockBytes)
            out += encoder.Encode(data.data() + at, std::min(kBlockBytes, data.size() - at));
        out += encoder.Finish();
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["ogg_bytes"] = static_cast<double>(bytes);
    state.counters["x_realtime"] = benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Opusenc(benchmark::State& state) {
    const std::string in = wav_path();
    const std::string out = (work_dir() / "opusenc.opus").string();
    const std::string cmd = std::string(QOREL_OPUSENC) +
                            " --quiet --bitrate 33 --framesize 10 --comp 10 '" + in + "' '" + out + "'";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("opusenc failed");
            break;
        }
    }
    std::error_code ec;
    state.counters["ogg_bytes"] = static_cast<double>(std::filesystem::file_size(out, ec));
    state.counters["x_realtime"] = benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_CoreEncoder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Opusenc)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Prints the wall-clock ratio of the two runs after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double core = 0, tool = 0;
        for (const auto& [name, t] : times_) {
            if (name.rfind("BM_CoreEncoder", 0) == 0) core = t;
            if (name.rfind("BM_Opusenc", 0) == 0) tool = t;
        }
        if (core > 0 && tool > 0)
            std::printf("\ncore encoder %.1f ms, opusenc %.1f ms per 60 s: opusenc/core = %.2f\n", core, tool, tool / core);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wav_path();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(work_dir(), ec);
    return 0;
}
