#include "ClapHostCallbacks.h"

#include <algorithm>
#include <cstring>

namespace
{
const char* severityName (clap_log_severity severity)
{
    switch (severity)
    {
        case CLAP_LOG_WARNING: return "warning";
        case CLAP_LOG_ERROR: return "error";
        case CLAP_LOG_FATAL: return "fatal";
        case CLAP_LOG_HOST_MISBEHAVING: return "host misbehaving";
        case CLAP_LOG_PLUGIN_MISBEHAVING: return "plug-in misbehaving";
        default: return nullptr;   // debug and info are not problems
    }
}
} // namespace

ClapHostCallbacks::ClapHostCallbacks() : mainThread (std::this_thread::get_id())
{
    hostData.clap_version = CLAP_VERSION;
    hostData.host_data = this;
    hostData.name = "veltrane-clap-host-test";
    hostData.vendor = "QV Audio";
    hostData.url = "";
    hostData.version = "1.0";
    hostData.get_extension = extension;
    // Allowed from any thread.
    hostData.request_restart = [] (const clap_host* h) { ++owner (h).restartRequestCalls; };
    hostData.request_process = [] (const clap_host*) {};
    hostData.request_callback = [] (const clap_host* h) { owner (h).callbackRequested = true; };

    hostLog.log = [] (const clap_host* h, clap_log_severity severity, const char* message)
    {
        if (const auto* name = severityName (severity))
            owner (h).addProblem (std::string ("log (") + name + "): " + (message != nullptr ? message : ""));
    };

    hostThreadCheck.is_main_thread = [] (const clap_host* h) { return owner (h).isMainThread(); };
    hostThreadCheck.is_audio_thread = [] (const clap_host* h)
    {
        return std::this_thread::get_id() == owner (h).audioThread.load();
    };

    hostParams.rescan = [] (const clap_host* h, clap_param_rescan_flags flags)
    {
        auto& self = owner (h);
        self.expectMainThread ("params.rescan");
        const std::lock_guard<std::mutex> lock (self.recordLock);
        self.rescanFlags.push_back (flags);
    };
    hostParams.clear = [] (const clap_host* h, clap_id, clap_param_clear_flags)
    {
        owner (h).expectMainThread ("params.clear");
    };
    hostParams.request_flush = [] (const clap_host* h)
    {
        auto& self = owner (h);
        if (std::this_thread::get_id() == self.audioThread.load())
            self.addProblem ("params.request_flush called on the audio thread");
        ++self.flushRequestCalls;
    };

    hostState.mark_dirty = [] (const clap_host* h) { owner (h).expectMainThread ("state.mark_dirty"); };

    hostLatency.changed = [] (const clap_host* h)
    {
        owner (h).expectMainThread ("latency.changed");
        ++owner (h).latencyChangedCalls;
    };

    hostTimers.register_timer = [] (const clap_host* h, uint32_t, clap_id* id)
    {
        auto& self = owner (h);
        self.expectMainThread ("timer_support.register_timer");
        *id = self.timerIds.empty() ? 1 : self.timerIds.back() + 1;
        self.timerIds.push_back (*id);
        return true;
    };
    hostTimers.unregister_timer = [] (const clap_host* h, clap_id id)
    {
        auto& self = owner (h);
        self.expectMainThread ("timer_support.unregister_timer");
        const auto found = std::find (self.timerIds.begin(), self.timerIds.end(), id);
        if (found == self.timerIds.end())
            return false;
        self.timerIds.erase (found);
        return true;
    };
}

const void* ClapHostCallbacks::extension (const clap_host* host, const char* id)
{
    auto& self = owner (host);
    const std::pair<const char*, const void*> offered[] = {
        { CLAP_EXT_LOG, &self.hostLog },         { CLAP_EXT_THREAD_CHECK, &self.hostThreadCheck },
        { CLAP_EXT_PARAMS, &self.hostParams },   { CLAP_EXT_STATE, &self.hostState },
        { CLAP_EXT_LATENCY, &self.hostLatency }, { CLAP_EXT_TIMER_SUPPORT, &self.hostTimers },
    };
    for (const auto& [name, ext] : offered)
        if (std::strcmp (id, name) == 0)
            return ext;
    return nullptr;
}

std::vector<std::string> ClapHostCallbacks::problems() const
{
    const std::lock_guard<std::mutex> lock (recordLock);
    return problemTexts;
}

void ClapHostCallbacks::clearProblems()
{
    const std::lock_guard<std::mutex> lock (recordLock);
    problemTexts.clear();
}

std::vector<uint32_t> ClapHostCallbacks::rescans() const
{
    const std::lock_guard<std::mutex> lock (recordLock);
    return rescanFlags;
}

void ClapHostCallbacks::expectMainThread (const char* callback)
{
    if (! isMainThread())
        addProblem (std::string (callback) + " called off the main thread");
}

void ClapHostCallbacks::addProblem (std::string text)
{
    const std::lock_guard<std::mutex> lock (recordLock);
    problemTexts.push_back (std::move (text));
}
