/*
 * Builds short mono clips by adding decaying sines and filtered noise into one buffer of fixed
 * length. The voices only add to that buffer, so they can overlap freely, and Bell is just three
 * calls to Tone. Reverb then replaces the buffer with a dry and wet blend, so it belongs after the
 * voices. Master comes last and works on a copy, turning the mix into levelled float samples
 * without changing it.
 */
#include "Synth.h"

#include "WavFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Varnet::Sound {

namespace {

constexpr double Rate = WavFile::SampleRate;

// A delay line that feeds back on itself, giving a train of fading echoes. The length must be at
// least 1, since the index wraps modulo the buffer size.
class Comb {
public:
    Comb(std::size_t length, double feedback, double damping)
        : _buffer(length, 0.0), _feedback(feedback), _damping(damping) {}
    double Process(double in) {
        const double out = _buffer[_index];
        // A one-pole low-pass inside the loop: with damping 0.35, 65% of the new echo joins 35% of
        // the previous state, so high frequencies die away faster.
        _store = out * (1.0 - _damping) + _store * _damping;
        _buffer[_index] = in + _store * _feedback;
        _index = (_index + 1) % _buffer.size();
        return out;
    }

private:
    std::vector<double> _buffer;
    double _feedback;
    double _damping;
    double _store = 0.0;
    std::size_t _index = 0;
};

// Thickens the comb echoes: a single 1 going in comes out as -1, then 1, 0.5, 0.25 and so on, one
// buffer length apart.
class Allpass {
public:
    explicit Allpass(std::size_t length) : _buffer(length, 0.0) {}
    double Process(double in) {
        const double delayed = _buffer[_index];
        const double out = delayed - in;
        _buffer[_index] = in + delayed * 0.5;
        _index = (_index + 1) % _buffer.size();
        return out;
    }

private:
    std::vector<double> _buffer;
    std::size_t _index = 0;
};

} // namespace

Synth::Synth(double seconds) : _mix(static_cast<std::size_t>(std::ceil(seconds * Rate)), 0.0) {}

// Clamped to the buffer: a negative time means the start, and a time past the end gives the size,
// so the voice loops do not run.
std::size_t Synth::Index(double seconds) const {
    return std::min(_mix.size(), static_cast<std::size_t>(std::max(0.0, seconds) * Rate));
}

double Synth::Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void Synth::Tone(double start, double from, double to, double amplitude, double attack, double decay) {
    const std::size_t first = Index(start);
    double phase = 0.0;
    const double glide = std::max(decay * 2.0, 1e-3);
    for (std::size_t i = first; i < _mix.size(); ++i) {
        const double t = static_cast<double>(i - first) / Rate;
        const double envelope =
            (t < attack ? t / attack : 1.0) * std::exp(-std::max(0.0, t - attack) / decay);
        // The envelope starts at 0 during the attack, so without the first test the voice would
        // stop at its first sample. The cut-off falls about 11.5 decay constants after the attack.
        if (t > attack && envelope < 1e-5) break;
        const double k = std::min(1.0, t / glide);
        // Eases out, moving fast at first: halfway through a glide from 240 to 150 Hz, k = 0.5
        // covers 75% of the way, giving 172.5 Hz.
        const double frequency = from + (to - from) * (1.0 - (1.0 - k) * (1.0 - k));
        // Phase is accumulated rather than computed from t, so the wave stays continuous while the
        // frequency changes.
        phase += 2.0 * std::numbers::pi * frequency / Rate;
        _mix[i] += amplitude * envelope * std::sin(phase);
    }
}

void Synth::Bell(double start, double frequency, double amplitude, double decay) {
    Tone(start, frequency, frequency, amplitude, 0.004, decay);
    Tone(start, frequency * 2.0, frequency * 2.0, amplitude * 0.22, 0.002, decay * 0.45);
    Tone(start, frequency * 3.01, frequency * 3.01, amplitude * 0.07, 0.001, decay * 0.2);
}

void Synth::Noise(double start, double amplitude, double decay, double cutoffHz) {
    // One-pole smoothing factor for the cutoff; 2500 Hz at 44.1 kHz gives about 0.30.
    const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / Rate);
    double low = 0.0;
    for (std::size_t i = Index(start); i < _mix.size(); ++i) {
        const double t = static_cast<double>(i - Index(start)) / Rate;
        const double envelope = std::exp(-t / decay);
        if (envelope < 1e-5) break;
        // Unsigned wraparound is part of the generator. The state carries over between calls, so a
        // second Noise continues the sequence and reordering calls changes the samples.
        _noiseState = _noiseState * 1664525u + 1013904223u;
        const double white =
            static_cast<double>(_noiseState >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        low += alpha * (white - low);
        _mix[i] += amplitude * envelope * low;
    }
}

void Synth::Reverb(double wet, double roomSeconds) {
    // Classic Schroeder layout; comb lengths are mutually prime so the tail stays smooth.
    const double scale = roomSeconds / 0.035;
    std::array<Comb, 4> combs{Comb(static_cast<std::size_t>(1557 * scale), 0.78, 0.35),
                              Comb(static_cast<std::size_t>(1617 * scale), 0.77, 0.35),
                              Comb(static_cast<std::size_t>(1491 * scale), 0.79, 0.35),
                              Comb(static_cast<std::size_t>(1422 * scale), 0.76, 0.35)};
    std::array<Allpass, 2> allpasses{Allpass(225), Allpass(556)};
    // The buffer does not grow, so the clip length must already leave room for the tail.
    for (double& sample : _mix) {
        double tail = 0.0;
        for (Comb& comb : combs)
            tail += comb.Process(sample);
        tail *= 0.25;
        for (Allpass& pass : allpasses)
            tail = pass.Process(tail);
        sample = sample * (1.0 - wet) + tail * wet;
    }
}

std::vector<float> Synth::Master(double targetRms, double ceiling) const {
    std::vector<double> out = _mix;
    if (out.empty()) return {};

    double mean = 0.0;
    for (double s : out)
        mean += s;
    // The offset goes before the fades, so that the fades bring the ends to zero and not to a
    // shifted level.
    mean /= static_cast<double>(out.size());
    for (double& s : out)
        s -= mean;

    // Short fades so neither end clicks, whatever the recipe left there.
    const std::size_t fadeIn = std::min(out.size() / 4, static_cast<std::size_t>(0.002 * Rate));
    const std::size_t fadeOut = std::min(out.size() / 3, static_cast<std::size_t>(0.03 * Rate));
    for (std::size_t i = 0; i < fadeIn; ++i)
        out[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(fadeOut);
        out[out.size() - 1 - i] *= k * k;
    }

    const std::size_t window = std::min(out.size(), static_cast<std::size_t>(0.05 * Rate));
    double sum = 0.0;
    double loudest = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        sum += out[i] * out[i];
        if (i >= window) sum -= out[i - window] * out[i - window];
        // The running sum adds the newest square and drops the one leaving the window; only full
        // windows count. A clip shorter than 50 ms is measured whole.
        if (i + 1 >= window) loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    double peak = 0.0;
    for (double s : out)
        peak = std::max(peak, std::abs(s));
    // Silence returns early, since the gain below divides by the peak.
    if (peak <= 0.0) return std::vector<float>(out.size(), 0.0f);

    double gain = targetRms / std::sqrt(std::max(loudest, 1e-12));
    // With a loudest RMS of 0.2 and a peak of 1.6, the target allows 0.55 but the ceiling only
    // 0.494, so 0.494 is used.
    gain = std::min(gain, ceiling / peak);

    std::vector<float> samples(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        samples[i] = static_cast<float>(out[i] * gain);
    return samples;
}

} // namespace Varnet::Sound
