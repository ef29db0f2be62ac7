#pragma once
// The screen the UI is shown on, in reference units (1080 by 1920 unless set):
// touch and mouse positions given to the game are in these units, whatever the
// window's pixel size. The desktop front end maps window pixels to them.
namespace engine {

class Screen {
public:
    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    static int width();
    static int height();
    // Changes the screen size; root canvases follow at once.
    static void SetResolution(int width, int height);
};

}  // namespace engine
