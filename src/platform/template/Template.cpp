#include "platform/template/Template.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/TemplateBuilder.h"
#include "platform/template/TemplateCompiler.h"
#include "platform/template/TemplateNode.h"

#include <fstream>
#include <sstream>

namespace platform {

Template::Template() = default;
Template::~Template() = default;

std::shared_ptr<Template> Template::Parse(std::string_view json, const std::string& label) {
    return TemplateCompiler::Compile(json, label, "");
}

std::shared_ptr<Asset> Template::LoadFile(const std::string& filePath) {
    // Messages name the file by its place under Resources/.
    std::string resourcePath, label = filePath;
    const std::string root = Paths::ResourcesDir() + "/";
    if (filePath.compare(0, root.size(), root) == 0) {
        label = filePath.substr(root.size());
        resourcePath = label;
        if (auto dot = resourcePath.rfind('.'); dot != std::string::npos && resourcePath.find('/', dot) == std::string::npos)
            resourcePath.resize(dot);
    }
    if (!resourcePath.empty() && TemplateCompiler::IsCompiling(resourcePath)) {
        ADV_LOG(Warn) << "template " << label << " includes itself; not loaded again";
        return nullptr;
    }
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        ADV_LOG(Warn) << "template " << label << ": cannot open " << filePath;
        return nullptr;
    }
    // Read in one go: a character at a time through a stream iterator
    // cost a third of loading a large template.
    std::ostringstream whole;
    whole << in.rdbuf();
    std::string text = std::move(whole).str();
    return TemplateCompiler::Compile(text, label, resourcePath);
}

std::shared_ptr<Template> Template::Load(const std::string& path) { return Resources::Load<Template>(path); }

namespace {

// Properties that name pictures: "sprite", the button states'
// "highlightedSprite" and the like, and an animation's "sprites".
bool IsPictureKey(const std::string& key) {
    return key == "sprite" || key == "sprites" || (key.size() > 6 && key.ends_with("Sprite"));
}

void CollectPicturePaths(const nlohmann::json& v, bool pictureKey, std::vector<std::string>& out) {
    if (v.is_string()) {
        if (pictureKey && !v.get_ref<const std::string&>().empty()) out.push_back(v.get<std::string>());
    } else if (v.is_array()) {
        for (const nlohmann::json& e : v) CollectPicturePaths(e, pictureKey, out);
    } else if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) CollectPicturePaths(it.value(), IsPictureKey(it.key()), out);
    }
}

void CollectNodePictures(const Template::Node& node, std::vector<std::string>& out) {
    for (const Template::Node::ComponentSpec& c : node.components)
        if (c.properties) CollectPicturePaths(*c.properties, false, out);
    for (const Template::Node::Override& o : node.overrides)
        if (o.properties) CollectPicturePaths(*o.properties, false, out);
    if (node.nested) node.nested->CollectPictures(out);
    for (const Template::Node& child : node.children) CollectNodePictures(child, out);
}

} // namespace

void Template::CollectPictures(std::vector<std::string>& out) const {
    if (compiled_) CollectNodePictures(compiled_->root, out);
}

SceneObject* Template::Instantiate(SceneObject* parent) const {
    if (!compiled_) {
        ADV_LOG(Warn) << "template " << label_ << ": instantiated before it was parsed";
        return nullptr;
    }
    // The pictures decode side by side on workers while the tree is built,
    // which loads them one after another; any it did not take are let go.
    // One picture is decoded where it is loaded: nothing to do beside it.
    std::vector<std::string> pictures;
    CollectPictures(pictures);
    const std::vector<std::string> ahead =
        pictures.size() < 2 ? std::vector<std::string>() : RenderAssets::DecodeAhead(pictures);
    SceneObject* root = nullptr;
    {
        SceneManager::DeferAwake defer;
        TemplateBuilder builder;
        root = builder.Build(*this, parent);
    }
    RenderAssets::ForgetDecodedAhead(ahead);
    return root;
}

} // namespace platform
