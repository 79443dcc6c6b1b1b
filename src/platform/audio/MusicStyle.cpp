#include "platform/audio/MusicStyle.h"

namespace vornask {

// Cmaj7 - Am7 - Fmaj7 - G: unhurried, with a soft bell arpeggio.
MusicStyle MusicStyle::Menu() {
    MusicStyle s;
    s.name = "MenuMusic";
    s.bpm = 100;
    s.chords = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67}};
    s.bassRoots = {36, 45, 41, 43};
    s.kick = "x.........x.....";
    s.snare = "....o.......o...";
    s.hat = "..o...o...o...o.";
    s.bass = "x.....x...x.....";
    s.arp = "x...x...x...x.x.";
    s.padLevel = 0.55f;
    s.padAttack = 0.25f;
    s.padBrightness = 1400.0f;
    s.bassLevel = 0.55f;
    s.arpLevel = 0.18f;
    s.drumLevel = 0.45f;
    s.echo = 0.35f;
    return s;
}

// Am - F - C - G: four on the floor, octave bass and a running arpeggio.
MusicStyle MusicStyle::Drive() {
    MusicStyle s;
    s.name = "DriveMusic";
    s.bpm = 128;
    s.chords = {{57, 60, 64, 69}, {53, 57, 60, 65}, {55, 60, 64, 67}, {55, 59, 62, 67}};
    s.bassRoots = {45, 41, 48, 43};
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x...";
    s.hat = "o.x.o.x.o.x.o.xo";
    s.bass = "x.u.x.u.x.u.x.ux";
    s.arp = "xxxxxxxxxxxxxxxx";
    s.padLevel = 0.4f;
    s.padAttack = 0.05f;
    s.padBrightness = 2200.0f;
    s.bassLevel = 0.7f;
    s.arpLevel = 0.22f;
    s.drumLevel = 0.7f;
    s.echo = 0.25f;
    return s;
}

} // namespace vornask
