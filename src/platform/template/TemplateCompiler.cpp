/*
 * Parses a template's JSON into a node tree whose nodes point back into the parsed document for
 * their property values. CompileNode recurses through the children of one file, while a nested
 * template goes through Resources::Load and is compiled by a compiler object of its own. Those
 * compiles share a static stack of resource paths, which reveals a template that includes itself
 * and limits how deep files nest. Bad parts are reported and left out; the result is null when the
 * text or its root node cannot be used.
 */
#include "platform/template/TemplateCompiler.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/template/TemplateRegistry.h"

#include <algorithm>

namespace platform {
namespace {

using json = nlohmann::json;

// Resource paths of the templates being compiled, outermost first. The
// frame loop is single-threaded; nested templates compile inside their
// parent's compile.
std::vector<std::string>& CompileStack() {
    static std::vector<std::string> stack;
    return stack;
}

// Keeps a path on the stack for one scope, so every return from Compile after the push takes it
// off again. A template without a resource path is not pushed, and pushed remembers that: popping
// anyway would remove the enclosing template's entry.
struct StackEntry {
    bool pushed;
    explicit StackEntry(const std::string& path) : pushed(!path.empty()) {
        if (pushed) CompileStack().push_back(path);
    }
    ~StackEntry() {
        if (pushed) CompileStack().pop_back();
    }
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;
};

bool IsNodeKey(const std::string& k) {
    static const char* const keys[] = {"name",     "active",   "layer",    "rect",
                                       "components", "children", "template", "overrides"};
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* n) { return k == n; });
}

} // namespace

bool TemplateCompiler::IsCompiling(const std::string& resourcePath) {
    auto& s = CompileStack();
    return std::find(s.begin(), s.end(), resourcePath) != s.end();
}

void TemplateCompiler::Warn(const std::string& nodePath, const std::string& message) const {
    ADV_LOG(Warn) << "template " << label_ << ": node " << (nodePath.empty() ? "(root)" : nodePath) << ": "
                  << message;
}

std::shared_ptr<Template> TemplateCompiler::Compile(std::string_view text, const std::string& label,
                                                    const std::string& resourcePath) {
    auto t = std::make_shared<Template>();
    // Set before the compiler is made, which keeps a reference to this string, not a copy.
    t->label_ = label;
    t->compiled_ = std::make_unique<Template::Compiled>();
    // The nodes will hold raw pointers into doc, so it must not change once CompileNode has run.
    // Document and tree sit in the same Compiled object and are released together.
    json& doc = t->compiled_->document;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        ADV_LOG(Warn) << "template " << label << ": " << e.what();
        return nullptr;
    }
    if (!doc.is_object()) {
        ADV_LOG(Warn) << "template " << label << ": the root is not a node (a JSON object)";
        return nullptr;
    }
    StackEntry guard(resourcePath);
    TemplateCompiler c(t->label_);
    size_t count = 0;
    if (!c.CompileNode(doc, t->compiled_->root, "", count)) return nullptr;
    t->nodeCount_ = count;
    return t;
}

// Returns false when the node must be left out. Those returns all come before count is changed, so
// a dropped node is not counted.
bool TemplateCompiler::CompileNode(const json& j, Template::Node& out, const std::string& parentPath,
                                   size_t& count) {
    if (!j.is_object()) {
        Warn(parentPath, "a child is not a node (a JSON object); left out");
        return false;
    }
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) {
            out.name = it->get<std::string>();
            out.hasName = true;
        } else {
            Warn(parentPath, "a child's name is not a string");
        }
    }
    // The nested template first: its root gives the default name.
    if (auto it = j.find("template"); it != j.end()) {
        std::string where = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        if (!it->is_string()) {
            Warn(where, "\"template\" is not a resource path; node left out");
            return false;
        }
        const std::string path = it->get<std::string>();
        // Checked before loading, while the chain can still be named: if A includes B and B
        // includes A, the stack holds A and B here, and the message shows "A -> B -> A".
        if (IsCompiling(path)) {
            std::string chain;
            for (auto& p : CompileStack()) chain += p + " -> ";
            Warn(where, "template includes itself (" + chain + path + "); node left out");
            return false;
        }
        // With 16 paths on the stack, a seventeenth file is not loaded.
        if (CompileStack().size() >= kMaxNesting) {
            Warn(where, "templates nested deeper than " + std::to_string(kMaxNesting) + " files; node left out");
            return false;
        }
        auto nested = Resources::Load<Template>(path);
        if (!nested) {
            Warn(where, "template \"" + path + "\" not found or not loadable; node left out");
            return false;
        }
        if (!out.hasName) out.name = nested->compiled_->root.name;
        // The including node and the nested root become one object, so the node adds nothing for
        // itself. A root with one plain child and one child that includes a 5-node template counts
        // 1 + 1 + 5 = 7.
        count += nested->nodeCount();
        out.nested = std::move(nested);
    } else {
        ++count;
    }
    // Set once the name is final, since the children build on it: "Body" under a root named
    // "Panel" is "Panel/Body", and under a nameless root just "Body".
    out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;

    // nlohmann::json goes through an object's keys in sorted order, not file order. The branches
    // need the path and the nested template, so "name" and "template" were read above and match no
    // branch here.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (!IsNodeKey(k)) {
            Warn(out.path, "unknown key \"" + k + "\" ignored");
        } else if (k == "active") {
            if (v.is_boolean()) {
                out.active = v.get<bool>();
                out.hasActive = true;
            } else {
                Warn(out.path, "\"active\" is not a bool");
            }
        } else if (k == "layer") {
            // The range is tested as long long, before narrowing to int could wrap a large number
            // into it. 5.0 is refused too, being stored as a float.
            if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 31) {
                out.layer = v.get<int>();
                out.hasLayer = true;
            } else {
                Warn(out.path, "\"layer\" is not an integer 0..31");
            }
        } else if (k == "rect") {
            if (!v.is_object()) {
                Warn(out.path, "\"rect\" is not an object");
                continue;
            }
            // The rect is kept even so, because ApplyRect looks the type up again at build time.
            if (!TemplateRegistry::Find("RectTransform")) Warn(out.path, "no RectTransform type registered for \"rect\"");
            out.rect = &v;
        } else if (k == "components") {
            CompileComponents(v, out);
        } else if (k == "children") {
            if (!v.is_array()) {
                Warn(out.path, "\"children\" is not an array");
                continue;
            }
            // depth_ is 0 at the file's root, so nodes can sit up to 64 levels below it. A nested
            // template has its own compiler and starts from 0 again.
            if (depth_ >= kMaxDepth) {
                Warn(out.path, "nodes nested deeper than " + std::to_string(kMaxDepth) + " levels; children left out");
                continue;
            }
            ++depth_;
            out.children.reserve(v.size());
            for (const json& child : v) {
                Template::Node n;
                // The pointers in n lead into the document, not into n, so they survive the move.
                if (CompileNode(child, n, out.path, count)) out.children.push_back(std::move(n));
            }
            --depth_;
        } else if (k == "overrides") {
            if (!out.nested) Warn(out.path, "\"overrides\" without \"template\" ignored");
            else CompileOverrides(v, out);
        }
    }
    return true;
}

void TemplateCompiler::CompileComponents(const json& list, Template::Node& out) {
    if (!list.is_array()) {
        Warn(out.path, "\"components\" is not an array");
        return;
    }
    out.components.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string()) {
            Warn(out.path, "component " + std::to_string(i) + " has no \"type\"; left out");
            continue;
        }
        std::string name = type->get<std::string>();
        // Still kept: the type may be registered by the time it is built.
        if (!TemplateRegistry::Find(name)) Warn(out.path, "unknown component \"" + name + "\"");
        out.components.push_back({std::move(name), &c});
    }
}

void TemplateCompiler::CompileOverrides(const json& list, Template::Node& out) {
    if (!list.is_array()) {
        Warn(out.path, "\"overrides\" is not an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        auto type = o.is_object() ? o.find("type") : o.end();
        if (!o.is_object() || type == o.end() || !type->is_string()) {
            Warn(out.path, "override " + std::to_string(i) + " has no \"type\"; left out");
            continue;
        }
        // No path means the nested root. Whether a path leads anywhere shows only in
        // TemplateBuilder, once the objects exist.
        std::string path;
        if (auto p = o.find("path"); p != o.end()) {
            if (!p->is_string()) {
                Warn(out.path, "override " + std::to_string(i) + ": \"path\" is not a string; left out");
                continue;
            }
            path = p->get<std::string>();
        }
        std::string name = type->get<std::string>();
        if (!TemplateRegistry::Find(name)) Warn(out.path, "override of unknown component \"" + name + "\"");
        out.overrides.push_back({std::move(path), std::move(name), &o});
    }
}

} // namespace platform
