// Writes every sound effect of the game into <assets>/Sounds as 44.1 kHz WAV. All clips are
// soft mallet and felt sounds on one C major pentatonic palette, so any two that overlap (the
// completion pair, a snap over a drop) stay consonant.

#include "Synth.h"
#include "WavFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using Varnet::Sound::Synth;
using Varnet::Sound::WavFile;

namespace {

// Loudest 50 ms at about -19 dBFS RMS, peaks at most -2 dBFS.
constexpr double TargetRms = 0.11;
// Master takes the smaller of the gains that the two limits allow, so a clip with sharp peaks ends
// up below TargetRms rather than above this.
constexpr double Ceiling = 0.79;

// Arguments are semitones from A4, so C5 = Note(3), about 523.25 Hz. Only C, D, E, G and A appear,
// which keeps the clips on the shared scale.
const double C5 = Synth::Note(3), D5 = Synth::Note(5), E5 = Synth::Note(7), G5 = Synth::Note(10),
             A5 = Synth::Note(12), C6 = Synth::Note(15), D6 = Synth::Note(17), E6 = Synth::Note(19),
             G6 = Synth::Note(22), A6 = Synth::Note(24), C7 = Synth::Note(27), C4 = Synth::Note(-9),
             G4 = Synth::Note(-2), E4 = Synth::Note(-5);

// Like the other recipes, this fixes the clip length first, adds voices into that buffer and ends
// with Master. A voice still sounding at the end is cut there and smoothed by Master's fade.
std::vector<float> ButtonClick() {
    Synth s(0.09);
    s.Noise(0.0, 0.25, 0.004, 2500.0);
    s.Tone(0.0, E6, E6, 0.5, 0.001, 0.018);
    s.Tone(0.0, E5, E5, 0.35, 0.002, 0.03);
    return s.Master(TargetRms, Ceiling);
}

// Tone glides over twice its decay, so the main voice climbs from D5 to A5 in 90 ms while the
// faint octave above arrives in 40 ms.
std::vector<float> PieceSelected() {
    Synth s(0.16);
    s.Tone(0.0, D5, A5, 0.6, 0.006, 0.045);
    s.Tone(0.0, D6, A6, 0.08, 0.004, 0.02);
    return s.Master(TargetRms, Ceiling);
}

std::vector<float> PieceDropped() {
    Synth s(0.2);
    s.Noise(0.0, 0.5, 0.012, 900.0);
    s.Tone(0.0, 240.0, 150.0, 0.8, 0.002, 0.05);
    s.Tone(0.0, G4, G4, 0.12, 0.003, 0.04);
    return s.Master(TargetRms, Ceiling);
}

// The noise and the falling knock start at 0 and the bell 4 ms later, so the contact is heard just
// ahead of the pitch.
std::vector<float> Snap(double note) {
    Synth s(0.34);
    s.Noise(0.0, 0.35, 0.003, 3500.0);
    s.Tone(0.0, 320.0, 260.0, 0.35, 0.001, 0.02);
    s.Bell(0.004, note, 0.55, 0.09);
    // Reverb rewrites what is already in the mix, so it has to follow every voice; one added later
    // would stay dry.
    s.Reverb(0.12, 0.02);
    return s.Master(TargetRms, Ceiling);
}

// Two slow-attack tones form a bed under three bells struck at 0.05, 0.16 and 0.27 s.
std::vector<float> PuzzleStart() {
    Synth s(1.1);
    s.Tone(0.0, C4, C4, 0.18, 0.15, 0.35);
    s.Tone(0.0, G4, G4, 0.12, 0.18, 0.3);
    const double notes[] = {C5, E5, G5};
    for (int i = 0; i < 3; ++i)
        s.Bell(0.05 + 0.11 * i, notes[i], 0.4, 0.35);
    s.Reverb(0.25, 0.035);
    return s.Master(TargetRms, Ceiling);
}

// Five rising bells 0.1 s apart, the last at 0.44 s, lead to G5 and C6 struck together at 0.6 s.
std::vector<float> PuzzleComplete() {
    Synth s(1.85);
    s.Tone(0.0, C4, C4, 0.16, 0.2, 0.6);
    s.Tone(0.0, E4, E4, 0.1, 0.25, 0.55);
    s.Tone(0.0, G4, G4, 0.1, 0.3, 0.5);
    const double notes[] = {C5, E5, G5, C6, E6};
    for (int i = 0; i < 5; ++i)
        s.Bell(0.04 + 0.1 * i, notes[i], 0.38, 0.45);
    s.Bell(0.6, G5, 0.22, 0.6);
    s.Bell(0.6, C6, 0.22, 0.6);
    s.Reverb(0.3, 0.04);
    return s.Master(TargetRms, Ceiling);
}

std::vector<float> Appreciation() {
    Synth s(1.3);
    // A soft sparkle: quiet high notes tumbling down the pentatonic ladder.
    const double notes[] = {C7, A6, G6, E6, D6, C6, A5, G5};
    // Offsets from the first note, not distances between neighbours. There is one per entry in
    // notes, and the loop count of 8 must match both arrays.
    const double gaps[] = {0.0, 0.05, 0.11, 0.16, 0.24, 0.3, 0.38, 0.47};
    for (int i = 0; i < 8; ++i)
        s.Bell(0.02 + gaps[i], notes[i], 0.22 + 0.02 * i, 0.22);
    s.Reverb(0.35, 0.04);
    return s.Master(TargetRms, Ceiling);
}

// The second bell is an octave up, quieter and 35 ms late, which adds a glint after the strike.
std::vector<float> Star(double note) {
    Synth s(0.75);
    s.Noise(0.0, 0.08, 0.01, 6000.0);
    s.Bell(0.0, note, 0.5, 0.28);
    s.Bell(0.035, note * 2.0, 0.12, 0.18);
    s.Reverb(0.22, 0.03);
    return s.Master(TargetRms, Ceiling);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sounds";
    std::error_code ec;
    // The error_code overload does not throw; a folder that could not be made shows up below, when
    // Write fails to open its file.
    std::filesystem::create_directories(folder, ec);

    // Each name becomes the file name, spaces included. The plain and numbered PieceSnap entries
    // climb A5, C6, D6, E6. Clips are stored as functions, so each is synthesised only when the
    // loop reaches it.
    const std::vector<std::pair<std::string, std::function<std::vector<float>()>>> clips = {
        {"ButtonClick", ButtonClick},
        {"PieceSelected", PieceSelected},
        {"PieceDropped", PieceDropped},
        {"PieceSnap", [] { return Snap(A5); }},
        {"PuzzleStart", PuzzleStart},
        {"PuzzleComplete", PuzzleComplete},
        {"PlaceHolderSFX", Appreciation},
        {"Star1", [] { return Star(E5); }},
        {"Star2", [] { return Star(G5); }},
        {"Star3", [] { return Star(C6); }},
        {"PieceSnap 1", [] { return Snap(C6); }},
        {"PieceSnap 2", [] { return Snap(D6); }},
        {"PieceSnap 3", [] { return Snap(E6); }},
    };
    for (const auto& [name, make] : clips) {
        const std::string path = (folder / (name + ".wav")).string();
        // The first failure ends the run; clips written before it stay on disk.
        if (!WavFile::Write(path, make())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
