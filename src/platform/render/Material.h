#pragma once
// A material: a shader name and the named float parameters that shader
// has. Only parameters the shader declares exist; setting another one does
// nothing, and HasProperty tells which exist. The "Wipe" shader reveals a
// picture by an alpha ramp (see WipeGeometry).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Material {
public:
    explicit Material(std::string shader, std::vector<std::pair<std::string, float>> properties = {});

    // The wipe material with all seven parameters, fully shown.
    static std::shared_ptr<Material> Wipe();
    // The wipe material without the circular parameters ("_OffsetR" ...).
    static std::shared_ptr<Material> LinearWipe();
    // A material by shader name as a template names it ("Wipe",
    // "LinearWipe"); null for an unknown name.
    static std::shared_ptr<Material> ByShader(const std::string& shader);

    const std::string& shader() const { return shader_; }
    bool isWipe() const { return wipe_; }
    bool HasProperty(const std::string& name) const { return floats_.count(name) != 0; }
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    std::string shader_;
    bool wipe_ = false;
    std::map<std::string, float> floats_;
};

} // namespace platform
