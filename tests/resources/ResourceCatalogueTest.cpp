#include "resources/VeltraneLogoData.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>

namespace
{
struct CatalogueEntry
{
    const char* resourceName;
    const char* originalFileName;
};

// Order and names as the catalogue must publish them (entry 8 keeps its historical name).
const CatalogueEntry expectedEntries[] = {
    { "VelTrane_Logo_svg", "VelTrane_Logo.svg" },
    { "mardell_png", "mar-dell.png" },
    { "blueinspired_png", "blue-inspired.png" },
    { "fancypolish_png", "fancy-polish.png" },
    { "smoothblack_png", "smooth-black.png" },
    { "royalgreen_png", "royal-green.png" },
    { "truevintage_png", "true-vintage.png" },
    { "Plaque_jpg", "Plaque.jpg" },
    { "bluedaka_png", "blue-dovi.png" },
    { "silverrubberring_png", "silver-rubber-ring.png" },
    { "royalgreenpointer_png", "royal-green-pointer.png" },
};

juce::File artworkFile (const char* originalFileName)
{
    return juce::File (VELTRANE_SOURCE_DIR).getChildFile ("plugin/resources/artwork").getChildFile (originalFileName);
}
} // namespace

TEST (ResourceCatalogue, ListsElevenEntriesInOrderWithTheirOriginalFileNames)
{
    ASSERT_EQ (VeltraneLogoData::namedResourceListSize, 11);
    for (int i = 0; i < 11; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_STREQ (VeltraneLogoData::namedResourceList[i], expectedEntries[i].resourceName);
        EXPECT_STREQ (VeltraneLogoData::originalFilenames[i], expectedEntries[i].originalFileName);
    }
}

TEST (ResourceCatalogue, EveryResourceHoldsExactlyTheCommittedArtworkFile)
{
    for (const auto& entry : expectedEntries)
    {
        SCOPED_TRACE (entry.resourceName);
        int size = -1;
        const auto* data = VeltraneLogoData::getNamedResource (entry.resourceName, size);
        ASSERT_NE (data, nullptr);
        juce::MemoryBlock onDisk;
        ASSERT_TRUE (artworkFile (entry.originalFileName).loadFileAsData (onDisk));
        ASSERT_EQ ((size_t) size, onDisk.getSize()) << "catalogue is stale: regenerate the artwork";
        EXPECT_EQ (std::memcmp (data, onDisk.getData(), onDisk.getSize()), 0);
    }
}

TEST (ResourceCatalogue, ResourcesStartWithTheSignatureOfTheirKind)
{
    const auto startsWith = [] (const char* resourceName, const void* signature, size_t length)
    {
        int size = 0;
        const auto* data = VeltraneLogoData::getNamedResource (resourceName, size);
        return data != nullptr && (size_t) size >= length && std::memcmp (data, signature, length) == 0;
    };
    const unsigned char png[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    const unsigned char jpeg[] = { 0xFF, 0xD8, 0xFF };
    for (const auto& entry : expectedEntries)
    {
        if (! juce::String (entry.originalFileName).endsWith (".png"))
            continue;
        EXPECT_TRUE (startsWith (entry.resourceName, png, sizeof (png))) << entry.resourceName;
    }
    EXPECT_TRUE (startsWith ("Plaque_jpg", jpeg, sizeof (jpeg)));

    int size = 0;
    const auto* svg = VeltraneLogoData::getNamedResource ("VelTrane_Logo_svg", size);
    ASSERT_NE (svg, nullptr);
    const juce::String text (juce::CharPointer_UTF8 (svg), (size_t) size);
    EXPECT_TRUE (text.contains ("<svg"));
    EXPECT_TRUE (text.contains ("viewBox=\"0 0 5220 1420\""));
    EXPECT_FALSE (text.contains ("fill=")) << "the word mark fills black by default";
}

TEST (ResourceCatalogue, UnknownNullEmptyAndOriginalFileNamesFindNothing)
{
    // "nBrdell_png" has the same 31-hash as "mardell_png" ('m'+1, 'a'-31).
    const char* const strangers[] = { nullptr, "", "blue-dovi.png", "Bluedaka_png", "bluedaka_png ", "nBrdell_png" };
    for (const auto* name : strangers)
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        int size = 123;
        EXPECT_EQ (VeltraneLogoData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (ResourceCatalogue, OriginalFileNameLookupMatchesResourceNamesOnly)
{
    EXPECT_STREQ (VeltraneLogoData::getNamedResourceOriginalFilename ("Plaque_jpg"), "Plaque.jpg");
    EXPECT_STREQ (VeltraneLogoData::getNamedResourceOriginalFilename ("bluedaka_png"), "blue-dovi.png");
    EXPECT_EQ (VeltraneLogoData::getNamedResourceOriginalFilename ("Plaque.jpg"), nullptr);
    EXPECT_EQ (VeltraneLogoData::getNamedResourceOriginalFilename ("bluedovi_png"), nullptr);
    EXPECT_EQ (VeltraneLogoData::getNamedResourceOriginalFilename (nullptr), nullptr);
}
