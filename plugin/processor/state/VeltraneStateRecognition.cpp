#include "processor/state/VeltraneStateRecognition.h"
#include "processor/state/VeltraneSavedState.h"

#include <limits>

namespace VeltraneStateRecognition
{
bool isVeltraneState (const void* data, std::size_t sizeInBytes)
{
    return sizeInBytes <= (std::size_t) std::numeric_limits<int>::max()
        && VeltraneSavedState::parse (data, (int) sizeInBytes, juce::Identifier (rootType)) != nullptr;
}
} // namespace VeltraneStateRecognition
