#pragma once
// A screen template: a tree of scene objects with their components and
// properties, read from one JSON file under assets/Resources/ at the
// template's resource path (docs/templates.md has the format).
//
//   auto t = platform::Resources::Load<platform::Template>("Prefabs/Adv/RootCommand");
//   if (t) platform::SceneObject* root = t->Instantiate(canvas);
//
// The file is parsed and checked once, when loaded; instantiating builds
// from the checked tree. Problems (an unknown component type, a missing
// reference path, a property of the wrong type, a template that includes
// itself) are reported in the debug log with the file and node path, and
// the rest of the template still loads. Only a file that is not JSON, or
// whose root is not a node, gives no template at all.
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Template : public Asset {
public:
    struct Node;
    struct Compiled;

    // Parses a template from JSON text; label names it in messages.
    static std::shared_ptr<Template> Parse(std::string_view json, const std::string& label);
    // The Resources loader for .json files.
    static std::shared_ptr<Asset> LoadFile(const std::string& filePath);
    // Resources::Load<Template>(path).
    static std::shared_ptr<Template> Load(const std::string& path);

    Template();
    ~Template() override;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Builds a new object tree under parent (at the scene root when null)
    // and returns its root. Components' Awake runs after every property is
    // set and every reference resolved. Null only for a Template that was
    // not made by Parse or Load.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

    const std::string& label() const { return label_; }
    // Adds the picture paths its components name, nested templates'
    // included, to out.
    void CollectPictures(std::vector<std::string>& out) const;
    // Nodes built by one Instantiate, nested templates included.
    size_t nodeCount() const { return nodeCount_; }

private:
    friend class TemplateBuilder;
    friend class TemplateCompiler;

    std::string label_;
    std::unique_ptr<Compiled> compiled_;
    size_t nodeCount_ = 0;
};

} // namespace platform
