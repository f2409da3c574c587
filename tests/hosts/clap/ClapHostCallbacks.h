#pragma once

#include <clap/clap.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The host half of one CLAP instance: the clap_host and the extensions a DAW offers (log,
// thread check, params, state, latency, timer support), and a record of what the plug-in
// asked of it. The thread that constructs it is the main thread; the audio thread is the
// one named by AudioThreadScope while it runs. A callback CLAP allows only on the main
// thread, made from another, and every log entry of warning severity or above (the
// plug-in's reports of host misbehaviour among them) are kept as problems.
class ClapHostCallbacks
{
public:
    ClapHostCallbacks();

    ClapHostCallbacks (const ClapHostCallbacks&) = delete;
    ClapHostCallbacks& operator= (const ClapHostCallbacks&) = delete;

    const clap_host* host() const { return &hostData; }

    // Marks the calling thread as the audio thread for the scope's lifetime.
    class AudioThreadScope
    {
    public:
        explicit AudioThreadScope (ClapHostCallbacks& c) : callbacks (c) { callbacks.audioThread = std::this_thread::get_id(); }
        ~AudioThreadScope() { callbacks.audioThread = std::thread::id(); }
        AudioThreadScope (const AudioThreadScope&) = delete;
        AudioThreadScope& operator= (const AudioThreadScope&) = delete;

    private:
        ClapHostCallbacks& callbacks;
    };

    bool isMainThread() const { return std::this_thread::get_id() == mainThread; }

    std::vector<std::string> problems() const;
    void clearProblems();

    int latencyAnnouncements() const { return latencyChangedCalls; }
    int restartRequests() const { return restartRequestCalls; }
    int flushRequests() const { return flushRequestCalls; }
    // The flags of each params.rescan() call, in order.
    std::vector<uint32_t> rescans() const;
    const std::vector<clap_id>& timers() const { return timerIds; }

    // True once per request_callback() since the last call.
    bool takeCallbackRequest() { return callbackRequested.exchange (false); }

private:
    void expectMainThread (const char* callback);
    void addProblem (std::string text);

    static const void* extension (const clap_host* host, const char* id);
    static ClapHostCallbacks& owner (const clap_host* host) { return *static_cast<ClapHostCallbacks*> (host->host_data); }

    clap_host hostData {};
    clap_host_log hostLog {};
    clap_host_thread_check hostThreadCheck {};
    clap_host_params hostParams {};
    clap_host_state hostState {};
    clap_host_latency hostLatency {};
    clap_host_timer_support hostTimers {};

    const std::thread::id mainThread;
    std::atomic<std::thread::id> audioThread {};

    std::atomic<int> latencyChangedCalls { 0 };
    std::atomic<int> restartRequestCalls { 0 };
    std::atomic<int> flushRequestCalls { 0 };
    std::atomic<bool> callbackRequested { false };
    std::vector<clap_id> timerIds;

    mutable std::mutex recordLock;   // taken only when something is recorded
    std::vector<uint32_t> rescanFlags;
    std::vector<std::string> problemTexts;
};
