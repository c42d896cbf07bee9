#pragma once
// Builds the object tree of one Template::Instantiate: objects, rects and
// components first, then the references between them, then (when the
// caller's DeferAwake ends) every Awake.
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateNode.h"
#include "platform/template/TemplateRegistry.h"

#include <string>
#include <vector>

namespace platform {

class TemplateBuilder {
public:
    SceneObject* Build(const Template& t, SceneObject* parent);

    // Called by PropertyReader for a reference property.
    void AddRef(const TemplateReadContext& ctx, std::string_view key, std::string path, std::string component,
                PropertyReader::RefTarget assign);

private:
    struct PendingRef {
        SceneObject* scope;
        const std::string* file;
        const std::string* nodePath;
        std::string_view component; // the component holding the property
        std::string key;
        std::string path;
        std::string targetType; // "" for the object itself
        PropertyReader::RefTarget assign;
    };

    // forcedLayer: the layer of a nested template's root, set by the node
    // that includes it.
    SceneObject* BuildNode(const Template::Node& node, const Template& file, SceneObject* parent, SceneObject* scope,
                           const int* forcedLayer);
    void ApplyRect(SceneObject& obj, const nlohmann::json& rect, const Template& file, const Template::Node& node,
                   SceneObject* scope);
    void Read(const TemplateRegistry::Entry& entry, Component& c, const nlohmann::json& props,
              const TemplateReadContext& ctx);
    void ResolveRefs();

    std::vector<PendingRef> refs_;
};

} // namespace platform
