#pragma once
// Small sound recipes rendered to mono samples (-1..1): clinks, scrapes, chimes, whooshes, a music loop.
#include <cstdint>
#include <string>
#include <vector>

struct Recipe {
    std::string voice;        // clink, thud, scrape, fall, chime, blip, buzz, rumble, whoosh, roll, sparkle, hum, music
    double freq = 1000;       // main frequency in Hz
    double length = 0.2;      // seconds
    double sweep = 1;         // end frequency as a ratio of the start (glides, whooshes)
    double weight = 0;        // 0..1: adds a low body (heavier objects)
    double sparkle = 0;       // 0..1: adds high glints
    std::vector<double> notes;  // semitones above freq (chimes, arpeggios)
    bool loop = false;        // rendered to repeat without a seam
    double tempo = 90;        // music
    int bars = 4;             // music
    int key = 0;              // music: semitones above A
};

class Synth {
public:
    Synth(int sampleRate, uint32_t seed) : rate_(sampleRate), seed_(seed ? seed : 1) {}
    // Peak-normalised to 0.9.
    std::vector<float> Render(const Recipe& r);

private:
    double Noise();
    std::vector<float> Clink(const Recipe& r, double seconds);
    std::vector<float> Thud(double freq, double seconds, double gain);
    std::vector<float> Scrape(const Recipe& r, double seconds);
    std::vector<float> Fall(const Recipe& r);
    std::vector<float> Chime(const Recipe& r);
    std::vector<float> Blip(const Recipe& r);
    std::vector<float> Buzz(const Recipe& r);
    std::vector<float> Rumble(const Recipe& r);
    std::vector<float> Whoosh(const Recipe& r, double seconds);
    std::vector<float> Roll(const Recipe& r);
    std::vector<float> Sparkle(const Recipe& r, double seconds);
    std::vector<float> Hum(const Recipe& r, double seconds);
    std::vector<float> Music(const Recipe& r);
    size_t Samples(double seconds) const { return static_cast<size_t>(seconds * rate_ + 0.5); }

    int rate_;
    uint32_t seed_;
};
