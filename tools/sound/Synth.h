#pragma once

#include <cstdint>
#include <vector>

namespace Varnet::Sound {

// A mono mix buffer with the handful of voices the game's effects are built from. Everything is
// computed from the recipe alone (the noise is a fixed-seed generator), so a clip comes out
// bit-identical on every build.
class Synth {
public:
    explicit Synth(double seconds);

    // A sine whose pitch glides from `from` to `to` Hz; linear attack, exponential decay with
    // time constant `decay` seconds.
    void Tone(double start, double from, double to, double amplitude, double attack, double decay);
    // A soft mallet note: a fundamental and two quiet, quickly fading upper partials.
    void Bell(double start, double frequency, double amplitude, double decay);
    // Low-passed noise, for the felt-and-wood part of clicks and thumps.
    void Noise(double start, double amplitude, double decay, double cutoffHz);
    // A small, dark room so chimes bloom instead of stopping dead.
    void Reverb(double wet, double roomSeconds);

    // Fades the ends, removes any DC, then scales so the loudest 50 ms window reaches the target
    // RMS, never letting a sample pass `ceiling`.
    std::vector<float> Master(double targetRms, double ceiling) const;

    static double Note(int semitonesFromA4);

private:
    std::vector<double> _mix;
    std::uint32_t _noiseState = 0x9E3779B9u;

    std::size_t Index(double seconds) const;
};

} // namespace Varnet::Sound
