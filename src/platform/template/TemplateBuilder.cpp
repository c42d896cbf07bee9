/*
 * Walks a compiled template depth first, creating its scene objects and filling in rects,
 * components and overrides on the way. References met while properties are read are only queued,
 * through AddRef, and are resolved once the whole tree stands, so a property may point at an
 * object created later. One queue serves the whole build, nested templates included. Its entries
 * point at strings inside the templates, which must therefore outlive the build.
 */
#include "platform/template/TemplateBuilder.h"

#include "platform/core/Log.h"

#include <exception>

namespace platform {
namespace {

void BuildWarn(const std::string& file, const std::string& nodePath, const std::string& message) {
    ADV_LOG(Warn) << "template " << file << ": node " << nodePath << ": " << message;
}

} // namespace

SceneObject* TemplateBuilder::Build(const Template& t, SceneObject* parent) {
    SceneObject* root = BuildNode(t.compiled_->root, t, parent, nullptr, nullptr);
    ResolveRefs();
    return root;
}

void TemplateBuilder::Read(const TemplateRegistry::Entry& entry, Component& c, const nlohmann::json& props,
                           const TemplateReadContext& ctx) {
    if (!entry.read) return;
    // A throw ends the reading of this one component: values already set stay set, and the build
    // goes on.
    try {
        entry.read(c, PropertyReader(props, ctx));
    } catch (const std::exception& e) {
        BuildWarn(*ctx.file, *ctx.nodePath, entry.name + ": reading the properties failed: " + e.what());
    }
}

void TemplateBuilder::ApplyRect(SceneObject& obj, const nlohmann::json& rect, const Template& file,
                                const Template::Node& node, SceneObject* scope) {
    const TemplateRegistry::Entry* entry = TemplateRegistry::Find("RectTransform");
    if (!entry) return; // reported when the file was loaded
    // A nested template's root may already have a rect from its own file; that one is then changed
    // in place instead of a second being added.
    Component* c = entry->find(obj);
    if (!c) c = entry->add(obj);
    if (!c) return;
    Read(*entry, *c, rect, {&file.label_, &node.path, "RectTransform", scope, this});
}

// scope is the object that reference paths written in the current file start from. Null means this
// node is the file's root, and the object made for it becomes the scope of the nodes below.
SceneObject* TemplateBuilder::BuildNode(const Template::Node& node, const Template& file, SceneObject* parent,
                                        SceneObject* scope, const int* forcedLayer) {
    SceneObject* obj;
    if (node.nested) {
        // The nested template is its own scope; what this node adds to it
        // is written in this file and resolves from this file's root. A
        // layer given here is the nested root's, so the nested nodes that
        // inherit theirs get it too.
        const int* layer = node.hasLayer ? &node.layer : forcedLayer;
        obj = BuildNode(node.nested->compiled_->root, *node.nested, parent, nullptr, layer);
        if (!scope) scope = obj;
        // Without a name or active state of its own, the including node leaves the nested root as
        // its file set it.
        if (node.hasName) obj->SetName(node.name);
        if (node.hasActive) obj->SetActive(node.active);
    } else {
        obj = SceneObject::Create(node.name, parent);
        if (!scope) scope = obj;
        // A forced layer beats the node's own, which beats the parent's. When a node with layer 5
        // includes a template whose plain root says 2, the root gets 5, and its children without a
        // layer then take 5 from it.
        if (forcedLayer) obj->SetLayer(*forcedLayer);
        else if (node.hasLayer) obj->SetLayer(node.layer);
        else if (parent) obj->SetLayer(parent->layer());
        if (!node.active) obj->SetActive(false);
    }

    if (node.rect) ApplyRect(*obj, *node.rect, file, node, scope);
    for (const auto& component : node.components) {
        const TemplateRegistry::Entry* entry = TemplateRegistry::Find(component.type);
        if (!entry) continue; // reported when the file was loaded
        Component* c = entry->add(*obj);
        if (c) Read(*entry, *c, *component.properties, {&file.label_, &node.path, entry->name, scope, this});
    }
    // The nested tree is complete by now, its own overrides applied, so the outermost file has the
    // last word. This node's own children do not exist yet, so an override path cannot reach them.
    for (const auto& o : node.overrides) {
        SceneObject* target = o.path.empty() ? obj : obj->Find(o.path);
        const TemplateRegistry::Entry* entry = TemplateRegistry::Find(o.component);
        if (!target) {
            BuildWarn(file.label_, node.path, "override path \"" + o.path + "\" not found in the nested template");
            continue;
        }
        if (!entry) continue;
        Component* c = entry->find(*target);
        if (!c) {
            BuildWarn(file.label_, node.path, "override: no " + o.component + " at \"" + o.path + "\"");
            continue;
        }
        Read(*entry, *c, *o.properties, {&file.label_, &node.path, entry->name, scope, this});
    }
    for (const auto& child : node.children) BuildNode(child, file, obj, scope, nullptr);
    return obj;
}

void TemplateBuilder::AddRef(const TemplateReadContext& ctx, std::string_view key, std::string path,
                             std::string component, PropertyReader::RefTarget assign) {
    refs_.push_back({ctx.scope, ctx.file, ctx.nodePath, ctx.component, std::string(key), std::move(path),
                     std::move(component), std::move(assign)});
}

void TemplateBuilder::ResolveRefs() {
    // Assignments may not add references; take the list first anyway.
    std::vector<PendingRef> refs;
    refs.swap(refs_);
    for (auto& r : refs) {
        auto warn = [&](const std::string& message) {
            ADV_LOG(Warn) << "template " << *r.file << ": node " << *r.nodePath << ": " << r.component << "." << r.key
                          << ": " << message;
        };
        // With path "Body" and targetType "Text", Body is looked up from the scope and then its
        // Text component; an empty path is the scope itself.
        SceneObject* target = r.path.empty() ? r.scope : (r.scope ? r.scope->Find(r.path) : nullptr);
        if (!target) {
            warn("reference path \"" + r.path + "\" not found");
            continue;
        }
        Component* comp = nullptr;
        if (!r.targetType.empty()) {
            const TemplateRegistry::Entry* entry = TemplateRegistry::Find(r.targetType);
            if (!entry) {
                warn("reference to unknown component \"" + r.targetType + "\"");
                continue;
            }
            comp = entry->find(*target);
            if (!comp) {
                warn("no " + r.targetType + " at \"" + r.path + "\"");
                continue;
            }
        }
        bool ok = false;
        try {
            // Just one argument is set: the component when a type was named, otherwise the object.
            ok = r.assign(comp ? nullptr : target, comp);
        } catch (const std::exception& e) {
            warn(std::string("assigning the reference failed: ") + e.what());
            continue;
        }
        if (!ok)
            warn("reference \"" + r.path + "\"" + (r.targetType.empty() ? "" : " (" + r.targetType + ")") +
                 " is not of the type the property needs");
    }
}

} // namespace platform
