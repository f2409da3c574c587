#pragma once

#include "ClapHostCallbacks.h"
#include "ClapModule.h"

#include "reliability/RealtimeGuard.h"

#include <cstdint>
#include <utility>
#include <vector>

// One plug-in instance driven as a DAW drives it: main-thread calls on the thread that
// created it, processing (start, process, stop, reset) on an audio thread of its own for
// each call. Parameter changes go out as events (params.flush while inactive, the next
// process call while active), state through memory streams. Main-thread callbacks the
// plug-in asks for run after activate, processing and state loads; what it asked of the
// host is in callbacks().
class ClapInstance
{
public:
    ClapInstance (const ClapModule& module, const char* pluginId);
    ~ClapInstance();

    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    bool isCreated() const { return plugin != nullptr; }
    const clap_plugin* get() const { return plugin; }
    const ClapHostCallbacks& callbacks() const { return host; }
    ClapHostCallbacks& callbacks() { return host; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    std::vector<clap_param_info> parameters() const;
    double parameterValue (clap_id id) const;
    std::vector<double> parameterValues() const;

    // A value change event, sent while inactive (params.flush) or with the next process
    // call while active, `time` samples into the audio that call processes.
    void setParameter (const clap_param_info& info, double value, uint32_t time = 0);
    // Any event, queued for the next process call (or flush); it must fit a param value event.
    void queueEvent (const clap_event_param_value& event);

    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    bool isActive() const { return active; }
    uint32_t latency() const;
    void runTimers();
    int latencyAnnouncements() const { return host.latencyAnnouncements(); }
    int restartRequests() const { return host.restartRequests(); }

    struct ProcessOptions
    {
        bool inPlace = false;                  // one buffer per channel for input and output
        uint32_t blockSize = 0;                // 0: the activated maximum
        RealtimeCounts* audioThread = nullptr; // adds what the plug-in did in each process call
    };

    // Runs the channels of one port (all of one length) through the plug-in in blocks;
    // false when the plug-in reports an error. Out of place, each block's output buffer is
    // NaN until the plug-in writes it, so output it leaves unwritten shows as non-finite.
    bool process (std::vector<std::vector<float>>& channels) { return process (channels, ProcessOptions {}); }
    bool process (std::vector<std::vector<float>>& channels, const ProcessOptions& options);
    bool process (std::vector<std::vector<float>>& channels, RealtimeCounts* audioThread)
    {
        ProcessOptions options;
        options.audioThread = audioThread;
        return process (channels, options);
    }
    // clap_plugin.reset on the audio thread (the plug-in must be active).
    void reset();

    // State through streams that take at most `chunk` bytes per call (0: all at once).
    std::vector<uint8_t> saveState (size_t chunk = 0);
    bool loadState (const std::vector<uint8_t>& blob, size_t chunk = 0);

private:
    template <typename Work>
    void onAudioThread (Work&& work);
    void runMainThreadCallbacks();
    void flushPendingEvents();

    ClapHostCallbacks host;
    const clap_plugin* plugin = nullptr;
    bool active = false;
    bool processing = false;
    uint32_t blockLimit = 0;
    int64_t steadyTime = 0;
    std::vector<clap_event_param_value> pending;
};
