#include "ClapInstance.h"

#include <algorithm>
#include <cstring>

namespace
{
void ignoreRequest (const clap_host*) {}

// Event lists over a vector; the plug-in's output events are accepted and dropped.
uint32_t eventCount (const clap_input_events* list)
{
    return (uint32_t) static_cast<const std::vector<clap_event_param_value>*> (list->ctx)->size();
}

const clap_event_header* eventAt (const clap_input_events* list, uint32_t index)
{
    return &(*static_cast<const std::vector<clap_event_param_value>*> (list->ctx))[index].header;
}

bool dropEvent (const clap_output_events*, const clap_event_header*) { return true; }

struct ReadCursor
{
    const std::vector<uint8_t>* data;
    size_t position;
};

int64_t readChunk (const clap_istream* stream, void* buffer, uint64_t size)
{
    auto& cursor = *static_cast<ReadCursor*> (stream->ctx);
    const auto count = std::min<uint64_t> (size, cursor.data->size() - cursor.position);
    std::memcpy (buffer, cursor.data->data() + cursor.position, count);
    cursor.position += count;
    return (int64_t) count;
}

int64_t writeChunk (const clap_ostream* stream, const void* buffer, uint64_t size)
{
    auto& out = *static_cast<std::vector<uint8_t>*> (stream->ctx);
    const auto* bytes = static_cast<const uint8_t*> (buffer);
    out.insert (out.end(), bytes, bytes + size);
    return (int64_t) size;
}
} // namespace

const void* ClapInstance::hostExtension (const clap_host* host, const char* id)
{
    if (std::strcmp (id, CLAP_EXT_LATENCY) == 0)
        return &owner (host).hostLatency;
    if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
        return &owner (host).hostTimers;
    return nullptr;
}

ClapInstance::ClapInstance (const ClapModule& module, const char* pluginId)
{
    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "veltrane-clap-host-test";
    host.vendor = "QV Audio";
    host.url = "";
    host.version = "1.0";
    host.get_extension = hostExtension;
    host.request_restart = [] (const clap_host* h) { ++owner (h).restartRequestCalls; };
    host.request_process = ignoreRequest;
    host.request_callback = [] (const clap_host* h) { owner (h).callbackRequested = true; };
    hostLatency.changed = [] (const clap_host* h) { ++owner (h).latencyChangedCalls; };
    hostTimers.register_timer = [] (const clap_host* h, uint32_t, clap_id* id)
    {
        auto& timers = owner (h).timers;
        *id = timers.empty() ? 1 : timers.back() + 1;
        timers.push_back (*id);
        return true;
    };
    hostTimers.unregister_timer = [] (const clap_host* h, clap_id id)
    {
        auto& timers = owner (h).timers;
        const auto found = std::find (timers.begin(), timers.end(), id);
        if (found == timers.end())
            return false;
        timers.erase (found);
        return true;
    };

    if (! module.isLoaded())
        return;

    const auto* factory = module.pluginFactory();
    plugin = factory->create_plugin (factory, &host, pluginId);
    if (plugin != nullptr && ! plugin->init (plugin))
    {
        plugin->destroy (plugin);
        plugin = nullptr;
    }
}

ClapInstance::~ClapInstance()
{
    if (plugin == nullptr)
        return;
    deactivate();
    plugin->destroy (plugin);
}

std::vector<clap_param_info> ClapInstance::parameters() const
{
    std::vector<clap_param_info> infos;
    if (const auto* params = extension<clap_plugin_params> (CLAP_EXT_PARAMS))
    {
        infos.resize (params->count (plugin));
        for (uint32_t i = 0; i < infos.size(); ++i)
            params->get_info (plugin, i, &infos[i]);
    }
    return infos;
}

double ClapInstance::parameterValue (clap_id id) const
{
    double value = -1.0;
    if (const auto* params = extension<clap_plugin_params> (CLAP_EXT_PARAMS))
        params->get_value (plugin, id, &value);
    return value;
}

void ClapInstance::setParameter (const clap_param_info& info, double value)
{
    clap_event_param_value event {};
    event.header.size = sizeof (event);
    event.header.time = 0;
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = CLAP_EVENT_PARAM_VALUE;
    event.param_id = info.id;
    event.cookie = info.cookie;
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    pending.push_back (event);

    if (! active)
        flushPendingEvents();
}

void ClapInstance::flushPendingEvents()
{
    const auto* params = extension<clap_plugin_params> (CLAP_EXT_PARAMS);
    if (params == nullptr)
        return;
    const clap_input_events in { &pending, eventCount, eventAt };
    const clap_output_events out { nullptr, dropEvent };
    params->flush (plugin, &in, &out);
    pending.clear();
}

bool ClapInstance::activate (double sampleRate, uint32_t maxFrames)
{
    deactivate();
    active = plugin->activate (plugin, sampleRate, 1, maxFrames);
    blockLimit = maxFrames;
    if (std::exchange (callbackRequested, false))
        plugin->on_main_thread (plugin);
    return active;
}

void ClapInstance::deactivate()
{
    if (processing)
        plugin->stop_processing (plugin);
    processing = false;
    if (active)
        plugin->deactivate (plugin);
    active = false;
}

uint32_t ClapInstance::latency() const
{
    const auto* ext = extension<clap_plugin_latency> (CLAP_EXT_LATENCY);
    return ext != nullptr ? ext->get (plugin) : 0;
}

void ClapInstance::runTimers()
{
    if (const auto* ext = extension<clap_plugin_timer_support> (CLAP_EXT_TIMER_SUPPORT))
        for (const auto id : std::vector<clap_id> (timers))
            ext->on_timer (plugin, id);
}

bool ClapInstance::process (std::vector<std::vector<float>>& channels, RealtimeCounts* audioThread)
{
    if (! active || channels.empty())
        return false;
    if (! processing)
        processing = plugin->start_processing (plugin);
    if (! processing)
        return false;

    // Separate input and output buffers, as most hosts hand them over.
    std::vector<std::vector<float>> inputs (channels.size(), std::vector<float> (blockLimit));
    std::vector<std::vector<float>> outputs (channels.size(), std::vector<float> (blockLimit));
    std::vector<float*> inputPointers, outputPointers;
    for (size_t ch = 0; ch < channels.size(); ++ch)
    {
        inputPointers.push_back (inputs[ch].data());
        outputPointers.push_back (outputs[ch].data());
    }

    const auto length = channels.front().size();
    for (size_t start = 0; start < length; start += blockLimit)
    {
        const auto frames = (uint32_t) std::min<size_t> (blockLimit, length - start);
        for (size_t ch = 0; ch < channels.size(); ++ch)
            std::copy_n (channels[ch].begin() + (long) start, frames, inputs[ch].begin());

        clap_audio_buffer input {};
        input.data32 = inputPointers.data();
        input.channel_count = (uint32_t) channels.size();
        clap_audio_buffer output {};
        output.data32 = outputPointers.data();
        output.channel_count = (uint32_t) channels.size();

        const clap_input_events in { &pending, eventCount, eventAt };
        const clap_output_events out { nullptr, dropEvent };

        clap_process call {};
        call.steady_time = steadyTime;
        call.frames_count = frames;
        call.audio_inputs = &input;
        call.audio_outputs = &output;
        call.audio_inputs_count = 1;
        call.audio_outputs_count = 1;
        call.in_events = &in;
        call.out_events = &out;

        clap_process_status status;
        if (audioThread != nullptr)
        {
            RealtimeGuard guard;
            status = plugin->process (plugin, &call);
            *audioThread += guard.counts();
        }
        else
        {
            status = plugin->process (plugin, &call);
        }
        pending.clear();
        steadyTime += frames;
        if (status == CLAP_PROCESS_ERROR)
            return false;

        for (size_t ch = 0; ch < channels.size(); ++ch)
            std::copy_n (outputs[ch].begin(), frames, channels[ch].begin() + (long) start);
    }
    return true;
}

std::vector<uint8_t> ClapInstance::saveState() const
{
    std::vector<uint8_t> blob;
    const auto* state = extension<clap_plugin_state> (CLAP_EXT_STATE);
    const clap_ostream stream { &blob, writeChunk };
    if (state == nullptr || ! state->save (plugin, &stream))
        blob.clear();
    return blob;
}

bool ClapInstance::loadState (const std::vector<uint8_t>& blob)
{
    const auto* state = extension<clap_plugin_state> (CLAP_EXT_STATE);
    ReadCursor cursor { &blob, 0 };
    const clap_istream stream { &cursor, readChunk };
    return state != nullptr && state->load (plugin, &stream);
}
