#include "SignalProbes.h"

#include <cmath>
#include <vector>

namespace probes
{
namespace
{
constexpr double pi = 3.14159265358979323846;

// The analog frequency (in units of the corner) that digital frequency f maps to.
std::complex<double> prototypeS (double f, double f0, double fs)
{
    return { 0.0, std::tan (pi * f / fs) / std::tan (pi * f0 / fs) };
}
} // namespace

double toDb (double linear)
{
    return 20.0 * std::log10 (std::max (linear, 1.0e-30));
}

double toneAmplitude (const float* x, int length, double frequency, double sampleRate)
{
    double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0;
    const double w = 2.0 * pi * frequency / sampleRate;

    for (int n = 0; n < length; ++n)
    {
        const double s = std::sin (w * n), c = std::cos (w * n);
        ss += s * s; sc += s * c; cc += c * c;
        xs += x[n] * s; xc += x[n] * c;
    }

    const double det = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / det;
    const double b = (xc * ss - xs * sc) / det;
    return std::sqrt (a * a + b * b);
}

double sineGainDb (const std::function<float (float)>& process, double frequency, double sampleRate,
                   double settleSeconds, double measureSeconds, float amplitude)
{
    const int settle = (int) (settleSeconds * sampleRate);
    const int measure = (int) (measureSeconds * sampleRate);
    std::vector<float> out ((size_t) measure);
    const double w = 2.0 * pi * frequency / sampleRate;

    for (int n = 0; n < settle + measure; ++n)
    {
        const float y = process ((float) (amplitude * std::sin (w * n)));
        if (n >= settle)
            out[(size_t) (n - settle)] = y;
    }

    return toDb (toneAmplitude (out.data(), measure, frequency, sampleRate) / amplitude);
}

double processorGainDb (ProcessorHarness& harness, double frequency,
                        double settleSeconds, double measureSeconds, float amplitude)
{
    const int settle = (int) (settleSeconds * harness.sampleRate);
    const int measure = (int) (measureSeconds * harness.sampleRate);
    const auto in = signals::sine (harness.numChannels, settle + measure, frequency, harness.sampleRate, amplitude);
    const auto out = harness.run (in);
    return toDb (toneAmplitude (out.getReadPointer (0) + settle, measure, frequency, harness.sampleRate) / amplitude);
}

Response butterworthHighPass (double f, double f0, double fs)
{
    const auto s = prototypeS (f, f0, fs);
    return s * s / (s * s + std::sqrt (2.0) * s + 1.0);
}

Response butterworthLowPass (double f, double f0, double fs)
{
    const auto s = prototypeS (f, f0, fs);
    return 1.0 / (s * s + std::sqrt (2.0) * s + 1.0);
}

Response peak (double f, double f0, double fs, double gainDb, double q)
{
    const double a = std::pow (10.0, gainDb / 40.0);
    const auto s = prototypeS (f, f0, fs);
    return (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
}

Response highShelf (double f, double f0, double fs, double gainDb, double q)
{
    const double a = std::pow (10.0, gainDb / 40.0);
    const double r = std::sqrt (a) / q;
    const auto s = prototypeS (f, f0, fs);
    return a * (a * s * s + r * s + 1.0) / (s * s + r * s + a);
}

double sineLevelDb (double amplitude)
{
    return 10.0 * std::log10 (amplitude * amplitude / 2.0);
}
} // namespace probes
