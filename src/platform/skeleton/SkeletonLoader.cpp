/*
 * Parses skeleton JSON into a SkeletonData in the order bones, slots, animations, because each
 * stage turns names into indices of what the earlier ones stored. A bone or slot that lacks a
 * unique name or refers to an unknown bone fails the whole load. A fault in a single value,
 * attachment, key or timeline is logged and then replaced by a default or dropped. One Reader goes
 * through all stages, doing the checked reads and putting the source name in each log line.
 */
#include "platform/skeleton/SkeletonLoader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// Takes both letter cases; -1 marks any other character, which ColorFromHex turns into an empty
// result.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// "RRGGBB" or "RRGGBBAA" in hexadecimal (alpha 1 when left out).
std::optional<Color> ColorFromHex(std::string_view text) {
    // With the length settled here, the loop below reads whole pairs and fills three or four
    // parts, never more.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = HexDigit(text[i * 2]);
        const int lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "FF8000" becomes 255 / 255 = 1, 128 / 255 = about 0.502 and 0, and the fourth part keeps
        // its initial 1.
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// Reads one file, knows its name for log lines.
class Reader {
public:
    // Only a view of the name is kept, so the text behind it must outlive the Reader.
    explicit Reader(std::string_view source) : source_(source) {}

    void Warn(const std::string& where, const std::string& what) const {
        ADV_LOG(Warn) << "skeleton '" << source_ << "': " << where << ": " << what;
    }

    // A finite number under `key`, or `def` when absent; anything else is
    // logged and gives `def`.
    float Number(const json& obj, const char* key, float def, const std::string& where) const {
        const auto it = obj.find(key);
        if (it == obj.end()) return def;
        if (!it->is_number()) {
            Warn(where, std::string("'") + key + "' is not a number");
            return def;
        }
        // The finite check has to follow the narrowing: 1e300 is an ordinary double but does not
        // fit a float.
        const float v = static_cast<float>(it->get<double>());
        if (!std::isfinite(v)) {
            Warn(where, std::string("'") + key + "' is out of range");
            return def;
        }
        return v;
    }

    // Number has already dealt with absent, mistyped and out-of-range values. The default passes
    // the same test, so a negative def would also come out as 0; a caller that needs a negative
    // marker must use Number, as the animation duration does.
    float NonNegative(const json& obj, const char* key, float def, const std::string& where) const {
        const float v = Number(obj, key, def, where);
        if (v < 0) {
            Warn(where, std::string("'") + key + "' is negative; 0 used");
            return 0;
        }
        return v;
    }

    // A string under `key`: nothing when absent or null; logged when of another type.
    std::optional<std::string> String(const json& obj, const char* key, const std::string& where) const {
        const auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return std::nullopt;
        if (!it->is_string()) {
            Warn(where, std::string("'") + key + "' is not a string");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    Color ReadColor(const json& obj, const char* key, const std::string& where) const {
        const auto text = String(obj, key, where);
        // Absent, null and mistyped values all end here with a default colour; String has logged
        // the mistyped one.
        if (!text) return {};
        const auto color = ColorFromHex(*text);
        if (!color) {
            Warn(where, "colour '" + *text + "' is not RRGGBB or RRGGBBAA; white used");
            return {};
        }
        return *color;
    }

private:
    std::string_view source_;
};

// A resource path as a picture lookup may take it: relative, forward slashes,
// no empty, "." or ".." parts and no control characters, so data cannot point
// outside the resources.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.size() > 512 || path.front() == '/') return false;
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be
    // negative there and be refused as control characters.
    for (const char ch : path)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '\\' || ch == ':') return false;
    size_t start = 0;
    // The comparison includes the end so that a trailing slash is caught: for "a/" the second
    // round starts at 2, the size, and finds an empty part. For "a/b" the parts are "a" and "b",
    // then start is 4 and the loop ends.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// False rejects the whole skeleton. Skipping a single bad bone instead would leave children, slots
// and timelines that name it without a target.
bool ReadBones(const Reader& r, const json& root, SkeletonData& data) {
    const auto it = root.find("bones");
    if (it == root.end() || !it->is_array() || it->empty()) {
        r.Warn("bones", "missing or empty");
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& b = (*it)[i];
        const std::string where = "bone " + std::to_string(i);
        if (!b.is_object()) {
            r.Warn(where, "is not an object");
            return false;
        }
        BoneData bone;
        const auto name = r.String(b, "name", where);
        // Names are the only link between the sections of the file, and FindBone returns the first
        // match, so a second bone of the same name could never be reached.
        if (!name || name->empty() || data.FindBone(*name) >= 0) {
            r.Warn(where, "needs a unique name");
            return false;
        }
        bone.name = *name;
        // Messages use the index until the name is known to be good, and the name from here on.
        const std::string at = "bone '" + bone.name + "'";
        if (b.contains("parent") && !b["parent"].is_null()) {
            const auto parent = r.String(b, "parent", at);
            // The search sees only bones already stored, and this one is not stored until the end
            // of the round. A bone naming itself or a later one as parent therefore gets -1 and is
            // refused, which rules out cycles and keeps the parent-first order that
            // Skeleton::UpdateWorldTransform needs. With bones "a" then "b", "b" may have parent
            // 0, but "a" may not name "b".
            bone.parent = parent ? data.FindBone(*parent) : -1;
            if (bone.parent < 0) {
                r.Warn(at, "parent is not an earlier bone");
                return false;
            }
        }
        bone.x = r.Number(b, "x", 0, at);
        bone.y = r.Number(b, "y", 0, at);
        bone.rotation = r.Number(b, "rotation", 0, at);
        // Scale falls back to 1 where the other values fall back to 0, so a bone with only a name
        // sits exactly on its parent.
        bone.scaleX = r.Number(b, "scaleX", 1, at);
        bone.scaleY = r.Number(b, "scaleY", 1, at);
        data.bones.push_back(std::move(bone));
    }
    return true;
}

// An empty result drops just this attachment; ReadSlots goes on with the slot's others.
std::optional<RegionAttachment> ReadAttachment(const Reader& r, const std::string& name, const json& a,
                                               const std::string& where) {
    if (!a.is_object()) {
        r.Warn(where, "is not an object; dropped");
        return std::nullopt;
    }
    RegionAttachment region;
    region.name = name;
    const auto path = r.String(a, "path", where);
    if (!path || !IsSafeResourcePath(*path)) {
        r.Warn(where, "needs a relative resource path; dropped");
        return std::nullopt;
    }
    region.path = *path;
    region.x = r.Number(a, "x", 0, where);
    region.y = r.Number(a, "y", 0, where);
    region.rotation = r.Number(a, "rotation", 0, where);
    region.scaleX = r.Number(a, "scaleX", 1, where);
    region.scaleY = r.Number(a, "scaleY", 1, where);
    region.width = r.NonNegative(a, "width", 0, where);
    region.height = r.NonNegative(a, "height", 0, where);
    // Must come after every field above is set, because the corners are stored and not worked out
    // again when posing. With width 10, height 4 and the other values at their defaults, they run
    // from (-5, -2) to (5, 2).
    region.ComputeCorners();
    return region;
}

bool ReadSlots(const Reader& r, const json& root, SkeletonData& data) {
    const auto it = root.find("slots");
    // Slots are optional, while bones are not: a skeleton of bones alone loads.
    if (it == root.end()) return true;
    if (!it->is_array()) {
        r.Warn("slots", "is not an array");
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& s = (*it)[i];
        const std::string where = "slot " + std::to_string(i);
        if (!s.is_object()) {
            r.Warn(where, "is not an object");
            return false;
        }
        SlotData slot;
        const auto name = r.String(s, "name", where);
        if (!name || name->empty() || data.FindSlot(*name) >= 0) {
            r.Warn(where, "needs a unique name");
            return false;
        }
        slot.name = *name;
        const std::string at = "slot '" + slot.name + "'";
        const auto bone = r.String(s, "bone", at);
        // A missing bone key and an unknown bone name both give -1 and fail the load, so each
        // stored slot has a valid bone index.
        slot.bone = bone ? data.FindBone(*bone) : -1;
        if (slot.bone < 0) {
            r.Warn(at, "bone does not exist");
            return false;
        }
        slot.color = r.ReadColor(s, "color", at);
        if (const auto a = s.find("attachments"); a != s.end()) {
            if (!a->is_object()) {
                r.Warn(at, "attachments is not an object");
            } else {
                // nlohmann::json keeps object keys sorted, so attachment indices follow the order
                // of the names and not that of the file.
                for (const auto& [key, value] : a->items()) {
                    auto region = ReadAttachment(r, key, value, at + " attachment '" + key + "'");
                    if (region) slot.attachments.push_back(std::move(*region));
                }
            }
        }
        // Resolved only once the list is complete. Dropped attachments take up no index: if the
        // first of three is dropped, the second gets index 0.
        if (const auto setup = r.String(s, "attachment", at)) {
            slot.attachment = slot.FindAttachment(*setup);
            if (slot.attachment < 0) r.Warn(at, "no attachment '" + *setup + "'; none shown");
        }
        data.slots.push_back(std::move(slot));
    }
    return true;
}

// One key as read, before it is split into a timeline's arrays.
struct Key {
    float time = 0;
    bool stepped = false;
    float x = 0, y = 0;
    Color color;
    int attachment = -1;
};

// Reads the keys of one timeline, sorted by time; a value reader fills in what
// is particular to the timeline's kind.
template <typename ReadValue>
std::vector<Key> ReadKeys(const Reader& r, const json& keys, const std::string& where, ReadValue readValue) {
    // An empty result stands both for a value that is not an array and for one without a usable
    // key; callers skip the timeline in either case.
    std::vector<Key> out;
    if (!keys.is_array()) {
        r.Warn(where, "is not an array of keys; dropped");
        return out;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        const std::string at = where + " key " + std::to_string(i);
        if (!k.is_object()) {
            r.Warn(at, "is not an object; dropped");
            continue;
        }
        Key key;
        // A key without a time counts as time 0, and a negative time is raised to 0 before the
        // order is checked.
        key.time = r.NonNegative(k, "time", 0, at);
        if (const auto curve = r.String(k, "curve", at)) {
            if (*curve == "stepped") key.stepped = true;
            else if (*curve != "linear") r.Warn(at, "unknown curve '" + *curve + "'; linear used");
        }
        // Runs after the time and curve are set and may leave its own fields alone, in which case
        // the defaults of Key stand.
        readValue(k, key, at);
        out.push_back(key);
    }
    const auto byTime = [](const Key& a, const Key& b) { return a.time < b.time; };
    if (!std::is_sorted(out.begin(), out.end(), byTime)) {
        r.Warn(where, "keys are not in time order; sorted");
        // A stable sort keeps keys of equal time in file order: times 0, 2, 1, 1 become 0, 1, 1, 2
        // with the two 1s as they were. Equal times alone count as sorted and cause no warning.
        std::stable_sort(out.begin(), out.end(), byTime);
    }
    return out;
}

// Relies on ReadKeys having sorted the keys, so that the last one is the latest.
float LastTime(const std::vector<Key>& keys) { return keys.empty() ? 0 : keys.back().time; }

void ReadBoneTimelines(const Reader& r, const json& bones, const SkeletonData& data, Animation& anim,
                       float& lastTime, const std::string& where) {
    if (!bones.is_object()) {
        r.Warn(where, "bones is not an object");
        return;
    }
    for (const auto& [boneName, timelines] : bones.items()) {
        const std::string at = where + " bone '" + boneName + "'";
        const int bone = data.FindBone(boneName);
        // An unknown bone costs only its own timelines here, since nothing else refers to them by
        // index.
        if (bone < 0) {
            r.Warn(at, "no such bone; its timelines are dropped");
            continue;
        }
        if (!timelines.is_object()) {
            r.Warn(at, "is not an object");
            continue;
        }
        for (const auto& [type, keysJson] : timelines.items()) {
            BoneTimeline tl;
            tl.bone = bone;
            std::vector<Key> keys;
            const std::string tat = at + " " + type;
            if (type == "rotate") {
                tl.kind = BoneTimelineKind::Rotate;
                keys = ReadKeys(r, keysJson, tat, [&](const json& k, Key& key, const std::string& kat) {
                    key.x = r.Number(k, "value", 0, kat);
                });
            } else if (type == "translate" || type == "scale") {
                tl.kind = type == "scale" ? BoneTimelineKind::Scale : BoneTimelineKind::Translate;
                // A key may leave out an axis: one with only x = 2 reads as (2, 1) for scale and
                // (2, 0) for translate.
                const float def = type == "scale" ? 1.0f : 0.0f;
                keys = ReadKeys(r, keysJson, tat, [&](const json& k, Key& key, const std::string& kat) {
                    key.x = r.Number(k, "x", def, kat);
                    key.y = r.Number(k, "y", def, kat);
                });
            } else {
                r.Warn(tat, "unknown timeline; dropped");
                continue;
            }
            // Keeps out timelines without keys, so each stored one has at least a first key.
            if (keys.empty()) continue;
            // The arrays run in parallel, entry i of each belonging to the same key. Rotation
            // fills y too, with zeros, so that the lengths agree for all kinds.
            for (const Key& k : keys) {
                tl.times.push_back(k.time);
                tl.x.push_back(k.x);
                tl.y.push_back(k.y);
                tl.stepped.push_back(k.stepped);
            }
            // The running maximum is shared by all bone and slot timelines of the animation;
            // ReadAnimations takes its fallback duration from it.
            lastTime = std::max(lastTime, LastTime(keys));
            anim.boneTimelines.push_back(std::move(tl));
        }
    }
}

void ReadSlotTimelines(const Reader& r, const json& slots, const SkeletonData& data, Animation& anim,
                       float& lastTime, const std::string& where) {
    if (!slots.is_object()) {
        r.Warn(where, "slots is not an object");
        return;
    }
    for (const auto& [slotName, timelines] : slots.items()) {
        const std::string at = where + " slot '" + slotName + "'";
        const int slot = data.FindSlot(slotName);
        if (slot < 0) {
            r.Warn(at, "no such slot; its timelines are dropped");
            continue;
        }
        if (!timelines.is_object()) {
            r.Warn(at, "is not an object");
            continue;
        }
        // Attachment names are looked up in this slot alone, so the indices stored below mean
        // nothing for another slot. The reference stays valid because the slot list no longer
        // changes at this stage.
        const SlotData& slotData = data.slots[static_cast<size_t>(slot)];
        for (const auto& [type, keysJson] : timelines.items()) {
            const std::string tat = at + " " + type;
            if (type == "color") {
                const auto keys = ReadKeys(r, keysJson, tat, [&](const json& k, Key& key, const std::string& kat) {
                    key.color = r.ReadColor(k, "color", kat);
                });
                if (keys.empty()) continue;
                SlotColorTimeline tl;
                tl.slot = slot;
                for (const Key& k : keys) {
                    tl.times.push_back(k.time);
                    tl.colors.push_back(k.color);
                    tl.stepped.push_back(k.stepped);
                }
                lastTime = std::max(lastTime, LastTime(keys));
                anim.colorTimelines.push_back(std::move(tl));
            } else if (type == "attachment") {
                const auto keys = ReadKeys(r, keysJson, tat, [&](const json& k, Key& key, const std::string& kat) {
                    const auto name = r.String(k, "name", kat);
                    // A key without a name keeps -1, which is how an animation hides the slot's
                    // picture. An unknown name has the same effect but is logged.
                    if (!name) return;
                    key.attachment = slotData.FindAttachment(*name);
                    if (key.attachment < 0) r.Warn(kat, "no attachment '" + *name + "'; none shown");
                });
                if (keys.empty()) continue;
                // Keeps only times and indices; a curve given on an attachment key is read and
                // checked by ReadKeys but not stored.
                SlotAttachmentTimeline tl;
                tl.slot = slot;
                for (const Key& k : keys) {
                    tl.times.push_back(k.time);
                    tl.attachments.push_back(k.attachment);
                }
                lastTime = std::max(lastTime, LastTime(keys));
                anim.attachmentTimelines.push_back(std::move(tl));
            } else {
                r.Warn(tat, "unknown timeline; dropped");
            }
        }
    }
}

// Returns nothing because animations cannot fail the load: a bad one is dropped, and a skeleton
// without any is still usable.
void ReadAnimations(const Reader& r, const json& root, SkeletonData& data) {
    const auto it = root.find("animations");
    if (it == root.end()) return;
    if (!it->is_object()) {
        r.Warn("animations", "is not an object; none loaded");
        return;
    }
    for (const auto& [name, a] : it->items()) {
        const std::string where = "animation '" + name + "'";
        if (!a.is_object()) {
            r.Warn(where, "is not an object; dropped");
            continue;
        }
        Animation anim;
        anim.name = name;
        float lastTime = 0;
        // Both calls raise the same lastTime: bone keys up to 1.5 and slot keys up to 2 give 2.
        if (const auto b = a.find("bones"); b != a.end()) ReadBoneTimelines(r, *b, data, anim, lastTime, where);
        if (const auto s = a.find("slots"); s != a.end()) ReadSlotTimelines(r, *s, data, anim, lastTime, where);
        // Without a usable duration the animation lasts until its last key.
        anim.duration = lastTime;
        if (a.contains("duration")) {
            // The key is known to be present, so -1 can only mean that the file holds it or that
            // Number refused the value; both keep the last key's time. A valid duration wins even
            // when it is shorter, so 1.5 replaces a last key at 2, and 0 is accepted.
            const float d = r.Number(a, "duration", -1, where);
            if (d >= 0) anim.duration = d;
            else r.Warn(where, "duration is not a non-negative number; the last key's time used");
        }
        data.animations.push_back(std::move(anim));
    }
}

} // namespace

std::shared_ptr<const SkeletonData> SkeletonLoader::Load(std::string_view text, std::string_view sourceName) {
    const Reader r(sourceName);
    try {
        // The final false turns parse exceptions off: malformed text gives a discarded value,
        // which the next test catches.
        const json root = json::parse(text.begin(), text.end(), nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            r.Warn("file", "is not a JSON object");
            return nullptr;
        }
        auto data = std::make_shared<SkeletonData>();
        data->name = std::string(sourceName);
        // Bones must come first, as slots look them up. A failure here has been logged by the
        // stage itself, and the half-filled data is released.
        if (!ReadBones(r, root, *data) || !ReadSlots(r, root, *data)) return nullptr;
        ReadAnimations(r, root, *data);
        return data;
    } catch (const std::exception& e) {
        // Exceptions thrown while the values are read and copied end here, so the caller sees null
        // as for any other failure.
        r.Warn("file", std::string("cannot be read: ") + e.what());
        return nullptr;
    }
}

} // namespace platform
