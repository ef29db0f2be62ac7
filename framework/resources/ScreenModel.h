#pragma once
// A screen size record kept with the assets; nothing reads it.
struct ScreenModel {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
};
