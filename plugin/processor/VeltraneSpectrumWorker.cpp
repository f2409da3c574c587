#include "VeltraneSpectrumWorker.h"

namespace
{
constexpr int pollMilliseconds = 4; // well inside the 10 ms hop
} // namespace

VeltraneSpectrumWorker::VeltraneSpectrumWorker (Published spectra)
    : juce::Thread ("Veltrane spectrum"), published (spectra)
{
}

VeltraneSpectrumWorker::~VeltraneSpectrumWorker()
{
    stopThread (2000);
}

void VeltraneSpectrumWorker::prepare (double sampleRate, const VeltraneSpectrumAnalyser& audioSide)
{
    {
        const std::lock_guard<std::mutex> lock (consumer);
        source = &audioSide;
        analyser.prepare (sampleRate);
        lastClears = audioSide.clearCount();
    }
}

void VeltraneSpectrumWorker::start()
{
    if (! isThreadRunning())
        startThread();
}

void VeltraneSpectrumWorker::takeIfDue (VeltraneSpectrumAnalyser& audioSide) noexcept
{
    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    fifo.prepareToWrite (1, start1, size1, start2, size2);

    if (size1 == 0)
    {
        audioSide.takeWindowIfDue (nullptr);
        return;
    }

    if (audioSide.takeWindowIfDue (&queue[(size_t) start1]))
        fifo.finishedWrite (1);
}

void VeltraneSpectrumWorker::finishPending()
{
    const std::lock_guard<std::mutex> lock (consumer);

    while (fifo.getNumReady() > 0)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead (1, start1, size1, start2, size2);
        const auto& window = queue[(size_t) start1];

        // The view was cleared since this analyser's last window: start from -60 dB.
        if (window.clears != lastClears)
        {
            analyser.clear();
            lastClears = window.clears;
        }

        analyser.analyseWindow (window);
        const bool current = source != nullptr && window.clears == source->clearCount();
        fifo.finishedRead (1);

        if (! current)
            continue;

        for (int side = 0; side < VeltraneSpectrumAnalyser::numSides; ++side)
        {
            const float* values = analyser.spectrum (side);

            for (int i = 0; i < VeltraneSpectrumAnalyser::numBands; ++i)
                published[side][i].store (values[i], std::memory_order_relaxed);
        }

        // Cleared while publishing: the clear's -60 dB stand.
        if (window.clears != source->clearCount())
            for (auto& side : published)
                for (auto& band : side)
                    band.store (VeltraneSpectrumAnalyser::floorDb, std::memory_order_relaxed);
    }
}

void VeltraneSpectrumWorker::run()
{
    while (! threadShouldExit())
    {
        finishPending();
        wait (pollMilliseconds);
    }
}
