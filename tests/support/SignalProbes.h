#pragma once

#include "ProcessorHarness.h"

#include <complex>
#include <functional>

// Sine-probe measurements and analytic filter responses for checking the signal chain.
namespace probes
{
double toDb (double linear);

// Amplitude of the sinusoid at `frequency` in x[0, length), by a least-squares fit.
double toneAmplitude (const float* x, int length, double frequency, double sampleRate);

// Steady-state gain (dB) of a per-sample process at `frequency`: a sine of the given
// amplitude runs for settleSeconds, the gain is measured over the following measureSeconds.
double sineGainDb (const std::function<float (float)>& process, double frequency, double sampleRate,
                   double settleSeconds = 0.5, double measureSeconds = 0.2, float amplitude = 0.25f);

// The same through the whole processor (channel 0), with its current parameters.
double processorGainDb (ProcessorHarness& harness, double frequency,
                        double settleSeconds = 0.5, double measureSeconds = 0.2, float amplitude = 0.25f);

// Analytic responses of the second-order designs at frequency f: each is the analog
// prototype under the bilinear transform pre-warped at its own corner f0.
using Response = std::complex<double>;
Response butterworthHighPass (double f, double f0, double fs);
Response butterworthLowPass (double f, double f0, double fs);
Response peak (double f, double f0, double fs, double gainDb, double q);
Response highShelf (double f, double f0, double fs, double gainDb, double q);

// Level in dB of a steady sine's mean square (the compressor detector's reading).
double sineLevelDb (double amplitude);
} // namespace probes
