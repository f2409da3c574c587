#pragma once

#include "ClapModule.h"

#include <cstdint>
#include <utility>
#include <vector>

// One plug-in instance driven as a DAW drives it, everything on the calling thread: the
// host side of the CLAP calls (no host extensions), parameter changes as events, stereo
// processing in place of the host's buffers and state through memory streams.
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

    // Runs two channels through the plug-in in blocks of at most maxFrames; returns false
    // when the plug-in reports an error.
    bool process (std::vector<float>& left, std::vector<float>& right);

    std::vector<uint8_t> saveState() const;
    bool loadState (const std::vector<uint8_t>& blob);

private:
    void flushPendingEvents();

    clap_host host {};
    const clap_plugin* plugin = nullptr;
    bool active = false;
    bool processing = false;
    uint32_t blockLimit = 0;
    int64_t steadyTime = 0;
    std::vector<clap_event_param_value> pending;
};
