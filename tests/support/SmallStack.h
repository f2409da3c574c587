#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <functional>

// Runs a function on a thread with a 256 kB stack, smaller than any host's audio or message
// thread, and waits for it; a stack overflow there ends the test program.
inline void runOnSmallStack (std::function<void()> function)
{
    struct SmallStack : juce::Thread
    {
        explicit SmallStack (std::function<void()> f) : juce::Thread ("small stack", 256 * 1024), work (std::move (f)) {}
        void run() override { work(); }
        std::function<void()> work;
    };

    SmallStack thread (std::move (function));
    ASSERT_TRUE (thread.startThread());
    EXPECT_TRUE (thread.waitForThreadToExit (30000));
}
