/*
 * Serves Java-style calls and static field reads from an in-process table of fake classes. An
 * object or class holds just a name, and each use looks that name up again in one registry, built
 * with its built-ins on first use. A call goes from CallBoxed through FindClass to the
 * definition's handler, whose empty optional means "no such method" while an empty JavaValue is a
 * valid void or null answer. Failures end in WarnOnce and an empty result. The registry has no
 * lock, so callers must stay on one thread.
 */
#include "platform/sdk/JavaBridge.h"

#include <set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/sdk/Vibrator.h"

namespace drill {
namespace {

struct Registry {
    // std::less<> lets a string_view be looked up without building a std::string first.
    std::map<std::string, JavaClassDef, std::less<>> classes;
    std::set<std::string, std::less<>> warned;
    // The class found last (the drill asks the vibrator in most frames of a run): good until a class is
    // registered or the built-ins are laid again, which may move or replace any definition.
    std::string lastName;
    const JavaClassDef* lastFound = nullptr;
};

// Returning nullopt makes CallBoxed report a missing method, so it is kept for a wrong name,
// argument count or argument type. An unknown service is a valid call with a null answer: it gives
// its own warning here and an empty JavaValue, which avoids a second one.
std::optional<JavaValue> ActivityCall(std::string_view method, std::span<const JavaArg> args) {
    if (method != "getSystemService" || args.size() != 1) return std::nullopt;
    const auto* service = std::get_if<std::string>(&args[0]);
    if (service == nullptr) return std::nullopt;
    if (*service == "vibrator") return JavaValue{AndroidJavaObject::Make(JavaBridge::kVibratorClass)};
    JavaBridge::WarnOnce("Java bridge: no system service \"" + *service + "\"");
    return JavaValue{};
}

void AddBuiltIns(Registry& r) {
    // Cleared before the map is, since it points into a definition that clear() destroys.
    r.lastFound = nullptr;
    r.classes.clear();
    JavaClassDef player;
    // Make rather than the looking-up constructor: on first use this runs inside the initializer
    // of TheRegistry's static, and a lookup would enter that initializer again.
    player.staticFields.emplace("currentActivity", JavaValue{AndroidJavaObject::Make(JavaBridge::kActivityClass)});
    r.classes.emplace(JavaBridge::kPlayerClass, std::move(player));
    r.classes.emplace(JavaBridge::kActivityClass, JavaClassDef{{}, ActivityCall});
    r.classes.emplace(JavaBridge::kVibratorClass, JavaClassDef{{}, Vibrator::HandleCall});
}

Registry& TheRegistry() {
    static Registry registry = [] {
        Registry r;
        AddBuiltIns(r);
        return r;
    }();
    return registry;
}

const char* TypeName(const JavaArg& arg) {
    // The cases follow the order of JavaArg's alternatives; a change to the variant must be
    // matched here.
    switch (arg.index()) {
        case 0: return "long";
        case 1: return "double";
        case 2: return "boolean";
        case 3: return "String";
        default: return "long[]";
    }
}

// Lists argument types, not values, as in "android.os.Vibrator.vibrate(long[], long)", so WarnOnce
// treats calls that differ only in their values as one.
std::string Signature(std::string_view className, std::string_view method, std::span<const JavaArg> args) {
    std::string s = std::string(className) + "." + std::string(method) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) s += std::string(i > 0 ? ", " : "") + TypeName(args[i]);
    return s + ")";
}

}  // namespace

AndroidJavaObject::AndroidJavaObject(std::string_view className) {
    if (JavaBridge::FindClass(className) != nullptr) {
        className_ = std::string(className);
    } else {
        JavaBridge::WarnOnce("Java bridge: class not found: " + std::string(className));
        // The name stays empty, which is what makes the object null; the flag keeps later calls on
        // it from warning again.
        reported_ = true;
    }
}

AndroidJavaObject AndroidJavaObject::Make(std::string className) {
    AndroidJavaObject o;
    o.className_ = std::move(className);
    return o;
}

JavaValue AndroidJavaObject::CallBoxed(std::string_view method, std::span<const JavaArg> args) const {
    if (IsNull()) {
        if (!reported_) JavaBridge::WarnOnce("Java bridge: call of " + std::string(method) + " on a null object");
        return {};
    }
    const JavaClassDef* def = JavaBridge::FindClass(className_);
    // Possible even for a non-null object: Make checks nothing, and ResetForTests drops classes
    // registered earlier.
    if (def == nullptr) {
        JavaBridge::WarnOnce("Java bridge: class not found: " + className_);
        return {};
    }
    // Copied: a handler may register classes, which could replace this very definition.
    const auto handler = def->call;
    // A class registered without a handler counts as having no methods.
    std::optional<JavaValue> result = handler ? handler(method, args) : std::nullopt;
    if (!result) {
        JavaBridge::WarnOnce("Java bridge: no method " + Signature(className_, method, args));
        return {};
    }
    return std::move(*result);
}

AndroidJavaClass::AndroidJavaClass(std::string_view className) {
    if (JavaBridge::FindClass(className) != nullptr) {
        className_ = std::string(className);
    } else {
        JavaBridge::WarnOnce("Java bridge: class not found: " + std::string(className));
        reported_ = true;
    }
}

JavaValue AndroidJavaClass::GetStaticBoxed(std::string_view field) const {
    if (IsNull()) {
        if (!reported_) JavaBridge::WarnOnce("Java bridge: static field " + std::string(field) + " of a null class");
        return {};
    }
    const JavaClassDef* def = JavaBridge::FindClass(className_);
    if (def != nullptr)
        if (auto it = def->staticFields.find(field); it != def->staticFields.end()) return it->second;
    // Reached both when the field is missing and when the class itself is no longer registered.
    JavaBridge::WarnOnce("Java bridge: no static field " + className_ + "." + std::string(field));
    return {};
}

void JavaBridge::RegisterClass(std::string name, JavaClassDef def) {
    Registry& r = TheRegistry();
    r.lastFound = nullptr;
    r.classes.insert_or_assign(std::move(name), std::move(def));
}

const JavaClassDef* JavaBridge::FindClass(std::string_view name) {
    Registry& r = TheRegistry();
    if (r.lastFound != nullptr && r.lastName == name) return r.lastFound;
    const auto it = r.classes.find(name);
    if (it == r.classes.end()) return nullptr;
    // Only hits are remembered; a miss leaves the previous entry in place, which is still valid.
    r.lastName = it->first;  // names are short: no allocation past the first
    r.lastFound = &it->second;
    return r.lastFound;
}

void JavaBridge::WarnOnce(const std::string& text) {
    auto& warned = TheRegistry().warned;
    // Names come from the game's code, so the set stays small; the cap only guards against a runaway caller.
    constexpr std::size_t kMaxRemembered = 1024;
    // Once the set is full, new texts are dropped without being logged.
    if (warned.contains(text) || warned.size() >= kMaxRemembered) return;
    warned.insert(text);
    Debug::LogWarning(text);
}

void JavaBridge::ResetForTests() {
    Registry& r = TheRegistry();
    AddBuiltIns(r);
    r.warned.clear();
}

}  // namespace drill
