#pragma once

// JUCE's WAV writer turns a file into RF64 only once its audio reaches 4 GiB, so a file whose
// audio is just short of that gets a RIFF size that wrapped around 32 bits and reads back as
// empty. The header it writes keeps a JUNK chunk where a ds64 chunk fits: this turns such a
// finished file into RF64 in place. Files whose RIFF size fits are left as they are.
namespace VeltraneWavRf64
{
// fd: the finished file, open for reading and writing. False when its RIFF size does not fit
// and its header is not of the form JUCE writes (it is left unchanged then) or I/O failed.
bool fixOversizedRiff (int fd);
} // namespace VeltraneWavRf64
