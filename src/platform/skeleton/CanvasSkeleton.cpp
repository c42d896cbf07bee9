#include "platform/skeleton/CanvasSkeleton.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/skeleton/SkeletonPlayer.h"

namespace platform {

Texture* CanvasSkeleton::TextureFor(std::string_view path) {
    std::string key(path);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        auto texture = Resources::Load<Texture>(key);
        if (!texture) ADV_LOG(Warn) << "skeleton picture '" << key << "' cannot be loaded; not drawn";
        it = textures_.emplace(std::move(key), std::move(texture)).first;
    }
    return it->second.get();
}

void CanvasSkeleton::Flush(GpuTexture* texture) {
    if (texture && !indices_.empty()) {
        if (SdlGraphics* g = SdlGraphics::Instance())
            g->DrawTriangles(texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                             static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void CanvasSkeleton::Draw(const UiDrawContext& ctx) {
    const SkeletonPlayer* player = GetComponent<SkeletonPlayer>();
    if (!player || !player->HasSkeleton()) return;
    Color tint = color_;
    tint.a *= ctx.alpha;
    if (tint.a <= 0) return;
    quads_.clear();
    player->BuildQuads(ctx.toTarget, quads_);
    GpuTexture* batch = nullptr;
    for (const SkeletonQuad& q : quads_) {
        Texture* texture = TextureFor(q.texturePath);
        GpuTexture* gpu = texture ? texture->gpu() : nullptr;
        if (!gpu) continue;
        if (gpu != batch) {
            Flush(batch);
            batch = gpu;
        }
        const Color c = tint * q.color;
        // Six vertices of their own rather than four shared ones: SDL's
        // software renderer takes two triangles sharing an edge of an upright
        // rectangle for a picture copy, and gets the picture's orientation
        // wrong when the quad is turned by a quarter.
        for (int i : {0, 1, 2, 2, 3, 0}) {
            const SkeletonVertex& v = q.vertices[i];
            indices_.push_back(static_cast<int>(vertices_.size()));
            vertices_.push_back({v.x, v.y, c, v.u, v.v});
        }
    }
    Flush(batch);
}

} // namespace platform
