/*
 * Turns the JSON text of a skeletal-animation file into an ArmatureFileData, checking types,
 * ranges and references on the way. parseArmatureJson walks down through readArmature to bones,
 * displays, animations and keys, and one Reader passed along keeps the first error. Optional
 * fields are left untouched when absent, so defaults are in place before a field is read. Order
 * matters: bones are read before animations, and a parent before its children, because names are
 * resolved to indices in the bones read so far. The result is handed over only after the whole
 * document has passed.
 */
#include "engine/armature/ArmatureParser.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace tin {

namespace {

using Json = rapidjson::Value;

// Limits "duration" and, through it, the highest "frame" a key may have.
constexpr int kMaxDuration = 1000000;
constexpr size_t kMaxBones = 4096;
// Counted over all the bones of one animation, not per bone.
constexpr size_t kMaxKeys = 100000;

// Collects the first failure; every reader returns false once it is set.
class Reader {
public:
    // The string is borrowed and must start empty: an empty string means no failure yet, both to
    // fail() and to failed().
    explicit Reader(std::string* error) : m_error(error) {}

    // Keeps the first message, so a later failure cannot hide the cause. The fixed false result
    // lets a caller report and return in one statement.
    bool fail(const std::string& where, const std::string& why) {
        if (m_error && m_error->empty()) *m_error = where + ": " + why;
        return false;
    }

    // An absent member succeeds and leaves *out alone, so the value the caller put there is the
    // default. A JSON null is not absent and fails as a non-number.
    bool number(const Json& object, const char* key, const std::string& where, float* out) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) return true;
        if (!it->value.IsNumber()) return fail(where, std::string("\"") + key + "\" is not a number");
        double v = it->value.GetDouble();
        // Checked as a double, before the narrowing, so 1e300 is refused instead of overflowing
        // the float.
        if (!std::isfinite(v) || std::fabs(v) > 1e9)
            return fail(where, std::string("\"") + key + "\" is out of range");
        *out = static_cast<float>(v);
        return true;
    }

    bool integer(const Json& object, const char* key, const std::string& where, int low, int high, int* out,
                 bool required = false) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd())
            return required ? fail(where, std::string("\"") + key + "\" is missing") : true;
        // A number written as 3.0 or one beyond 32 bits is not an Int to RapidJSON and fails here.
        if (!it->value.IsInt()) return fail(where, std::string("\"") + key + "\" is not an integer");
        int v = it->value.GetInt();
        if (v < low || v > high) return fail(where, std::string("\"") + key + "\" is out of range");
        *out = v;
        return true;
    }

    bool boolean(const Json& object, const char* key, const std::string& where, bool* out) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) return true;
        if (!it->value.IsBool()) return fail(where, std::string("\"") + key + "\" is not true or false");
        *out = it->value.GetBool();
        return true;
    }

    bool string(const Json& object, const char* key, const std::string& where, std::string* out,
                bool required = false) {
        auto it = object.FindMember(key);
        // Unlike in the number readers, null counts as absent here.
        if (it == object.MemberEnd() || it->value.IsNull())
            return required ? fail(where, std::string("\"") + key + "\" is missing") : true;
        if (!it->value.IsString()) return fail(where, std::string("\"") + key + "\" is not a string");
        out->assign(it->value.GetString(), it->value.GetStringLength());
        if (required && out->empty()) return fail(where, std::string("\"") + key + "\" is empty");
        return true;
    }

    // An array member, or null when absent (an error when present but not an array).
    const Json* array(const Json& object, const char* key, const std::string& where, bool required = false) {
        // Null has two meanings for the caller, absent or failed; for an optional array failed()
        // tells them apart.
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) {
            if (required) fail(where, std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        if (!it->value.IsArray()) {
            fail(where, std::string("\"") + key + "\" is not an array");
            return nullptr;
        }
        return &it->value;
    }

    bool failed() const { return m_error && !m_error->empty(); }

private:
    std::string* m_error;
};

// Fields the object lacks keep what the pose already holds: the BonePose defaults for a bone, the
// bone's setup values for a key.
bool readPose(Reader& r, const Json& o, const std::string& where, BonePose* pose) {
    return r.number(o, "x", where, &pose->x) && r.number(o, "y", where, &pose->y) &&
           r.number(o, "rotation", where, &pose->rotation) && r.number(o, "scaleX", where, &pose->scaleX) &&
           r.number(o, "scaleY", where, &pose->scaleY);
}

bool readColour(Reader& r, const Json& o, const std::string& where, BonePose* pose) {
    auto it = o.FindMember("color");
    if (it != o.MemberEnd()) {
        const Json& c = it->value;
        if (!c.IsArray() || c.Size() != 3) return r.fail(where, "\"color\" is not an array of 3 integers");
        uint8_t rgb[3];
        for (rapidjson::SizeType i = 0; i < 3; ++i) {
            if (!c[i].IsInt() || c[i].GetInt() < 0 || c[i].GetInt() > 255)
                return r.fail(where, "\"color\" channels must be integers 0 to 255");
            rgb[i] = static_cast<uint8_t>(c[i].GetInt());
        }
        pose->color = Color3B(rgb[0], rgb[1], rgb[2]);
    }
    int opacity = pose->opacity;
    if (!r.integer(o, "opacity", where, 0, 255, &opacity)) return false;
    pose->opacity = static_cast<uint8_t>(opacity);
    return true;
}

bool readDisplay(Reader& r, const Json& o, const std::string& where, DisplayData* d) {
    if (!o.IsObject()) return r.fail(where, "a display is not an object");
    std::string frame, image;
    if (!r.string(o, "frame", where, &frame) || !r.string(o, "image", where, &image)) return false;
    // Equal emptiness means both or neither were given. With only "frame" set the test is false ==
    // true, and the display passes.
    if (frame.empty() == image.empty())
        return r.fail(where, "a display needs exactly one of \"frame\" or \"image\"");
    d->kind = frame.empty() ? DisplayData::Kind::Image : DisplayData::Kind::Frame;
    d->name = frame.empty() ? image : frame;
    return r.number(o, "x", where, &d->offset.x) && r.number(o, "y", where, &d->offset.y) &&
           r.number(o, "rotation", where, &d->rotation) && r.number(o, "scaleX", where, &d->scaleX) &&
           r.number(o, "scaleY", where, &d->scaleY) && r.number(o, "anchorX", where, &d->anchor.x) &&
           r.number(o, "anchorY", where, &d->anchor.y);
}

// The armature holds the bones read so far. A parent found there has a lower index than this bone,
// so a chain of parents always ends and cannot loop.
bool readBone(Reader& r, const Json& o, const ArmatureData& armature, const std::string& where,
              BoneData* bone) {
    if (!o.IsObject()) return r.fail(where, "a bone is not an object");
    if (!r.string(o, "name", where, &bone->name, true)) return false;
    const std::string at = where + " bone \"" + bone->name + "\"";
    if (armature.boneIndex(bone->name) >= 0) return r.fail(at, "the name is used twice");
    std::string parent;
    if (!r.string(o, "parent", at, &parent)) return false;
    if (!parent.empty()) {
        bone->parent = armature.boneIndex(parent);
        if (bone->parent < 0) return r.fail(at, "parent \"" + parent + "\" is unknown or comes later");
    }
    if (!readPose(r, o, at, &bone->setup)) return false;
    if (!r.integer(o, "z", at, -1000000, 1000000, &bone->z)) return false;
    if (const Json* displays = r.array(o, "displays", at)) {
        for (const Json& d : displays->GetArray()) {
            bone->displays.emplace_back();
            if (!readDisplay(r, d, at, &bone->displays.back())) return false;
        }
    } else if (r.failed()) {
        return false;
    }
    // Not compared with the number of displays. An index with no display behind it passes, and
    // Bone::showDisplay then matches nothing and hides them all.
    return r.integer(o, "display", at, -1, 1000000, &bone->setup.display);
}

bool readKey(Reader& r, const Json& o, const BoneData& bone, int duration, const std::string& where,
             KeyFrame* key) {
    if (!o.IsObject()) return r.fail(where, "a key frame is not an object");
    // The bounds include the duration itself: with a duration of 24, frames 0 to 24 are valid.
    if (!r.integer(o, "frame", where, 0, duration, &key->frame, true)) return false;
    const std::string at = where + " frame " + std::to_string(key->frame);
    // A key starts from the setup pose, not from the key before it. If the setup has x = 10 and
    // the key gives only "rotation", its x is 10.
    key->pose = bone.setup;
    // Without "color" or "opacity" a key is untinted and opaque, whatever the setup pose holds.
    key->pose.color = Color3B::WHITE;
    key->pose.opacity = 255;
    return readPose(r, o, at, &key->pose) && readColour(r, o, at, &key->pose) &&
           r.integer(o, "display", at, -1, 1000000, &key->pose.display) &&
           r.boolean(o, "tween", at, &key->tween) && r.string(o, "event", at, &key->event);
}

bool readMovement(Reader& r, const Json& o, const ArmatureData& armature, float fileRate,
                  const std::string& where, MovementData* m) {
    if (!o.IsObject()) return r.fail(where, "an animation is not an object");
    if (!r.string(o, "name", where, &m->name, true)) return false;
    const std::string at = where + " animation \"" + m->name + "\"";
    // The file's rate is the default, set before the read so that an animation's own "frameRate"
    // replaces it.
    m->frameRate = fileRate;
    if (!r.integer(o, "duration", at, 1, kMaxDuration, &m->duration, true) ||
        !r.number(o, "frameRate", at, &m->frameRate) || !r.boolean(o, "loop", at, &m->loop))
        return false;
    if (!(m->frameRate >= 1 && m->frameRate <= 240)) return r.fail(at, "\"frameRate\" must be 1 to 240");
    auto bones = o.FindMember("bones");
    if (bones == o.MemberEnd()) return true;
    if (!bones->value.IsObject()) return r.fail(at, "\"bones\" is not an object");
    size_t keyCount = 0;
    for (const auto& member : bones->value.GetObject()) {
        std::string boneName(member.name.GetString(), member.name.GetStringLength());
        BoneTrack track;
        track.bone = armature.boneIndex(boneName);
        if (track.bone < 0) return r.fail(at, "key frames for unknown bone \"" + boneName + "\"");
        if (!member.value.IsArray())
            return r.fail(at, "the key frames of \"" + boneName + "\" are not an array");
        // Added up before the keys are read, so an oversized array is refused early. Bones with
        // 60000 and 50000 keys make 110000, and the second is refused unread.
        keyCount += member.value.Size();
        if (keyCount > kMaxKeys) return r.fail(at, "too many key frames");
        for (const Json& k : member.value.GetArray()) {
            track.keys.emplace_back();
            if (!readKey(r, k, armature.bones[track.bone], m->duration, at + " bone \"" + boneName + "\"",
                         &track.keys.back()))
                return false;
        }
        // Keys may come in any order in the file. The stable sort keeps file order for equal
        // frames: 10, 0, 10 becomes 0, then the first 10, then the second.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
        m->tracks.push_back(std::move(track));
    }
    return true;
}

// Bones are complete before any animation is read, since tracks look them up by name and copy
// their setup poses. "bones" must be present but may be empty; "animations" may be missing.
bool readArmature(Reader& r, const Json& o, float fileRate, ArmatureData* a) {
    const std::string where = "armature";
    if (!o.IsObject()) return r.fail(where, "an armature is not an object");
    if (!r.string(o, "name", where, &a->name, true)) return false;
    const std::string at = "armature \"" + a->name + "\"";
    const Json* bones = r.array(o, "bones", at, true);
    if (!bones) return false;
    if (bones->Size() > kMaxBones) return r.fail(at, "too many bones");
    for (const Json& b : bones->GetArray()) {
        BoneData bone;
        if (!readBone(r, b, *a, at, &bone)) return false;
        a->bones.push_back(std::move(bone));
    }
    if (const Json* movements = r.array(o, "animations", at)) {
        for (const Json& m : movements->GetArray()) {
            MovementData movement;
            // The index is the place the movement is about to take in the vector, so the first
            // gets 0.
            movement.index = static_cast<int>(a->movements.size());
            if (!readMovement(r, m, *a, fileRate, at, &movement)) return false;
            a->movements.push_back(std::move(movement));
        }
    }
    // A null "animations" may be absent or of the wrong type; only the second has set an error.
    return !r.failed();
}

// Keeps the slash so that a name can be appended directly: "data/hero/hero.json" gives
// "data/hero/", and a bare "hero.json" gives an empty string.
std::string directoryOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace

// On failure *out is left as it was; on success *error is. The error pointer may be null.
bool parseArmatureJson(const std::string& json, const std::string& file, ArmatureFileData* out,
                       std::string* error) {
    // A string of its own, so that failures are still tracked when the caller passes no error
    // pointer.
    std::string reason;
    Reader r(&reason);
    auto finish = [&](bool ok) {
        if (!ok && error) *error = reason.empty() ? "invalid data" : reason;
        return ok;
    };
    rapidjson::Document doc;
    // Iterative parsing: deep nesting in a bad file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        return finish(r.fail("JSON", std::string(rapidjson::GetParseError_En(doc.GetParseError())) +
                                         " at offset " + std::to_string(doc.GetErrorOffset())));
    }
    if (!doc.IsObject()) return finish(r.fail("document", "not an object"));
    int version = 0;
    // Low and high are both 1, so version 1 is required and any other number is refused.
    if (!r.integer(doc, "tintaroArmature", "document", 1, 1, &version, true)) return finish(false);
    float fileRate = 24;
    if (!r.number(doc, "frameRate", "document", &fileRate)) return finish(false);
    if (!(fileRate >= 1 && fileRate <= 240))
        return finish(r.fail("document", "\"frameRate\" must be 1 to 240"));

    ArmatureFileData data;
    data.file = file;
    if (const Json* sheets = r.array(doc, "spriteSheets", "document")) {
        for (const Json& s : sheets->GetArray()) {
            if (!s.IsString()) return finish(r.fail("document", "\"spriteSheets\" holds a non-string"));
            data.spriteSheets.emplace_back(s.GetString(), s.GetStringLength());
        }
    } else if (r.failed()) {
        return finish(false);
    }
    const Json* armatures = r.array(doc, "armatures", "document", true);
    if (!armatures) return finish(false);
    if (armatures->Empty()) return finish(r.fail("document", "\"armatures\" is empty"));
    std::unordered_set<std::string> names;
    for (const Json& a : armatures->GetArray()) {
        auto armature = std::make_shared<ArmatureData>();
        armature->file = file;
        armature->directory = directoryOf(file);
        if (!readArmature(r, a, fileRate, armature.get())) return finish(false);
        if (!names.insert(armature->name).second)
            return finish(r.fail("armature \"" + armature->name + "\"", "the name is used twice"));
        data.armatures.push_back(std::move(armature));
    }
    *out = std::move(data);
    return finish(true);
}

}  // namespace tin
