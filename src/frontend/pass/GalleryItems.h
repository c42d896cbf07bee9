#pragma once
// The gallery's fixed tables. Data is the one the bonus area shows: 14
// still pictures, each opened by its own unlock bit (the row index); Data2
// and Data3 are one-row tables no screen shows.
#include "frontend/pass/GalleryItem.h"

#include <vector>

class GalleryItems {
public:
    static const std::vector<GalleryItem>& Data();
    static const std::vector<GalleryItem>& Data2();
    static const std::vector<GalleryItem>& Data3();
};
