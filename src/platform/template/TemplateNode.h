#pragma once
// The checked form of a template file, built once by TemplateCompiler and
// read by TemplateBuilder. Property values stay in the parsed document;
// nodes point into it.
#include "platform/template/Template.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Template::Node {
    struct ComponentSpec {
        std::string type;
        const nlohmann::json* properties = nullptr; // the component's object ("type" included)
    };
    // A change to a component inside a nested template.
    struct Override {
        std::string path;      // from the nested template's root; "" the root
        std::string component; // registered type name
        const nlohmann::json* properties = nullptr;
    };

    std::string name;
    bool hasName = false;
    std::string path; // from the file's root, for messages
    bool active = true;
    bool hasActive = false;
    int layer = 0;
    bool hasLayer = false;
    const nlohmann::json* rect = nullptr;
    std::vector<ComponentSpec> components;
    std::vector<Node> children;
    std::shared_ptr<const Template> nested; // set when the node instantiates another template
    std::vector<Override> overrides;
};

struct Template::Compiled {
    nlohmann::json document;
    Node root;
};

} // namespace platform
