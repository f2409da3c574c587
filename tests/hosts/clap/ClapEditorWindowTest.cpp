// The editor embedded in a host's X11 window, as a Linux DAW shows it. Needs an X display:
// CTest runs it through xvfb-run.
#include "VeltraneClap.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace
{
// Like a DAW's toolkit, the host survives X errors: a JUCE plug-in installs no handler of its
// own, and on a display without a window manager it sets a few properties with atoms that
// do not exist.
int ignoreXError (Display*, XErrorEvent*) { return 0; }

std::vector<Window> childrenOf (Display* display, Window window)
{
    XSync (display, False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree (display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
    {
        result.assign (children, children + count);
        XFree (children);
    }
    return result;
}
// How many different colours a strip across the middle of the window shows: one while the
// window is blank, many once the editor's panel is painted.
size_t coloursAcross (Display* display, Window window, int width, int height)
{
    XImage* image = XGetImage (display, window, 0, height / 2, (unsigned) width, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    std::set<unsigned long> colours;
    for (int x = 0; x < width; ++x)
        colours.insert (XGetPixel (image, x, 0));
    XDestroyImage (image);
    return colours.size();
}
} // namespace

TEST (ClapEditorWindow, EmbedsInTheHostsWindowAtItsSizeAndLeavesItOnDestroy)
{
    Display* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr) << "no X display";
    XSetErrorHandler (ignoreXError);

    auto clap = createVeltraneClap();
    ASSERT_NE (clap, nullptr);
    const auto* gui = clap->extension<clap_plugin_gui> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    ASSERT_TRUE (gui->create (clap->get(), CLAP_WINDOW_API_X11, false));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui->get_size (clap->get(), &width, &height));

    const auto hostWindow = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, width, height, 0, 0, 0);
    XMapWindow (display, hostWindow);
    EXPECT_TRUE (childrenOf (display, hostWindow).empty());

    clap_window window {};
    window.api = CLAP_WINDOW_API_X11;
    window.x11 = hostWindow;
    ASSERT_TRUE (gui->set_parent (clap->get(), &window));
    EXPECT_TRUE (gui->show (clap->get()));

    // The plug-in maps its window from its own X connection, which it flushes while the
    // host's idle loop runs its timers: turn that loop until the window shows (a bound far
    // above any real wait, so a slow machine does not fail the test).
    XWindowAttributes attributes {};
    std::vector<Window> children;
    for (int turn = 0; turn < 1000 && attributes.map_state != IsViewable; ++turn)
    {
        clap->runTimers();
        children = childrenOf (display, hostWindow);
        if (children.size() != 1 || XGetWindowAttributes (display, children[0], &attributes) == 0)
            break;
        if (attributes.map_state != IsViewable)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (attributes.width, (int) width);
    EXPECT_EQ (attributes.height, (int) height);
    EXPECT_EQ (attributes.map_state, IsViewable);

    // Painted: the idle loop again, until the editor has drawn its panel.
    size_t colours = 0;
    for (int turn = 0; turn < 1000 && colours < 16; ++turn)
    {
        clap->runTimers();
        colours = coloursAcross (display, children[0], attributes.width, attributes.height);
        if (colours < 16)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    EXPECT_GE (colours, 16u);

    gui->hide (clap->get());
    gui->destroy (clap->get());
    EXPECT_TRUE (childrenOf (display, hostWindow).empty());

    XDestroyWindow (display, hostWindow);
    XCloseDisplay (display);
}
