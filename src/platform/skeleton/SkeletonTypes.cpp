/*
 * Connects the skeleton classes to screen templates by registering the asset type and one read
 * function for each of the two components. The read functions copy properties through the
 * component's setters.
 */
#include "platform/skeleton/SkeletonTypes.h"

#include "platform/skeleton/CanvasSkeleton.h"
#include "platform/skeleton/SkeletonAsset.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"

namespace platform {

void SkeletonTypes::Register() {
    SkeletonAsset::Register();
    TemplateRegistry::Register<SkeletonPlayer>("SkeletonPlayer", [](SkeletonPlayer& c, const PropertyReader& p) {
        // Absent properties keep the component's values, so a nested
        // template's override may change only the colour.
        if (p.Has("skeleton")) {
            // An empty path or a failed load gives a null asset, so the player then loses its
            // skeleton instead of keeping the earlier one.
            auto asset = p.Resource<SkeletonAsset>("skeleton");
            c.SetSkeletonData(asset ? asset->data() : nullptr);
        }
        c.SetTimeScale(p.Float("timeScale", c.TimeScale()));
        c.SetColor(p.Color("color", c.GetColor()));
    });
    TemplateRegistry::Register<CanvasSkeleton>("CanvasSkeleton", [](CanvasSkeleton& c, const PropertyReader& p) {
        c.SetColor(p.Color("color", c.color()));
        c.SetRaycastTarget(p.Bool("raycastTarget", c.raycastTarget()));
    });
}

} // namespace platform
