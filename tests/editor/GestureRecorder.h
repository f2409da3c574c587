#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// Listens to every parameter of a processor as a host does and records the gestures and
// value changes in the order they arrive.
class GestureRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureRecorder (juce::AudioProcessor& p) : parameters (p.getParameters())
    {
        for (auto* parameter : parameters)
            parameter->addListener (this);
    }

    ~GestureRecorder() override
    {
        for (auto* parameter : parameters)
            parameter->removeListener (this);
    }

    enum class Kind { begin, value, end };

    struct Event
    {
        int parameterIndex;
        Kind kind;
    };

    void clear() { events.clear(); }

    int gestureCount() const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.kind == Kind::begin ? 1 : 0;
        return n;
    }

    // True when every change sits inside a begin/end pair of its own parameter, every gesture
    // holds at least one change, and no gesture overlaps another.
    bool everyWriteIsOneGesture() const
    {
        int open = -1;
        bool changed = false;
        for (const auto& e : events)
        {
            switch (e.kind)
            {
                case Kind::begin:
                    if (open >= 0)
                        return false;
                    open = e.parameterIndex;
                    changed = false;
                    break;
                case Kind::value:
                    if (open != e.parameterIndex)
                        return false;
                    changed = true;
                    break;
                case Kind::end:
                    if (open != e.parameterIndex || ! changed)
                        return false;
                    open = -1;
                    break;
            }
        }
        return open < 0;
    }

    // The IDs of the parameters written, in gesture order.
    juce::StringArray gestureParameterIds() const
    {
        juce::StringArray ids;
        for (const auto& e : events)
            if (e.kind == Kind::begin)
                if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[e.parameterIndex]))
                    ids.add (p->paramID);
        return ids;
    }

private:
    void parameterValueChanged (int index, float) override { events.push_back ({ index, Kind::value }); }
    void parameterGestureChanged (int index, bool starting) override
    {
        events.push_back ({ index, starting ? Kind::begin : Kind::end });
    }

    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::vector<Event> events;
};
