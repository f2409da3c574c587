#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <iostream>

namespace
{
// Debug builds send JUCE's assertions here (JUCE_LOG_ASSERTIONS): each one fails the test
// that is running, and one outside any test fails the run.
class AssertionsFailTests : public juce::Logger
{
public:
    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure"))
        {
            ++count;
            ADD_FAILURE() << message;
        }
        else
        {
            std::cerr << message << std::endl;
        }
    }

    std::atomic<int> count { 0 };
};
} // namespace

// JUCE's message manager and leak detector live for the whole test run.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    AssertionsFailTests assertions;
    juce::Logger::setCurrentLogger (&assertions);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    juce::Logger::setCurrentLogger (nullptr);
    return assertions.count > 0 ? 1 : result;
}
