#pragma once

#include "editor/instruments/VeltraneCompressorPanelCache.h"
#include "editor/instruments/VeltraneMeterLayerCache.h"
#include "editor/instruments/VeltraneSpectrumDisplay.h"
#include "editor/shell/VeltraneLogoPlate.h"
#include "lookandfeel/VeltraneArtwork.h"
#include "lookandfeel/VeltraneKnobPictureCache.h"
#include "lookandfeel/VeltraneShadowCache.h"

// Keeps every picture the painters cache alive while an editor is open: each editor holds one
// of these, the editors share what they hold, and the last editor to close frees it all.
struct VeltranePictureHolds
{
    veltrane::ArtworkPictures::Shared artwork;
    veltrane::LogoPictures::Shared logo;
    VeltraneShadowCache::Store::Shared shadows;
    VeltraneKnobPictureCache::Store::Shared knobPictures;
    VeltraneMeterLayerCache::Store::Shared meterLayers;
    VeltraneSpectrumDisplay::StaticLayerStore::Shared spectrumLayers;
    juce::SharedResourcePointer<VeltraneCompressorPanelCache> compressorPanels;
};
