#include "platform/template/Template.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/TemplateBuilder.h"
#include "platform/template/TemplateCompiler.h"

#include <fstream>
#include <iterator>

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
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TemplateCompiler::Compile(text, label, resourcePath);
}

std::shared_ptr<Template> Template::Load(const std::string& path) { return Resources::Load<Template>(path); }

SceneObject* Template::Instantiate(SceneObject* parent) const {
    if (!compiled_) {
        ADV_LOG(Warn) << "template " << label_ << ": instantiated before it was parsed";
        return nullptr;
    }
    SceneManager::DeferAwake defer;
    TemplateBuilder builder;
    return builder.Build(*this, parent);
}

} // namespace platform
