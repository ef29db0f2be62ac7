#pragma once
// Small pictures for the social account's tests: the bytes of a PNG header of a given size,
// which is all the game reads of a picture before it hands it to the renderer.
#include <memory>
#include <string>

#include "backend/social/WebPicture.h"

namespace socialtest {

inline std::string PngBytes(int w, int h) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) b += static_cast<char>((v >> shift) & 0xFF);
    b += std::string("\x08\x06\0\0\0", 5);
    b += std::string(4, '\0');  // the chunk's check, unread
    return b;
}

inline tarvolen::WebPicturePtr Png(int w, int h) {
    return tarvolen::WebPictures::FromPng(PngBytes(w, h));
}

}  // namespace socialtest
