/*
 * Converts the JSON properties of a template component into typed values. Getters look the key up
 * with Find, which treats a missing key and an explicit null alike, and then check the value's
 * form; a mismatch is logged through WrongType or Warn. References take a longer path: Ref and
 * RefList pass them to AddRef, which queues them with the builder together with a callback that
 * stores the target later. A reader keeps only a pointer to the JSON, which must therefore outlive
 * it.
 */
#include "platform/template/PropertyReader.h"

#include "platform/core/Log.h"
#include "platform/template/TemplateBuilder.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>

namespace platform {
namespace {

using json = nlohmann::json;

// On false, out is left untouched, so a caller must not read it unless it set a value beforehand.
bool ReadNumber(const json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

bool ReadInt(const json& v, int& out) {
    if (v.is_number_integer()) {
        long long n = v.get<long long>();
        // The range is tested on the wider type before narrowing: 3000000000 is refused.
        if (n < INT_MIN || n > INT_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Whole-valued floats pass as integers: 3.0 gives 3, while 3.5 is refused because its
        // floor is 3. The range test has to precede the cast, which is undefined for values an int
        // cannot hold.
        if (std::floor(d) != d || d < INT_MIN || d > INT_MAX) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// Gives -1 for a character that is not a hex digit; ReadColor tests for that before combining two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The length is tested first, so s[0] is not reached for an empty string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float ch[4] = {1, 1, 1, 1};
        // Each pass reads two digits. For "#FF8000" the index runs from 0 to 2, since 2 * 2 + 1 =
        // 5 is below the size 7 and the next value, 7, is not; alpha keeps its initial 1. The
        // middle pair 80 becomes 8 * 16 + 0 = 128, about 0.5 after the division.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i)
            if (!ReadNumber(v[i], ch[i])) return false;
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    return false;
}

// [x, y(, z)] or {"x": .., "y": ..(, "z": ..)}; min..max components.
bool ReadVector(const json& v, float* out, size_t min, size_t max) {
    // On false, part of out may already be written. Vec2 and Vec3 pass a scratch array and discard
    // it in that case.
    static const char* const names[] = {"x", "y", "z"};
    if (v.is_array()) {
        if (v.size() < min || v.size() > max) return false;
        for (size_t i = 0; i < v.size(); ++i)
            if (!ReadNumber(v[i], out[i])) return false;
        return true;
    }
    if (v.is_object()) {
        for (size_t i = 0; i < max; ++i) {
            auto it = v.find(names[i]);
            if (it == v.end()) {
                // Only the first min components are required. With min 2 and max 3, {"x": 1, "y":
                // 2} passes and out[2] keeps the caller's value.
                if (i < min) return false;
                continue;
            }
            if (!ReadNumber(*it, out[i])) return false;
        }
        // One unknown key fails the whole value, so a misspelt name is reported instead of being
        // ignored. When max is 2, z counts as unknown.
        for (auto it = v.begin(); it != v.end(); ++it) {
            const std::string& k = it.key();
            if (k != "x" && k != "y" && (max < 3 || k != "z")) return false;
        }
        return true;
    }
    return false;
}

// Shared body of the array getters; read converts one element and returns false on a mismatch.
// Elements left out close the gap, so [1, "a", 3] read as integers gives 1, 3 and positions can
// shift. An array without a single valid element gives an empty vector, not def.
template <class T, class Fn>
std::vector<T> ReadArray(const PropertyReader& r, const json* v, std::string_view key, std::vector<T> def,
                         const char* expected, Fn read) {
    if (!v) return def;
    if (!v->is_array()) {
        r.Warn(key, std::string("expected an array of ") + expected);
        return def;
    }
    std::vector<T> out;
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        T item{};
        if (read((*v)[i], item)) out.push_back(std::move(item));
        else r.Warn(key, "element " + std::to_string(i) + ": expected " + expected);
    }
    return out;
}

} // namespace

PropertyReader::PropertyReader(const json& properties, const TemplateReadContext& context)
    : props_(&properties), ctx_(context) {}

const json* PropertyReader::Find(std::string_view key) const {
    // Properties that are not a JSON object behave as if no key were present.
    if (!props_->is_object()) return nullptr;
    auto it = props_->find(key);
    if (it == props_->end() || it->is_null()) return nullptr;
    // Points into the caller's JSON, not at a copy.
    return &*it;
}

bool PropertyReader::Has(std::string_view key) const { return Find(key) != nullptr; }

void PropertyReader::Warn(std::string_view key, std::string_view message) const {
    ADV_LOG(Warn) << "template " << (ctx_.file ? *ctx_.file : std::string("?")) << ": node "
                  << (ctx_.nodePath ? *ctx_.nodePath : std::string("?")) << ": " << ctx_.component << "." << key
                  << ": " << message;
}

// Dereferences the result of Find, so call it only once Find has returned non-null for the same
// key.
void PropertyReader::WrongType(std::string_view key, const char* expected) const {
    Warn(key, std::string("expected ") + expected + ", got " + Find(key)->dump());
}

bool PropertyReader::Bool(std::string_view key, bool def) const {
    const json* v = Find(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    WrongType(key, "a bool");
    return def;
}

int PropertyReader::Int(std::string_view key, int def) const {
    const json* v = Find(key);
    if (!v) return def;
    int out;
    // out has no initial value and is read only after ReadInt has succeeded.
    if (ReadInt(*v, out)) return out;
    WrongType(key, "an integer");
    return def;
}

float PropertyReader::Float(std::string_view key, float def) const {
    const json* v = Find(key);
    if (!v) return def;
    float out;
    if (ReadNumber(*v, out)) return out;
    WrongType(key, "a number");
    return def;
}

std::string PropertyReader::String(std::string_view key, std::string def) const {
    const json* v = Find(key);
    if (!v) return def;
    if (v->is_string()) return v->get<std::string>();
    WrongType(key, "a string");
    return def;
}

Vec2 PropertyReader::Vec2(std::string_view key, platform::Vec2 def) const {
    const json* v = Find(key);
    if (!v) return def;
    float f[2] = {0, 0};
    if (ReadVector(*v, f, 2, 2)) return {f[0], f[1]};
    WrongType(key, "[x, y]");
    return def;
}

Vec3 PropertyReader::Vec3(std::string_view key, platform::Vec3 def) const {
    const json* v = Find(key);
    if (!v) return def;
    // z may be omitted and then stays 0 instead of coming from def: [1, 2] gives (1, 2, 0).
    float f[3] = {0, 0, 0};
    if (ReadVector(*v, f, 2, 3)) return {f[0], f[1], f[2]};
    WrongType(key, "[x, y, z]");
    return def;
}

Color PropertyReader::Color(std::string_view key, platform::Color def) const {
    const json* v = Find(key);
    if (!v) return def;
    platform::Color c;
    if (ReadColor(*v, c)) return c;
    WrongType(key, "a colour (\"#RRGGBBAA\" or [r, g, b, a])");
    return def;
}

std::vector<bool> PropertyReader::Bools(std::string_view key, std::vector<bool> def) const {
    return ReadArray<bool>(*this, Find(key), key, std::move(def), "bools", [](const json& e, bool& out) {
        if (!e.is_boolean()) return false;
        out = e.get<bool>();
        return true;
    });
}

std::vector<int> PropertyReader::Ints(std::string_view key, std::vector<int> def) const {
    return ReadArray<int>(*this, Find(key), key, std::move(def), "integers", ReadInt);
}

std::vector<float> PropertyReader::Floats(std::string_view key, std::vector<float> def) const {
    return ReadArray<float>(*this, Find(key), key, std::move(def), "numbers", ReadNumber);
}

std::vector<std::string> PropertyReader::Strings(std::string_view key, std::vector<std::string> def) const {
    return ReadArray<std::string>(*this, Find(key), key, std::move(def), "strings",
                                  [](const json& e, std::string& out) {
                                      if (!e.is_string()) return false;
                                      out = e.get<std::string>();
                                      return true;
                                  });
}

// The part of Enum that does not depend on the enum type; the template in the header maps the name
// or number onto the caller's list. A wrong type is already reported here, so Enum returns its
// default for 0 without a further message.
int PropertyReader::EnumValue(std::string_view key, std::string& name, int& number) const {
    const json* v = Find(key);
    if (!v) return 0;
    if (v->is_string()) {
        name = v->get<std::string>();
        return 1;
    }
    if (ReadInt(*v, number)) return 2;
    WrongType(key, "a name or a number");
    return 0;
}

void PropertyReader::UnknownEnum(std::string_view key, const std::string& value) const {
    Warn(key, "unknown value " + value);
}

std::optional<PropertyReader> PropertyReader::Record(std::string_view key) const {
    const json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
        WrongType(key, "an object");
        return std::nullopt;
    }
    // The nested reader shares this context, so its messages show the outer component and the
    // inner key, but not the key of the record itself.
    return PropertyReader(*v, ctx_);
}

std::vector<PropertyReader> PropertyReader::Records(std::string_view key) const {
    std::vector<PropertyReader> out;
    const json* v = Find(key);
    if (!v) return out;
    if (!v->is_array()) {
        WrongType(key, "an array of objects");
        return out;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        if ((*v)[i].is_object()) out.emplace_back((*v)[i], ctx_);
        else Warn(key, "element " + std::to_string(i) + ": expected an object");
    }
    return out;
}

std::string PropertyReader::ResourcePath(std::string_view key, std::string def) const {
    const json* v = Find(key);
    if (!v) return def;
    if (!v->is_string()) {
        WrongType(key, "a resource path");
        return def;
    }
    std::string path = v->get<std::string>();
    // An empty string acts like an absent property and gives def without a message.
    if (path.empty()) return def;
    if (!Resources::IsSafePath(path)) {
        Warn(key, "unsafe resource path \"" + path + "\"");
        return def;
    }
    return path;
}

// Returns false only for a malformed reference and leaves the message to the caller, which knows
// whether it is a single value or a list element. A well-formed reference met without a builder is
// reported here and returns true, so it is not reported a second time.
bool PropertyReader::AddRef(std::string_view key, const json& value, RefTarget assign) const {
    if (!value.is_object()) return false;
    auto ref = value.find("ref");
    if (ref == value.end() || !ref->is_string()) return false;
    std::string component;
    if (auto c = value.find("component"); c != value.end()) {
        if (!c->is_string()) return false;
        component = c->get<std::string>();
    }
    // Keys other than "ref" and "component" make the reference malformed.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "ref" && it.key() != "component") return false;
    if (!ctx_.builder) {
        Warn(key, "references cannot be used here");
        return true;
    }
    ctx_.builder->AddRef(ctx_, key, ref->get<std::string>(), std::move(component), std::move(assign));
    return true;
}

void PropertyReader::Ref(std::string_view key, RefTarget assign) const {
    const json* v = Find(key);
    if (!v) return;
    if (!AddRef(key, *v, std::move(assign))) WrongType(key, "a reference {\"ref\": path}");
}

// The callback holds out by reference and runs after the tree is built, so the variable must still
// exist at the same address by then.
void PropertyReader::ObjectRef(std::string_view key, WeakPtr<SceneObject>& out) const {
    Ref(key, [&out](SceneObject* o, Component* c) {
        // A reference that names a component resolves to the object owning it.
        if (c) o = c->gameObject();
        out = o;
        return o != nullptr;
    });
}

void PropertyReader::RefList(std::string_view key, std::function<void(size_t)> resize,
                             std::function<bool(size_t, SceneObject*, Component*)> assign) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) {
        WrongType(key, "an array of references");
        return;
    }
    // Sized before the first reference is queued, counting null and malformed elements too, so
    // indices match the JSON: [a, null, b] gives three entries with the middle one left empty.
    // ReadArray, in contrast, closes such gaps.
    resize(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        if ((*v)[i].is_null()) continue;
        // Each callback carries its own copy of assign and of the index, because it is called
        // after this loop has ended.
        auto one = [assign, i](SceneObject* o, Component* c) { return assign(i, o, c); };
        if (!AddRef(key, (*v)[i], one))
            Warn(key, "element " + std::to_string(i) + ": expected a reference {\"ref\": path}");
    }
}

// The callbacks write to out[i] when references are resolved, so the vector must not be shrunk,
// moved or destroyed before that.
void PropertyReader::ObjectRefs(std::string_view key, std::vector<WeakPtr<SceneObject>>& out) const {
    RefList(key, [&out](size_t n) { out.assign(n, WeakPtr<SceneObject>()); },
            [&out](size_t i, SceneObject* o, Component* c) {
                if (c) o = c->gameObject();
                out[i] = o;
                return o != nullptr;
            });
}

} // namespace platform
