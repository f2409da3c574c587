#include "VeltraneRenderBatch.h"
#include "VeltraneFileChecks.h"
#include "VeltraneRenderError.h"
#include "VeltraneRenderReport.h"
#include "VeltraneRenderSession.h"

#include <algorithm>
#include <atomic>
#include <iomanip>
#include <mutex>
#include <ostream>
#include <thread>

namespace
{
struct Job
{
    juce::File input, output;
    juce::String error;       // set when the job failed
    VeltraneRenderReport report;
    double seconds = 0.0;
};

juce::String fixed (double v, int decimals)
{
    return juce::String (v, decimals);
}

// A delivery's column: the gain, the true peak against the ceiling, and a miss.
juce::String deliveryText (const VeltraneRenderReport& r)
{
    if (! r.delivery.has_value())
        return {};
    const auto gain = r.delivery->plan.gainDb;
    return (gain >= 0.0f ? "+" : "") + fixed (gain, 2) + " dB, TP " + fixed (r.delivery->truePeakDb, 1)
         + (r.ceilingHeld() ? "" : " OVER") + (r.delivery->plan.ceilingLimited ? ", " + fixed (r.missedByLu(), 1) + " LU" : "");
}

void printSummary (const VeltraneRenderOptions& o, const std::vector<Job>& jobs, double wallSeconds, std::ostream& out)
{
    const bool delivering = o.loudnessTarget.has_value();
    const auto row = [&out, delivering] (const juce::String& file, const juce::String& result, const juce::String& peak,
                                         const juce::String& loudness, const juce::String& clipped,
                                         const juce::String& delivery, const juce::String& rest)
    {
        out << (file.paddedRight (' ', 28) + " " + result.paddedRight (' ', 6) + " " + peak.paddedRight (' ', 12) + " "
                + loudness.paddedRight (' ', 12) + " " + clipped.paddedRight (' ', 8) + " "
                + (delivering ? delivery.paddedRight (' ', 30) + " " : juce::String()) + rest).trimEnd()
            << "\n";
    };

    if (delivering)
        out << "target " << fixed (o.loudnessTarget->targetLufs, 1) << " LUFS, true-peak ceiling "
            << fixed (o.loudnessTarget->truePeakMaxDb, 1) << " dBTP\n";
    row ("input", "result", "peak out", "integrated", "clipped", "gain, true peak (dBTP)", "output / error");
    int failed = 0;
    for (const auto& job : jobs)
    {
        if (job.error.isNotEmpty())
        {
            ++failed;
            row (job.input.getFileName(), "FAILED", "", "", "", "", job.error);
            continue;
        }
        const auto& r = job.report;
        row (job.input.getFileName(), "ok", VeltraneRenderReport::dbfs (r.peakOut),
             r.integratedLufs > VeltraneRenderReport::noReading ? fixed (r.integratedLufs, 1) + " LUFS" : juce::String ("-"),
             juce::String (r.clippedSamples), deliveryText (r), job.output.getFullPathName());
    }

    out << jobs.size() << " files: " << (int) jobs.size() - failed << " rendered, " << failed << " failed, "
        << std::fixed << std::setprecision (2) << wallSeconds << " s\n";
}

void printJsonArray (const std::vector<Job>& jobs, std::ostream& out)
{
    juce::Array<juce::var> items;
    for (const auto& job : jobs)
    {
        if (job.error.isEmpty())
        {
            items.add (job.report.toJson());
            continue;
        }
        auto failure = std::make_unique<juce::DynamicObject>();
        failure->setProperty ("input", job.input.getFullPathName());
        failure->setProperty ("output", job.output.getFullPathName());
        failure->setProperty ("error", job.error);
        items.add (juce::var (failure.release()));
    }
    out << juce::JSON::toString (juce::var (items), false) << "\n";
}
} // namespace

int runVeltraneBatch (const VeltraneRenderOptions& o, std::ostream& out, std::ostream& err)
{
    std::vector<Job> jobs;
    for (const auto& input : o.inputs)
        jobs.push_back ({ input, o.outputFor (input), {}, {}, 0.0 });

    // No output may be any file the batch reads, under any path (another job could be
    // reading it while this one writes). Two inputs of the same name would write one
    // output: only the first may.
    auto readFiles = o.inputs;
    readFiles.push_back (o.loadState);
    for (size_t i = 0; i < jobs.size(); ++i)
    {
        if (const auto input = VeltraneFileChecks::overwrittenInput (jobs[i].output, readFiles); input != juce::File())
        {
            jobs[i].error = "cannot write output '" + jobs[i].output.getFullPathName() + "': it would overwrite the input '"
                          + input.getFullPathName() + "'";
            continue;
        }
        for (size_t k = 0; k < i; ++k)
            if (VeltraneFileChecks::sameFile (jobs[i].output, jobs[k].output))
                jobs[i].error = "its output '" + jobs[i].output.getFullPathName() + "' is also the output of '"
                              + jobs[k].input.getFullPathName() + "'";
    }

    if (o.outputDir != juce::File() && ! o.outputDir.isDirectory())
    {
        const auto made = o.outputDir.createDirectory();
        if (made.failed())
            throw VeltraneRenderError { "cannot create output folder '" + o.outputDir.getFullPathName() + "': "
                                        + made.getErrorMessage() };
    }

    const auto cores = (int) std::max (1u, std::thread::hardware_concurrency());
    const int workers = std::min ((int) jobs.size(), o.jobs > 0 ? o.jobs : cores);

    std::atomic<size_t> next { 0 };
    std::atomic<int> finished { 0 };
    std::mutex printing;
    const auto start = juce::Time::getMillisecondCounterHiRes();

    const auto work = [&]
    {
        for (size_t i = next++; i < jobs.size(); i = next++)
        {
            auto& job = jobs[i];
            const auto began = juce::Time::getMillisecondCounterHiRes();

            if (job.error.isEmpty())
            {
                try
                {
                    job.report = renderVeltraneFile (o, job.input, job.output);
                }
                catch (const VeltraneRenderError& e)
                {
                    job.error = e.message;
                }
            }
            job.seconds = (juce::Time::getMillisecondCounterHiRes() - began) / 1000.0;

            const std::lock_guard<std::mutex> lock (printing);
            const int done = ++finished;
            err << "[" << done << "/" << jobs.size() << "] ";
            if (job.error.isNotEmpty())
                err << "failed " << job.input.getFullPathName() << ": " << job.error << "\n";
            else
                err << "done   " << job.input.getFullPathName() << " -> " << job.output.getFullPathName() << " ("
                    << std::fixed << std::setprecision (2) << job.seconds << " s"
                    << (job.report.clippedSamples > 0 ? ", " + juce::String (job.report.clippedSamples) + " samples clipped" : juce::String())
                    << ")\n";
            err << std::flush;
        }
    };

    std::vector<std::thread> threads;
    for (int t = 1; t < workers; ++t)
        threads.emplace_back (work);
    work();
    for (auto& t : threads)
        t.join();

    const double wall = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;

    if (o.json)
        printJsonArray (jobs, out);
    else
        printSummary (o, jobs, wall, out);

    const bool allOk = std::all_of (jobs.begin(), jobs.end(), [] (const Job& j) { return j.error.isEmpty(); });
    return allOk ? 0 : 1;
}
