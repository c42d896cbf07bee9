#pragma once
// Turns a template's JSON text into its checked node tree, once per file:
// reports what is wrong with the file and node path, leaves out what cannot
// be used, loads nested templates and stops a template that includes itself.
#include "platform/template/TemplateNode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TemplateCompiler {
public:
    // resourcePath: the template's own resource path ("" when it has none),
    // so that including itself, directly or not, is caught.
    static std::shared_ptr<Template> Compile(std::string_view text, const std::string& label,
                                             const std::string& resourcePath);
    // Whether the template at this resource path is being compiled now.
    static bool IsCompiling(const std::string& resourcePath);

private:
    explicit TemplateCompiler(const std::string& label) : label_(label) {}
    bool CompileNode(const nlohmann::json& j, Template::Node& out, const std::string& parentPath, size_t& count);
    void CompileComponents(const nlohmann::json& list, Template::Node& out);
    void CompileOverrides(const nlohmann::json& list, Template::Node& out);
    void Warn(const std::string& nodePath, const std::string& message) const;

    // Bounds the recursion of compiling and building: a template file may
    // come from a downloaded content bundle.
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxNesting = 16;

    const std::string& label_;
    int depth_ = 0;
};

} // namespace platform
