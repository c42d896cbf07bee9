/*
 * Holds the gallery tables as function-local statics, built on the first call and valid by
 * reference until the program ends.
 */
#include "frontend/pass/GalleryItems.h"

namespace {

// "bg053" becomes the thumbnail "Gallery/th/bg053" and the picture "Bg/bg053". Title number 1 is
// not zero, so the entry needs its unlock bit.
GalleryItem Still(const char* name, const char* bg) {
    return GalleryItem(name, 1, std::string("Gallery/th/") + bg, std::string("Bg/") + bg, "wait", 0, 0);
}

} // namespace

// A row's index is also its bit number in the saved unlocks, so inserting or moving rows would
// pass existing unlocks to other pictures.
const std::vector<GalleryItem>& GalleryItems::Data() {
    // The order is the grid's; several entries share a picture and still
    // keep their own unlock bit.
    static const std::vector<GalleryItem> data{
        Still("No.1", "bg053"),  Still("No.2", "bg054"),  Still("No.3", "bg056"),  Still("No.4", "bg055"),
        Still("No.5", "bg063"),  Still("No.6", "bg060"),  Still("No.7", "bg061"),  Still("No.8", "bg062"),
        Still("No.9", "bg063"),  Still("No.10", "bg061"), Still("No.11", "bg062"), Still("No.12", "bg063"),
        Still("No.13", "bg063"), Still("No.14", "bg063"),
    };
    return data;
}

const std::vector<GalleryItem>& GalleryItems::Data2() {
    static const std::vector<GalleryItem> data{
        GalleryItem("No.1", 0, "Gallery/th/key/001", "Gallery/key/001", "wait", 0, 0)};
    return data;
}

// The path holds "Spine", so the viewer would play "wait" with music 57 and stay 3 seconds after
// it ends.
const std::vector<GalleryItem>& GalleryItems::Data3() {
    static const std::vector<GalleryItem> data{GalleryItem("No.1", 25, "Gallery/th/zepa/mv8",
                                                           "Prefabs/Spine/SkeletonAnimation/room_001_04_01", "wait",
                                                           57, 3.0f)};
    return data;
}
