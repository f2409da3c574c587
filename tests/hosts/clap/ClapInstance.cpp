#include "ClapInstance.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <thread>

namespace
{
using EventList = std::vector<clap_event_param_value>;

// Event lists over a vector; the plug-in's output events are accepted and dropped.
uint32_t eventCount (const clap_input_events* list)
{
    return (uint32_t) static_cast<const EventList*> (list->ctx)->size();
}

const clap_event_header* eventAt (const clap_input_events* list, uint32_t index)
{
    return &(*static_cast<const EventList*> (list->ctx))[index].header;
}

bool dropEvent (const clap_output_events*, const clap_event_header*) { return true; }

// Streams that move at most `chunk` bytes per call (0: no limit), as hosts with small
// buffers do.
struct ReadCursor
{
    const std::vector<uint8_t>* data;
    size_t position;
    size_t chunk;
};

struct WriteTarget
{
    std::vector<uint8_t>* data;
    size_t chunk;
};

uint64_t limited (uint64_t size, size_t chunk)
{
    return chunk > 0 ? std::min<uint64_t> (size, chunk) : size;
}

int64_t readChunk (const clap_istream* stream, void* buffer, uint64_t size)
{
    auto& cursor = *static_cast<ReadCursor*> (stream->ctx);
    const auto count = std::min<uint64_t> (limited (size, cursor.chunk), cursor.data->size() - cursor.position);
    std::memcpy (buffer, cursor.data->data() + cursor.position, count);
    cursor.position += count;
    return (int64_t) count;
}

int64_t writeChunk (const clap_ostream* stream, const void* buffer, uint64_t size)
{
    auto& target = *static_cast<WriteTarget*> (stream->ctx);
    const auto count = limited (size, target.chunk);
    const auto* bytes = static_cast<const uint8_t*> (buffer);
    target.data->insert (target.data->end(), bytes, bytes + count);
    return (int64_t) count;
}
} // namespace

ClapInstance::ClapInstance (const ClapModule& module, const char* pluginId)
{
    if (! module.isLoaded())
        return;

    const auto* factory = module.pluginFactory();
    plugin = factory->create_plugin (factory, host.host(), pluginId);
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
    double value = std::numeric_limits<double>::quiet_NaN();
    if (const auto* params = extension<clap_plugin_params> (CLAP_EXT_PARAMS))
        params->get_value (plugin, id, &value);
    return value;
}

std::vector<double> ClapInstance::parameterValues() const
{
    std::vector<double> values;
    for (const auto& info : parameters())
        values.push_back (parameterValue (info.id));
    return values;
}

void ClapInstance::setParameter (const clap_param_info& info, double value, uint32_t time)
{
    clap_event_param_value event {};
    event.header.size = sizeof (event);
    event.header.time = time;
    event.header.space_id = CLAP_CORE_EVENT_SPACE_ID;
    event.header.type = CLAP_EVENT_PARAM_VALUE;
    event.param_id = info.id;
    event.cookie = info.cookie;
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    queueEvent (event);
}

void ClapInstance::queueEvent (const clap_event_param_value& event)
{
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
    runMainThreadCallbacks();
}

template <typename Work>
void ClapInstance::onAudioThread (Work&& work)
{
    std::thread audio ([&]
    {
        const ClapHostCallbacks::AudioThreadScope scope (host);
        work();
    });
    audio.join();
}

void ClapInstance::runMainThreadCallbacks()
{
    if (host.takeCallbackRequest())
        plugin->on_main_thread (plugin);
}

bool ClapInstance::activate (double sampleRate, uint32_t maxFrames)
{
    deactivate();
    active = plugin->activate (plugin, sampleRate, 1, maxFrames);
    blockLimit = maxFrames;
    runMainThreadCallbacks();
    return active;
}

void ClapInstance::deactivate()
{
    if (processing)
        onAudioThread ([this] { plugin->stop_processing (plugin); });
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
        for (const auto id : std::vector<clap_id> (host.timers()))
            ext->on_timer (plugin, id);
}

bool ClapInstance::process (std::vector<std::vector<float>>& channels, const ProcessOptions& options)
{
    if (! active || channels.empty())
        return false;

    const auto block = options.blockSize > 0 ? std::min (options.blockSize, blockLimit) : blockLimit;
    const auto length = channels.front().size();
    std::stable_sort (pending.begin(), pending.end(),
                      [] (const auto& a, const auto& b) { return a.header.time < b.header.time; });

    bool succeeded = true;
    onAudioThread ([&]
    {
        if (! processing)
            processing = plugin->start_processing (plugin);
        if (! processing)
        {
            succeeded = false;
            return;
        }

        // Separate input and output buffers, as most hosts hand them over, or one for both.
        std::vector<std::vector<float>> inputs (channels.size(), std::vector<float> (block));
        std::vector<std::vector<float>> outputs (channels.size(), std::vector<float> (block));
        auto& written = options.inPlace ? inputs : outputs;
        std::vector<float*> inputPointers, outputPointers;
        for (size_t ch = 0; ch < channels.size(); ++ch)
        {
            inputPointers.push_back (inputs[ch].data());
            outputPointers.push_back (written[ch].data());
        }

        auto nextEvent = pending.begin();
        for (size_t start = 0; start < length; start += block)
        {
            const auto frames = (uint32_t) std::min<size_t> (block, length - start);
            for (size_t ch = 0; ch < channels.size(); ++ch)
            {
                std::copy_n (channels[ch].begin() + (long) start, frames, inputs[ch].begin());
                if (! options.inPlace)
                    std::fill (outputs[ch].begin(), outputs[ch].end(), std::numeric_limits<float>::quiet_NaN());
            }

            // The events that fall into this block, at their offsets in it; the last block
            // takes any later ones.
            EventList blockEvents;
            const auto isLast = start + frames >= length;
            for (; nextEvent != pending.end() && (isLast || nextEvent->header.time < start + frames); ++nextEvent)
            {
                const auto offset = nextEvent->header.time > start ? nextEvent->header.time - start : 0;
                blockEvents.push_back (*nextEvent);
                blockEvents.back().header.time = (uint32_t) std::min<size_t> (offset, frames - 1);
            }

            clap_audio_buffer input {};
            input.data32 = inputPointers.data();
            input.channel_count = (uint32_t) channels.size();
            clap_audio_buffer output {};
            output.data32 = outputPointers.data();
            output.channel_count = (uint32_t) channels.size();

            const clap_input_events in { &blockEvents, eventCount, eventAt };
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
            if (options.audioThread != nullptr)
            {
                RealtimeGuard guard;
                status = plugin->process (plugin, &call);
                *options.audioThread += guard.counts();
            }
            else
            {
                status = plugin->process (plugin, &call);
            }
            steadyTime += frames;
            if (status == CLAP_PROCESS_ERROR)
            {
                succeeded = false;
                return;
            }

            for (size_t ch = 0; ch < channels.size(); ++ch)
                std::copy_n (written[ch].begin(), frames, channels[ch].begin() + (long) start);
        }
    });
    pending.clear();
    runMainThreadCallbacks();
    return succeeded;
}

void ClapInstance::reset()
{
    onAudioThread ([this] { plugin->reset (plugin); });
}

std::vector<uint8_t> ClapInstance::saveState (size_t chunk)
{
    std::vector<uint8_t> blob;
    WriteTarget target { &blob, chunk };
    const auto* state = extension<clap_plugin_state> (CLAP_EXT_STATE);
    const clap_ostream stream { &target, writeChunk };
    if (state == nullptr || ! state->save (plugin, &stream))
        blob.clear();
    return blob;
}

bool ClapInstance::loadState (const std::vector<uint8_t>& blob, size_t chunk)
{
    const auto* state = extension<clap_plugin_state> (CLAP_EXT_STATE);
    ReadCursor cursor { &blob, 0, chunk };
    const clap_istream stream { &cursor, readChunk };
    const auto loaded = state != nullptr && state->load (plugin, &stream);
    runMainThreadCallbacks();
    return loaded;
}
