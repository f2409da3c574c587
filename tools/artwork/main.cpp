// Generates the embedded artwork and the resource catalogue.
//   veltrane-artwork <plugin/resources folder>
// Output is deterministic: the same sources give the same bytes.

#include "VeltraneCatalogueWriter.h"
#include "VeltraneFaceplateArtist.h"
#include "VeltraneKnobArtist.h"
#include "VeltranePlaqueArtist.h"
#include "VeltraneWordMark.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
juce::MemoryBlock encodePng (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

juce::MemoryBlock encodeJpeg (const juce::Image& image)
{
    juce::MemoryOutputStream out;
    juce::JPEGImageFormat jpeg;
    jpeg.setQuality (0.86f);
    jpeg.writeImageToStream (image, out);
    return out.getMemoryBlock();
}

VeltraneFaceplateLook look (juce::uint32 shadow, juce::uint32 base, juce::uint32 highlight, float grain,
                            juce::uint32 screw, juce::int64 seed, bool brass = false)
{
    return { VeltraneRgb::of (shadow), VeltraneRgb::of (base), VeltraneRgb::of (highlight), grain, brass,
             VeltraneRgb::of (screw), seed };
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: veltrane-artwork <plugin/resources folder>\n";
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto artworkFolder = folder.getChildFile ("artwork");
    if (! artworkFolder.createDirectory())
    {
        std::cerr << "cannot create " << artworkFolder.getFullPathName() << "\n";
        return 1;
    }

    std::vector<VeltraneCatalogueWriter::Entry> entries;
    auto add = [&] (const char* resourceName, const char* fileName, juce::MemoryBlock data)
    {
        artworkFolder.getChildFile (fileName).replaceWithData (data.getData(), data.getSize());
        std::cout << fileName << ": " << data.getSize() << " bytes\n";
        entries.push_back ({ resourceName, fileName, std::move (data) });
    };

    const auto svg = VeltraneWordMark::svg();
    add ("VelTrane_Logo_svg", "VelTrane_Logo.svg", juce::MemoryBlock (svg.toRawUTF8(), svg.getNumBytesAsUTF8()));
    add ("mardell_png", "mar-dell.png",
         encodePng (VeltraneFaceplateArtist::paint (look (0xff120103, 0xff44070c, 0xff9a2a34, 0.055f, 0xffb8aeb0, 101))));
    add ("blueinspired_png", "blue-inspired.png",
         encodePng (VeltraneFaceplateArtist::paint (look (0xff1b2a36, 0xff4e6c82, 0xffa9c0d0, 0.05f, 0xffb9c2c8, 202))));
    add ("fancypolish_png", "fancy-polish.png",
         encodePng (VeltraneFaceplateArtist::paint (look (0xff3a3e41, 0xff878d91, 0xffe6e9eb, 0.05f, 0xffc8ccd0, 303))));
    add ("smoothblack_png", "smooth-black.png",
         encodePng (VeltraneFaceplateArtist::paint (look (0xff060708, 0xff1c1e21, 0xff585d62, 0.06f, 0xff8a8e92, 404))));
    add ("royalgreen_png", "royal-green.png",
         encodePng (VeltraneFaceplateArtist::paint (look (0xff20251a, 0xff5b6240, 0xffaab084, 0.05f, 0xffc0a868, 505))));
    add ("truevintage_png", "true-vintage.png",
         encodePng (VeltraneFaceplateArtist::paint (look (0xff120c06, 0xff5e4526, 0xffc49c58, 0.06f, 0xffa88a58, 606, true))));
    add ("Plaque_jpg", "Plaque.jpg", encodeJpeg (VeltranePlaqueArtist::paint()));
    add ("bluedaka_png", "blue-dovi.png", encodePng (VeltraneKnobArtist::blueDovi()));
    add ("silverrubberring_png", "silver-rubber-ring.png", encodePng (VeltraneKnobArtist::silverRubberRing()));
    add ("royalgreenpointer_png", "royal-green-pointer.png", encodePng (VeltraneKnobArtist::royalGreenPointer()));

    const auto result = VeltraneCatalogueWriter::write (folder, entries);
    if (result.failed())
    {
        std::cerr << result.getErrorMessage() << "\n";
        return 1;
    }
    return 0;
}
