/*
 * Builds mono sounds by adding decaying sines and filtered noise into float buffers. Render picks
 * a voice by name, layers optional glints over it, scales the peak and fades the edges of
 * one-shots. Voices reuse one another: a heavy clink contains a thud, a fall joins a whoosh to a
 * clink, and a roll is a row of blips. They draw from one noise state, so adding, removing or
 * reordering Noise calls changes what follows in the same sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Adds without clipping, since Render scales the level later. The target grows with silence if the
// added part runs past its end, so callers that need an exact length resize afterwards.
void MixInto(std::vector<float>& into, const std::vector<float>& add, size_t at, double gain) {
    if (into.size() < at + add.size()) into.resize(at + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) into[at + i] += static_cast<float>(add[i] * gain);
}

// Band-pass biquad; the centre may move every sample (whooshes).
struct BandPass {
    // There is no b1 because it is zero for this band-pass. The x and y fields hold the last two
    // inputs and outputs; Tune leaves them alone, so retuning between samples doesn't restart the
    // filter.
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Tune(double centre, double q, int rate) {
        // Keeps the centre above zero and below half the sample rate, where the filter would break
        // down. At 16000 Hz the range is 20 to 7200. A larger q narrows the band.
        centre = std::clamp(centre, 20.0, rate * 0.45);
        double w = kTwoPi * centre / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double Step(double x) {
        double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// One-pole filter: a is the fraction of the gap to the input closed per sample. A 180 Hz cutoff at
// 16000 Hz gives about 0.068.
struct LowPass {
    double a = 1, y = 0;
    LowPass(double cutoff, int rate) : a(1 - std::exp(-kTwoPi * cutoff / rate)) {}
    double Step(double x) { return y += a * (x - y); }
};

// The buffer holds `length` samples plus a run-out; the run-out is blended over the start so the
// end flows into the beginning when the clip repeats.
void CrossfadeLoop(std::vector<float>& buf, size_t length) {
    size_t fade = buf.size() > length ? buf.size() - length : 0;
    for (size_t i = 0; i < fade && i < length; ++i) {
        // At i = 0 the sample is entirely buf[length], the natural successor of buf[length - 1],
        // which closes the seam. The weights sum to 1; with an 800-sample run-out, sample 400 is
        // an even mix.
        double w = static_cast<double>(i) / fade;
        buf[i] = static_cast<float>(buf[i] * w + buf[length + i] * (1 - w));
    }
    buf.resize(length);
}

// Decays that ring past the end come back in at the start (music).
void WrapLoop(std::vector<float>& buf, size_t length) {
    // The modulo lets a tail longer than the loop wrap more than once: with length 1000, sample
    // 2300 lands on 300. It also means length must be above zero when there is a tail.
    for (size_t i = length; i < buf.size(); ++i) buf[i % length] += buf[i];
    buf.resize(length);
}

// Linear ramps that bring the first and last samples to zero, so the clip starts and stops without
// a click. In a very short buffer the ramps overlap and multiply.
void FadeEdges(std::vector<float>& buf, size_t in, size_t out) {
    for (size_t i = 0; i < in && i < buf.size(); ++i) buf[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out && i < buf.size(); ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Twelve steps double the frequency, and negative steps lower it: 110 Hz becomes 220 at 12 and 55
// at -12.
double Semitones(double freq, double steps) { return freq * std::pow(2.0, steps / 12.0); }

}  // namespace

// Returns a value from just above -1 up to 1. The state must never be zero, since xorshift would
// stay there; the constructor replaces a zero seed with 1.
double Synth::Noise() {
    // xorshift32: the same recipe gives the same file on every build.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return seed_ / 2147483647.5 - 1.0;
}

std::vector<float> Synth::Render(const Recipe& r) {
    std::vector<float> out;
    const std::string& v = r.voice;
    if (v == "clink") out = Clink(r, r.length);
    else if (v == "thud") out = Thud(r.freq, r.length, 1.0);
    else if (v == "scrape") out = Scrape(r, r.length);
    else if (v == "fall") out = Fall(r);
    else if (v == "chime") out = Chime(r);
    else if (v == "blip") out = Blip(r);
    else if (v == "buzz") out = Buzz(r);
    else if (v == "rumble") out = Rumble(r);
    else if (v == "whoosh") out = Whoosh(r, r.length);
    else if (v == "roll") out = Roll(r);
    else if (v == "sparkle") out = Sparkle(r, r.length);
    else if (v == "hum") out = Hum(r, r.length);
    else if (v == "music") out = Music(r);
    // An unknown voice leaves the buffer empty, which the caller takes as the sign of failure.
    if (out.empty()) return out;
    // Mixed in before the peak is measured, so glints change the balance but not the final level.
    // Coming after the voice, they also leave its noise sequence as it was.
    if (r.sparkle > 0 && v != "sparkle") MixInto(out, Sparkle(r, r.length), 0, 0.35 * r.sparkle);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // Skips silence, which would divide by zero. A peak of 1.8 gives a factor of 0.5.
    if (peak > 0)
        for (float& s : out) s *= 0.9f / peak;
    if (!r.loop) FadeEdges(out, Samples(0.002), Samples(0.006));
    return out;
}

// Sums five partials at non-whole ratios, which gives a metallic ring; the higher ones are quieter
// and die sooner.
std::vector<float> Synth::Clink(const Recipe& r, double seconds) {
    static const double ratio[] = {1.0, 2.76, 5.40, 8.93, 13.34};
    static const double amp[] = {1.0, 0.55, 0.35, 0.22, 0.12};
    static const double decay[] = {0.45, 0.30, 0.20, 0.14, 0.10};
    std::vector<float> out(Samples(seconds), 0.0f);
    for (int p = 0; p < 5; ++p) {
        double f = r.freq * ratio[p] * (1 + 0.005 * Noise());
        // Drops partials near half the sample rate, which would fold back as false tones. With
        // freq 1000 at 16000 Hz the limit is 7200, so 5400 stays and 8930 goes.
        if (f > rate_ * 0.45) continue;
        double phase = Noise() * kTwoPi, tau = seconds * decay[p];
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / rate_;
            out[i] += static_cast<float>(amp[p] * std::exp(-t / tau) * std::sin(kTwoPi * f * t + phase));
        }
    }
    for (size_t i = 0; i < out.size(); ++i) {  // the strike itself
        double t = static_cast<double>(i) / rate_;
        out[i] += static_cast<float>(0.5 * Noise() * std::exp(-t / 0.003));
    }
    // The body sits far below the ring: a 1000 Hz clink gets a thud at 120 Hz.
    if (r.weight > 0) MixInto(out, Thud(r.freq * 0.12, seconds, 1.0), 0, 1.2 * r.weight);
    return out;
}

std::vector<float> Synth::Thud(double freq, double seconds, double gain) {
    std::vector<float> out(Samples(seconds), 0.0f);
    LowPass lp(freq * 4, rate_);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate_;
        // The pitch starts at 1.6 times freq and settles within a few hundredths of a second, so
        // 120 Hz begins at 192. The decay times are fixed; seconds sets just the buffer length.
        double f = freq * (1 + 0.6 * std::exp(-t / 0.02));
        // Phase is accumulated because f changes per sample; sin(2 * pi * f * t) would give the
        // wrong pitch during the drop.
        phase += kTwoPi * f / rate_;
        out[i] = static_cast<float>(gain * (std::sin(phase) * std::exp(-t / 0.06) + lp.Step(Noise()) * 2 * std::exp(-t / 0.01)));
    }
    return out;
}

std::vector<float> Synth::Scrape(const Recipe& r, double seconds) {
    size_t length = Samples(seconds);
    // A loop gets 50 ms of run-out for CrossfadeLoop to blend over its start.
    std::vector<float> out(length + (r.loop ? Samples(0.05) : 0), 0.0f);
    BandPass low, high;
    low.Tune(r.freq, 1.2, rate_);
    high.Tune(r.freq * 2.3, 2.0, rate_);
    LowPass body(180, rate_);
    double ph1 = Noise() * kTwoPi, ph2 = Noise() * kTwoPi;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate_;
        // Whole cycles over the loop, so the swell lines up at the seam.
        double swell = 0.65 + 0.2 * std::sin(kTwoPi * 3 * t / seconds + ph1) + 0.15 * std::sin(kTwoPi * 7 * t / seconds + ph2);
        // One noise value feeds all three filters, so they colour the same scrape instead of
        // sounding like separate sources.
        double n = Noise();
        out[i] = static_cast<float>(swell * (low.Step(n) + 0.5 * high.Step(n) + r.weight * 3 * body.Step(n)));
    }
    // Grains: the small knocks of metal sliding over metal.
    size_t grains = static_cast<size_t>(seconds * 30);
    for (size_t g = 0; g < grains; ++g) {
        size_t at = static_cast<size_t>((Noise() * 0.5 + 0.5) * length);
        double f = r.freq * 2 * (1 + 0.2 * Noise());
        std::vector<float> tick(Samples(0.02));
        for (size_t i = 0; i < tick.size(); ++i) {
            double t = static_cast<double>(i) / rate_;
            tick[i] = static_cast<float>(std::sin(kTwoPi * f * t) * std::exp(-t / 0.004));
        }
        // A 20 ms tick fits inside the run-out, so a looped buffer doesn't grow here. A one-shot
        // may end up to 20 ms longer than asked.
        MixInto(out, tick, at, 0.25);
    }
    if (r.loop) CrossfadeLoop(out, length);
    return out;
}

std::vector<float> Synth::Fall(const Recipe& r) {
    Recipe w = r;
    // Fixes the downward glide, whatever sweep the recipe has.
    w.sweep = 0.35;
    std::vector<float> out = Whoosh(w, r.length * 0.7);
    // A muffled knock far below.
    Recipe knock = r;
    knock.freq = r.freq * 0.5;
    std::vector<float> hit = Clink(knock, r.length * 0.3);
    // The cutoff lies just above the knock's fundamental at half freq, so its upper partials are
    // dulled most.
    LowPass lp(r.freq * 0.6, rate_);
    for (float& s : hit) s = static_cast<float>(lp.Step(s));
    // For a 1 s fall the whoosh has faded by about 0.54 s, the knock starts at 0.65 and its buffer
    // ends at 0.95.
    MixInto(out, hit, Samples(r.length * 0.65), 0.8);
    return out;
}

std::vector<float> Synth::Chime(const Recipe& r) {
    // Without notes, one note sounds at freq itself.
    std::vector<double> notes = r.notes.empty() ? std::vector<double>{0} : r.notes;
    std::vector<float> out(Samples(r.length), 0.0f);
    static const double ratio[] = {1.0, 2.0, 3.0, 4.2};
    static const double amp[] = {1.0, 0.3, 0.12, 0.05};
    for (size_t k = 0; k < notes.size(); ++k) {
        double start = k * 0.075, f0 = Semitones(r.freq, notes[k]);
        // Keeps the remaining time positive for Samples, which can't represent a negative count.
        // With length 0.2 the notes at 0, 0.075 and 0.15 sound and the one at 0.225 is dropped.
        if (start >= r.length) break;
        std::vector<float> note(Samples(r.length - start), 0.0f);
        for (int p = 0; p < 4; ++p) {
            double f = f0 * ratio[p];
            if (f > rate_ * 0.45) continue;
            double tau = (r.length - start) * 0.35 / (1 + p);
            for (size_t i = 0; i < note.size(); ++i) {
                double t = static_cast<double>(i) / rate_;
                note[i] += static_cast<float>(amp[p] * std::exp(-t / tau) * std::sin(kTwoPi * f * t));
            }
        }
        MixInto(out, note, Samples(start), 1.0);
    }
    return out;
}

std::vector<float> Synth::Blip(const Recipe& r) {
    std::vector<float> out(Samples(r.length), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate_, u = t / r.length;
        // Glides by equal ratios, so the pitch change sounds even: sweep 2 from 500 Hz passes 707
        // halfway and heads for 1000.
        double f = r.freq * std::pow(r.sweep, u);
        phase += kTwoPi * f / rate_;
        double env = std::min(1.0, t / 0.003) * std::exp(-t / (r.length * 0.35));
        out[i] = static_cast<float>(env * (std::sin(phase) + 0.2 * std::sin(3 * phase)));
    }
    return out;
}

std::vector<float> Synth::Buzz(const Recipe& r) {
    std::vector<float> out(Samples(r.length), 0.0f);
    // Two pulses, each in half the clip. With length 0.5 a slot is 0.25 s: 0.21 of sound, then
    // 0.04 of silence.
    double pulse = r.length * 0.42, phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate_;
        double inPulse = std::fmod(t, r.length * 0.5);
        // The phase stands still in the gap. That causes no click because the envelope is at zero
        // where each pulse begins and falls to zero at its end.
        if (inPulse > pulse) continue;
        double f = r.freq * (1 + 0.02 * std::sin(kTwoPi * 18 * t));
        phase += kTwoPi * f / rate_;
        double s = 0;
        // Odd harmonics at 1/h approximate a square wave, stopping before they come too near half
        // the sample rate.
        for (int h = 1; h <= 9 && f * h < rate_ * 0.45; h += 2) s += std::sin(h * phase) / h;
        double env = std::min({1.0, inPulse / 0.004, (pulse - inPulse) / 0.01});
        out[i] = static_cast<float>(env * s);
    }
    return out;
}

std::vector<float> Synth::Rumble(const Recipe& r) {
    std::vector<float> out(Samples(r.length), 0.0f);
    LowPass lp(r.freq * 3, rate_);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate_, u = t / r.length;
        // Full level until 60% of the clip, then a straight fall to zero: at 80% it is 0.5.
        double env = std::min(1.0, t / 0.02) * (u < 0.6 ? 1.0 : (1 - u) / 0.4);
        double tremor = 0.7 + 0.3 * std::sin(kTwoPi * 12 * t);
        double wobble = std::sin(kTwoPi * r.freq * t + 0.8 * std::sin(kTwoPi * 5 * t));
        out[i] = static_cast<float>(env * tremor * (lp.Step(Noise()) * 4 + 0.6 * wobble));
    }
    // Coins rattling on the jolted table.
    size_t rattles = static_cast<size_t>(r.length * 25);
    for (size_t k = 0; k < rattles; ++k) {
        // Takes the default weight of 0, so the rattles have no thud; their pitch lies between
        // 2000 and 3500 Hz.
        Recipe c;
        c.freq = 2000 + 1500 * (Noise() * 0.5 + 0.5);
        double at = (Noise() * 0.5 + 0.5) * r.length * 0.8;
        MixInto(out, Clink(c, 0.08), Samples(at), 0.18);
    }
    // Rattles can overrun a short clip: at length 0.3 one may start near 0.24 and last 0.08.
    // Trimming restores the length.
    out.resize(Samples(r.length));
    return out;
}

std::vector<float> Synth::Whoosh(const Recipe& r, double seconds) {
    std::vector<float> out(Samples(seconds), 0.0f);
    BandPass bp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate_, u = t / seconds;
        bp.Tune(r.freq * std::pow(r.sweep, u), 2.0, rate_);
        // The squared sine peaks at about 38% of the time and reaches zero at about 77%; the cap
        // holds it there for the rest.
        double env = std::pow(std::sin(3.14159265358979 * std::min(u * 1.3, 1.0)), 2);
        out[i] = static_cast<float>(env * bp.Step(Noise()));
    }
    return out;
}

std::vector<float> Synth::Roll(const Recipe& r) {
    std::vector<float> out(Samples(r.length), 0.0f);
    const double gap = 0.045;
    // Length 0.2 gives 3 ticks, at 0, 45 and 90 ms. Each blip lasts 35 ms, so neighbours stay
    // separate, and even a very short roll has one.
    int ticks = std::max(1, static_cast<int>(r.length / gap) - 1);
    for (int k = 0; k < ticks; ++k) {
        Recipe b;
        b.freq = r.freq * std::pow(r.sweep, static_cast<double>(k) / ticks);
        b.length = 0.035;
        b.sweep = 1.1;
        MixInto(out, Blip(b), Samples(k * gap), 1.0 - 0.3 * k / ticks);
    }
    out.resize(Samples(r.length));
    return out;
}

std::vector<float> Synth::Sparkle(const Recipe& r, double seconds) {
    std::vector<float> out(Samples(seconds), 0.0f);
    // At least four pings, started over the first 70% of the time so that the last has room to
    // ring.
    int pings = std::max(4, static_cast<int>(seconds * 24));
    for (int k = 0; k < pings; ++k) {
        double at = seconds * 0.7 * k / pings, f = r.freq * (1.5 + 0.8 * k / pings) * (1 + 0.05 * Noise());
        // Too high a ping is lowered rather than dropped, which keeps the count.
        if (f > rate_ * 0.45) f = rate_ * 0.4;
        std::vector<float> ping(Samples(std::min(0.12, seconds - at)));
        for (size_t i = 0; i < ping.size(); ++i) {
            double t = static_cast<double>(i) / rate_;
            ping[i] = static_cast<float>(std::sin(kTwoPi * f * t) * std::exp(-t / 0.03));
        }
        MixInto(out, ping, Samples(at), 0.6);
    }
    out.resize(Samples(seconds));
    return out;
}

std::vector<float> Synth::Hum(const Recipe& r, double seconds) {
    // Every partial does whole cycles over the clip, so the loop has no seam.
    auto snap = [&](double f) { return std::max(1.0, std::round(f * seconds)) / seconds; };
    std::vector<float> out(Samples(seconds), 0.0f);
    // Over 2 s, 100.3 Hz would make 200.6 cycles, so it becomes 100.5 Hz with 201. The tremolo is
    // snapped too, or the loudness would jump at the seam.
    double f1 = snap(r.freq), f2 = snap(r.freq * 1.5), f3 = snap(r.freq * 2.01), am = snap(6);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate_;
        double s = std::sin(kTwoPi * f1 * t) + 0.5 * std::sin(kTwoPi * f2 * t) + 0.35 * std::sin(kTwoPi * f3 * t);
        out[i] = static_cast<float>(s * (0.75 + 0.25 * std::sin(kTwoPi * am * t)));
    }
    return out;
}

std::vector<float> Synth::Music(const Recipe& r) {
    // The duration comes from bars and tempo, not from r.length: at tempo 90 a bar lasts 2.67 s
    // and four bars 10.67 s.
    const double beat = 60.0 / r.tempo, bar = 4 * beat;
    const size_t length = Samples(r.bars * bar);
    std::vector<float> out(length + Samples(1.5), 0.0f);
    const double root = Semitones(110.0, r.key);
    // I - vi - IV - V, the friendliest of loops.
    static const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}};
    static const int arp[8] = {0, 1, 2, 1, 2, 0, 1, 2};
    // Adds one note with a soft octave above it straight into out. attack and tau are in seconds,
    // while at is a sample index.
    auto tone = [&](double f, double seconds, double attack, double tau, double gain, size_t at) {
        std::vector<float> n(Samples(seconds), 0.0f);
        for (size_t i = 0; i < n.size(); ++i) {
            double t = static_cast<double>(i) / rate_;
            double env = std::min(1.0, t / attack) * std::exp(-t / tau);
            n[i] = static_cast<float>(env * (std::sin(kTwoPi * f * t) + 0.25 * std::sin(2 * kTwoPi * f * t)));
        }
        MixInto(out, n, at, gain);
    };
    for (int b = 0; b < r.bars; ++b) {
        const int* chord = chords[b % 4];
        size_t barStart = Samples(b * bar);
        // The held chord outlasts its bar by a second, overlapping the next one; in the last bar
        // that overlap is what WrapLoop carries to the start.
        for (int k = 0; k < 3; ++k) tone(Semitones(root * 2, chord[k]), bar + 1.0, 0.25, bar * 1.2, 0.22, barStart);
        // Bass on the first and third beats, on the chord's lowest note.
        for (int q = 0; q < 4; q += 2) tone(Semitones(root, chord[0]), beat * 2, 0.005, 0.35, 0.5, barStart + Samples(q * beat));
        for (int e = 0; e < 8; ++e) {
            // Shifting by b starts the pattern one step later each bar, so repeated chords don't
            // get an identical figure in neighbouring bars.
            int idx = arp[(e + b) % 8];
            tone(Semitones(root * 4, chord[idx]), beat, 0.004, 0.15, 0.16, barStart + Samples(e * beat / 2));
        }
    }
    WrapLoop(out, length);
    return out;
}
