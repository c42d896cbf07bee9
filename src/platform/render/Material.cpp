/*
 * Builds materials with a fixed set of named parameters and lets callers change those values
 * later. The constructor is the only place that adds names, so SetFloat can alter a parameter but
 * not create one. A real change of value asks the scene manager for a repaint.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace platform {

Material::Material(std::string shader, std::vector<std::pair<std::string, float>> properties)
    : shader_(std::move(shader)) {
    // Worked out once, as the shader name does not change afterwards; both wipe shaders count.
    wipe_ = shader_ == "Wipe" || shader_ == "LinearWipe";
    for (auto& [k, v] : properties) floats_[k] = v;
}

std::shared_ptr<Material> Material::Wipe() {
    return std::make_shared<Material>(
        "Wipe", std::vector<std::pair<std::string, float>>{{"_OffsetX", 1}, {"_MultipleX", 0}, {"_OffsetY", 0},
                                                            {"_MultipleY", 0}, {"_OffsetR", 1}, {"_MultipleR", 0},
                                                            {"_MultipleR2", 1}});
}

std::shared_ptr<Material> Material::LinearWipe() {
    return std::make_shared<Material>(
        "LinearWipe",
        std::vector<std::pair<std::string, float>>{{"_OffsetX", 1}, {"_MultipleX", 0}, {"_OffsetY", 0}, {"_MultipleY", 0}});
}

std::shared_ptr<Material> Material::ByShader(const std::string& shader) {
    if (shader == "Wipe") return Wipe();
    if (shader == "LinearWipe") return LinearWipe();
    // These names mean no material and give null silently; other unknown names also give null but
    // are logged.
    if (shader.empty() || shader == "Default") return nullptr;
    ADV_LOG(Warn) << "unknown shader " << shader;
    return nullptr;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    // A missing parameter reads as 0, just like one that holds 0; HasProperty tells them apart.
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& name, float value) {
    auto it = floats_.find(name);
    // Writing the value already held asks for no repaint.
    if (it == floats_.end() || it->second == value) return;
    it->second = value;
    SceneManager::Instance().Repaint();
}

} // namespace platform
