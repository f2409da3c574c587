#pragma once

#include "ClapModule.h"

#include "reliability/RealtimeGuard.h"

#include <cstdint>
#include <utility>
#include <vector>

// One plug-in instance driven as a DAW drives it, everything on the calling thread: the
// host side of the CLAP calls (host extensions: latency, whose calls it counts as it counts
// restart requests, and timer support, whose timers fire on runTimers()), parameter
// changes as events, processing and state through memory streams. Main-thread callbacks the
// plug-in asks for run after activate.
class ClapInstance
{
public:
    ClapInstance (const ClapModule& module, const char* pluginId);
    ~ClapInstance();

    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    bool isCreated() const { return plugin != nullptr; }
    const clap_plugin* get() const { return plugin; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    std::vector<clap_param_info> parameters() const;
    double parameterValue (clap_id id) const;

    // Sets values while inactive (params.flush) or queues them for the next process call.
    void setParameter (const clap_param_info& info, double value);

    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    uint32_t latency() const;
    void runTimers();
    int latencyAnnouncements() const { return latencyChangedCalls; }
    int restartRequests() const { return restartRequestCalls; }

    // Runs the channels of one port (all of one length) through the plug-in in blocks of
    // at most maxFrames; returns false when the plug-in reports an error. With `audioThread`
    // each process call runs under a RealtimeGuard and adds what the plug-in did there.
    bool process (std::vector<std::vector<float>>& channels, RealtimeCounts* audioThread = nullptr);

    std::vector<uint8_t> saveState() const;
    bool loadState (const std::vector<uint8_t>& blob);

private:
    void flushPendingEvents();

    static const void* hostExtension (const clap_host* host, const char* id);
    static ClapInstance& owner (const clap_host* host) { return *static_cast<ClapInstance*> (host->host_data); }

    clap_host host {};
    clap_host_latency hostLatency {};
    clap_host_timer_support hostTimers {};
    std::vector<clap_id> timers;
    int latencyChangedCalls = 0;
    int restartRequestCalls = 0;
    bool callbackRequested = false;
    const clap_plugin* plugin = nullptr;
    bool active = false;
    bool processing = false;
    uint32_t blockLimit = 0;
    int64_t steadyTime = 0;
    std::vector<clap_event_param_value> pending;
};
