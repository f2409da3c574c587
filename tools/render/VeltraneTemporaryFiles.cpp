#include "VeltraneTemporaryFiles.h"

#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

namespace VeltraneTemporaryFiles
{
namespace
{
// Never destroyed: the signal thread may use them while the program exits.
std::mutex& lock()
{
    static auto* m = new std::mutex();
    return *m;
}

std::set<std::string>& registered()
{
    static auto* files = new std::set<std::string>();
    return *files;
}

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset (&set);
    sigaddset (&set, SIGINT);
    sigaddset (&set, SIGTERM);
    sigaddset (&set, SIGHUP);
    return set;
}

[[noreturn]] void cleanUpAndStop (sigset_t set)
{
    int sig = 0;
    while (sigwait (&set, &sig) != 0)
    {
    }

    lock().lock(); // kept: nothing is created or registered after this
    for (const auto& path : registered())
        ::unlink (path.c_str());

    std::signal (sig, SIG_DFL);
    sigset_t one;
    sigemptyset (&one);
    sigaddset (&one, sig);
    pthread_sigmask (SIG_UNBLOCK, &one, nullptr);
    ::raise (sig);
    ::_exit (128 + sig);
}
} // namespace

void removeOnSignals()
{
    const auto set = stopSignals();
    pthread_sigmask (SIG_BLOCK, &set, nullptr);
    std::thread (cleanUpAndStop, set).detach();
}

juce::File nameBeside (const juce::File& target)
{
    return target.getSiblingFile ("." + target.getFileName() + "."
                                  + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp");
}

int create (const juce::File& file)
{
    const std::lock_guard<std::mutex> guard (lock());
    const auto path = file.getFullPathName().toStdString();
    const int fd = ::open (path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0)
        registered().insert (path);
    return fd;
}

void remove (const juce::File& file)
{
    const std::lock_guard<std::mutex> guard (lock());
    const auto path = file.getFullPathName().toStdString();
    ::unlink (path.c_str());
    registered().erase (path);
}

void forget (const juce::File& file)
{
    const std::lock_guard<std::mutex> guard (lock());
    registered().erase (file.getFullPathName().toStdString());
}
} // namespace VeltraneTemporaryFiles
