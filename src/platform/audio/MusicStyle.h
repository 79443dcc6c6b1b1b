#pragma once
// MusicStyle: the score of one background loop for MusicSynth: tempo, a chord
// progression (one chord per beatsPerChord beats) and one bar of drum, bass and
// arpeggio patterns repeated under it. Patterns have 16 steps (sixteenth notes):
// 'x' a hit, 'o' a soft hit, 'u' (bass) a hit an octave up, '.' nothing.
#include <string>
#include <vector>

namespace vornask {

struct MusicStyle {
    std::string name;
    int bpm = 120;                       // beats a minute; 720000 / bpm whole keeps steps whole samples
    int beatsPerChord = 4;
    std::vector<std::vector<int>> chords; // MIDI notes of the pad
    std::vector<int> bassRoots;           // MIDI, one per chord
    std::string kick, snare, hat, bass, arp;
    float padLevel = 0.5f;
    float padAttack = 0.08f;      // seconds
    float padBrightness = 1800.0f; // Hz, the pad's low-pass
    float bassLevel = 0.6f;
    float arpLevel = 0.2f;
    float drumLevel = 0.6f;
    float echo = 0.3f;            // feedback of the echo on pad and arpeggio

    static MusicStyle Menu();  // calm, major, 100 bpm
    static MusicStyle Drive(); // driving, minor, 128 bpm
};

} // namespace vornask
