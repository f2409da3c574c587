#include "editor/instruments/VeltraneSpectrumDisplay.h"

#include "processor/dsp/dynamics/VeltraneCompressorSwitches.h"

#include "VeltraneJuceGraphicsCompat.h"
#include "editor/shell/VeltraneEditorFonts.h"
#include "lookandfeel/VeltranePalette.h"
#include "lookandfeel/VeltraneShadows.h"
#include "processor/dsp/filters/VeltraneBiquadDesign.h"
#include "processor/parameters/VeltraneValueFormats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <deque>

namespace
{
using VeltraneValueFormats::highPassOpenHz;
using VeltraneValueFormats::lowPassOpenHz;
constexpr double floorDb = -96.0;
constexpr float silentDb = -60.0f;
constexpr float emptyPeakDb = -59.95f;
// The audio filters keep their corners below this fraction of the sample rate.
constexpr double highestCornerPerRate = 0.49;

bool highPassEngaged (const VeltraneSpectrumDisplay::Filters& f) noexcept { return f.highPassHz > highPassOpenHz; }
bool lowPassEngaged (const VeltraneSpectrumDisplay::Filters& f) noexcept { return f.lowPassHz < lowPassOpenHz; }

// Each section's magnitude is floored at -96 dB before the sections are combined.
const double floorMagnitude = std::pow (10.0, floorDb / 20.0);

using Section = std::array<double, 5>;   // b0, b1, b2, a1, a2, divided by a0

// The same second-order Butterworth design the audio filters use.
Section sectionCoefficients (bool highPass, double frequency, double rate) noexcept
{
    const auto corner = std::min (frequency, highestCornerPerRate * rate);
    const auto c = highPass ? VeltraneBiquadDesign::highPass (corner, rate) : VeltraneBiquadDesign::lowPass (corner, rate);
    return { c[0] / c[3], c[1] / c[3], c[2] / c[3], c[4] / c[3], c[5] / c[3] };
}

double sectionMagnitude (const Section& c, std::complex<double> z1, std::complex<double> z2) noexcept
{
    const auto numerator = std::abs (c[0] + c[1] * z1 + c[2] * z2);
    const auto denominator = std::max (std::abs (1.0 + c[3] * z1 + c[4] * z2), 1.0e-12);
    const auto magnitude = numerator / denominator;
    return magnitude > floorMagnitude && std::isfinite (magnitude) ? magnitude : floorMagnitude;
}

const std::array<double, VeltraneSpectrumDisplay::numPoints>& responseFrequencies()
{
    static const auto table = []
    {
        std::array<double, VeltraneSpectrumDisplay::numPoints> f {};
        for (int i = 0; i < VeltraneSpectrumDisplay::numPoints; ++i)
            f[(size_t) i] = VeltraneSpectrumDisplay::responseFrequency (i);
        return f;
    }();
    return table;
}

namespace colours = veltrane::palette::spectrum;

template <size_t numStops>
juce::ColourGradient horizontalGradient (const juce::Rectangle<float>& plot,
                                         const std::array<veltrane::palette::GradientStop, numStops>& stops)
{
    juce::ColourGradient gradient;
    gradient.point1 = { plot.getX(), plot.getY() };
    gradient.point2 = { plot.getRight(), plot.getY() };
    gradient.isRadial = false;

    for (const auto& stop : stops)
        gradient.addColour (stop.proportion, stop.colour);

    return gradient;
}

void drawFrame (juce::Graphics& g, juce::Rectangle<float> a, float s)
{
    veltrane::drawSoftShadow (g, a, 7.0f * s, juce::roundToInt (9.0f * s), { 0, 3 }, colours::shadow);
    g.setGradientFill (juce::ColourGradient::vertical (colours::top, a.getY(), colours::bottom, a.getBottom()));
    g.fillRoundedRectangle (a, 7.0f * s);
}

void drawGrid (juce::Graphics& g, juce::Rectangle<float> plot, float s)
{
    if (plot.getWidth() <= 0.0f)
        return;

    const auto font = VeltraneEditorFonts::boldFont (std::max (8.0f, 11.0f * s));
    g.setFont (font);
    const auto label = [&g, &font] (const juce::String& text, float x, float bottom)
    {
        g.drawText (text, juce::Rectangle<float> (x, bottom - font.getHeight(), std::ceil (veltrane::stringWidth (font, text)) + 2.0f, font.getHeight()),
                    juce::Justification::bottomLeft, false);
    };

    // Level lines every 15 dB with their value at the left.
    for (auto proportion : { 0.25f, 0.5f, 0.75f })
    {
        const auto y = (float) juce::roundToInt (plot.getY() + proportion * plot.getHeight());
        g.setColour (colours::levelLine);
        g.fillRect (juce::Rectangle<float> (plot.getX(), y, plot.getWidth(), 1.0f));
        g.setColour (colours::gridText);
        label (juce::String (juce::roundToInt (silentDb * proportion)) + " dB", plot.getX() + 2.0f * s, y - 1.0f);
    }

    // Frequency lines at 100 Hz, 1 kHz and 10 kHz, named along the bottom edge.
    for (const auto& [hz, name] : { std::pair<double, const char*> { 100.0, "100 Hz" }, { 1000.0, "1 kHz" }, { 10000.0, "10 kHz" } })
    {
        const auto x = (float) juce::roundToInt (VeltraneSpectrumDisplay::frequencyX (plot, hz));
        g.setColour (colours::frequencyLine);
        g.fillRect (juce::Rectangle<float> (x, plot.getY(), 1.0f, plot.getHeight()));
        g.setColour (colours::gridText);
        label (name, x + 3.0f * s, plot.getBottom() - 1.0f);
    }
}

void drawSpectrum (juce::Graphics& g, juce::Rectangle<float> plot, float s, const VeltraneSpectrumDisplay::Levels& smoothed)
{
    const auto curve = VeltraneSpectrumDisplay::spectrumCurve (plot, smoothed);

    auto fill = curve;
    fill.lineTo (plot.getRight(), plot.getBottom());
    fill.lineTo (plot.getX(), plot.getBottom());
    fill.closeSubPath();

    g.setGradientFill (horizontalGradient (plot, colours::fill));
    g.fillPath (fill);

    g.setGradientFill (horizontalGradient (plot, colours::curve));
    g.strokePath (curve, juce::PathStrokeType (1.5f * s, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace

VeltraneSpectrumDisplay::Levels VeltraneSpectrumDisplay::readLevels (const std::atomic<float>* bands) noexcept
{
    Levels levels {};
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = bands[i].load (std::memory_order_relaxed);
    return levels;
}

VeltraneSpectrumDisplay::Levels VeltraneSpectrumDisplay::smoothedLevels (const Levels& s) noexcept
{
    const auto at = [&s] (int i) { return s[(size_t) juce::jlimit (0, numPoints - 1, i)]; };

    Levels smoothed {};
    for (int i = 0; i < numPoints; ++i)
        smoothed[(size_t) i] = (at (i - 2) + 2.0f * at (i - 1) + 3.0f * at (i) + 2.0f * at (i + 1) + at (i + 2)) / 9.0f;
    return smoothed;
}

bool VeltraneSpectrumDisplay::showsFilterCurve (const Filters& f) noexcept
{
    VeltraneCompressorSwitches chain;
    chain.enabled = f.enabled;
    chain.mix = f.mix;
    return chain.chainRunning() && (highPassEngaged (f) || lowPassEngaged (f));
}

double VeltraneSpectrumDisplay::responseFrequency (int i) noexcept
{
    return 20.0 * std::pow (1000.0, (double) i / (double) (numPoints - 1));
}

VeltraneSpectrumDisplay::Response VeltraneSpectrumDisplay::filterResponseDb (const Filters& f) noexcept
{
    Response response {};
    const auto rate = std::max (f.sampleRate, 1.0);

    std::array<Section, 2> sections {};
    size_t numSections = 0;
    if (highPassEngaged (f))
        sections[numSections++] = sectionCoefficients (true, f.highPassHz, rate);
    if (lowPassEngaged (f))
        sections[numSections++] = sectionCoefficients (false, f.lowPassHz, rate);

    if (numSections == 0)
        return response;

    const auto& frequencies = responseFrequencies();
    for (size_t i = 0; i < response.size(); ++i)
    {
        const auto z1 = std::polar (1.0, -juce::MathConstants<double>::twoPi * frequencies[i] / rate);
        const auto z2 = z1 * z1;

        double product = 1.0;
        for (size_t k = 0; k < numSections; ++k)
            product *= sectionMagnitude (sections[k], z1, z2);

        response[i] = 20.0 * std::log10 (product);
    }

    return response;
}

juce::Rectangle<float> VeltraneSpectrumDisplay::plotArea (juce::Rectangle<float> a, float s) noexcept
{
    return { a.getX() + 14.0f * s, a.getY() + 12.0f * s, std::max (a.getWidth() - 28.0f * s, 0.0f),
             std::max (a.getHeight() - 24.0f * s, 0.0f) };
}

juce::Path VeltraneSpectrumDisplay::spectrumCurve (juce::Rectangle<float> plot, const Levels& smoothed)
{
    juce::Path curve;
    curve.preallocateSpace (3 * numPoints);

    for (int i = 0; i < numPoints; ++i)
    {
        const auto level = smoothed[(size_t) i];
        const auto x = plot.getX() + plot.getWidth() * (float) i / (float) (numPoints - 1);
        // -60 dB (or no reading) sits on the bottom edge, 0 dB and above on the top edge.
        const auto y = level > silentDb
                         ? plot.getBottom() - plot.getHeight() * juce::jlimit (0.0f, 1.0f, (level - silentDb) / -silentDb)
                         : plot.getBottom();

        if (i == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }

    return curve;
}

float VeltraneSpectrumDisplay::frequencyX (juce::Rectangle<float> plot, double hz) noexcept
{
    const auto proportion = std::log (std::max (hz, 1.0) / 20.0) / std::log (1000.0);
    return plot.getX() + plot.getWidth() * (float) juce::jlimit (0.0, 1.0, proportion);
}

juce::Path VeltraneSpectrumDisplay::responseCurve (juce::Rectangle<float> plot, const Response& responseDb)
{
    juce::Path curve;
    curve.preallocateSpace (3 * numPoints);

    for (int i = 0; i < numPoints; ++i)
    {
        // On the spectrum's own scale: 0 dB at the top, -60 dB at the bottom.
        const auto proportion = juce::jlimit (0.0, 1.0, responseDb[(size_t) i] / (double) silentDb);
        const auto x = plot.getX() + plot.getWidth() * (float) i / (float) (numPoints - 1);
        const auto y = plot.getY() + plot.getHeight() * (float) proportion;

        if (i == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }

    return curve;
}

VeltraneSpectrumDisplay::StaticLayers VeltraneSpectrumDisplay::staticLayers (juce::Rectangle<float> area, float s,
                                                                             float pixelScale)
{
    StaticLayerStore::Shared cache;
    if (const auto* found = cache->find ([&] (const StaticLayers& l)
        {
            return l.area == area && juce::exactlyEqual (l.uiScale, s) && juce::exactlyEqual (l.pixelScale, pixelScale);
        }))
        return *found;

    // Room for the shadow's blur and its offset on every side.
    const auto margin = juce::roundToInt (9.0f * s) + 5;
    const auto bounds = area.getSmallestIntegerContainer().expanded (margin);

    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) bounds.getWidth() * pixelScale),
                       juce::roundToInt ((float) bounds.getHeight() * pixelScale), true);
    {
        juce::Graphics layer (image);
        layer.addTransform (juce::AffineTransform::translation (-bounds.getPosition().toFloat()).scaled (pixelScale));
        drawFrame (layer, area, s);
        layer.reduceClipRegion (area.reduced (5.0f * s).toNearestInt());
        drawGrid (layer, plotArea (area, s), s);
    }

    return cache->add ({ area, s, pixelScale, bounds, image });
}

void VeltraneSpectrumDisplay::drawStaticLayers (juce::Graphics& g, juce::Rectangle<float> area, float s)
{
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& layers = staticLayers (area, s, pixelScale);

    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);
    if (juce::exactlyEqual (pixelScale, 1.0f))
        g.drawImageAt (layers.image, layers.bounds.getX(), layers.bounds.getY());
    else
        g.drawImageTransformed (layers.image, juce::AffineTransform::scale (1.0f / pixelScale)
                                                  .translated (layers.bounds.getPosition().toFloat()));
}

void VeltraneSpectrumDisplay::draw (juce::Graphics& g, juce::Rectangle<float> area, float s, const Levels& spectrumDb,
                                    const Filters& filters)
{
    if (area.isEmpty())
        return;

    drawStaticLayers (g, area, s);

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area.reduced (5.0f * s).toNearestInt());

    const auto plot = plotArea (area, s);

    const auto smoothed = smoothedLevels (spectrumDb);
    auto peak = -120.0f;
    for (auto level : smoothed)
        peak = std::max (peak, level);

    if (peak > emptyPeakDb)
        drawSpectrum (g, plot, s, smoothed);

    if (showsFilterCurve (filters))
    {
        // Green, a hue the spectrum never takes, over a dark edge that parts it from the fill.
        const auto curve = responseCurve (plot, filterResponseDb (filters));
        g.setColour (colours::filterCurveEdge);
        g.strokePath (curve, juce::PathStrokeType (4.5f * s, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        g.setColour (filterOverlayColour);
        g.strokePath (curve, juce::PathStrokeType (2.5f * s, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}
