#pragma once
// A tiny stand-in for the platform's Java bridge: Java classes and objects by name, static fields and method
// calls with boxed arguments, served by a registry of fake classes. Built in:
//   "com.drill.game.GameActivityHost"  static field "currentActivity" (an "android.app.Activity")
//   "android.app.Activity"            "getSystemService"("vibrator") → the "android.os.Vibrator" object
//   "android.os.Vibrator"             "vibrate"(long ms), "vibrate"(long[] pattern, int repeat), "cancel"(),
//                                     "hasVibrator"() → true; recorded in Vibrator::Requests()
// An unknown class, field or method gives one warning (per distinct name) and a null result, never a crash.
// Frame-loop thread only.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace drill {

/// A boxed argument of a Java call: long (and every other integer), double, boolean, String, long[].
using JavaArg = std::variant<std::int64_t, double, bool, std::string, std::vector<std::int64_t>>;

struct JavaValue;

/// A Java object reached through the bridge; default-constructed it is null.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    /// A new object of a registered class; an unknown class gives a warning and a null object.
    explicit AndroidJavaObject(std::string_view className);

    [[nodiscard]] bool IsNull() const { return className_.empty(); }
    explicit operator bool() const { return !IsNull(); }
    [[nodiscard]] const std::string& className() const { return className_; }
    bool operator==(const AndroidJavaObject& o) const { return className_ == o.className_; }

    /// Calls `method` with boxed arguments. `R` is the result type: void (the default), AndroidJavaObject,
    /// bool, an integer, double or std::string. A failed call or a result of another type gives R{}.
    template <class R = void, class... Args>
    R Call(std::string_view method, const Args&... args) const;

    /// The boxed form of Call: the raw result (empty for void, for failures and on a null object).
    [[nodiscard]] JavaValue CallBoxed(std::string_view method, std::span<const JavaArg> args) const;

    /// An object of `className` without looking it up (the fake classes use it to hand out objects).
    [[nodiscard]] static AndroidJavaObject Make(std::string className);

private:
    friend class JavaBridge;
    std::string className_;
    bool reported_ = false;  // null because a lookup failed and was already reported: calls on it stay quiet
};

/// The result of a Java call or static field read.
struct JavaValue {
    std::variant<std::monostate, std::int64_t, double, bool, std::string, AndroidJavaObject> value;
};

/// A Java class reached through the bridge, for its static fields.
class AndroidJavaClass {
public:
    /// Looks up a registered class; an unknown one gives a warning and a null class.
    explicit AndroidJavaClass(std::string_view className);

    [[nodiscard]] bool IsNull() const { return className_.empty(); }
    [[nodiscard]] const std::string& className() const { return className_; }

    /// Reads a static field; `T` as for AndroidJavaObject::Call. Unknown fields give a warning and T{}.
    template <class T>
    T GetStatic(std::string_view field) const;
    /// The boxed form of GetStatic.
    [[nodiscard]] JavaValue GetStaticBoxed(std::string_view field) const;

private:
    std::string className_;
    bool reported_ = false;  // as for AndroidJavaObject
};

/// A fake Java class: its static fields, and the methods of its objects.
struct JavaClassDef {
    std::map<std::string, JavaValue, std::less<>> staticFields;
    /// Serves a method call on an object of the class; nothing when there is no such method taking these
    /// arguments. A void method answers an empty JavaValue.
    std::function<std::optional<JavaValue>(std::string_view method, std::span<const JavaArg> args)> call;
};

class JavaBridge {
public:
    JavaBridge() = delete;

    static constexpr const char* kPlayerClass = "com.drill.game.GameActivityHost";
    static constexpr const char* kActivityClass = "android.app.Activity";
    static constexpr const char* kVibratorClass = "android.os.Vibrator";

    /// Adds or replaces a fake class.
    static void RegisterClass(std::string name, JavaClassDef def);
    /// The registered class of that name, or nullptr.
    [[nodiscard]] static const JavaClassDef* FindClass(std::string_view name);
    /// Writes a warning, once per distinct text, so a call repeated every frame does not flood the log.
    static void WarnOnce(const std::string& text);
    /// Back to the built-in classes; forgets which warnings were written.
    static void ResetForTests();

    /// Boxes one argument of a call.
    template <class T>
    static JavaArg Box(const T& value);
    /// Unboxes a result as `R` (see AndroidJavaObject::Call); `what` names the call in a warning.
    template <class R>
    static R Unbox(const JavaValue& result, std::string_view what);
};

template <class T>
JavaArg JavaBridge::Box(const T& value) {
    if constexpr (std::is_same_v<T, JavaArg>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return JavaArg{std::in_place_type<bool>, value};
    } else if constexpr (std::is_integral_v<T>) {
        return JavaArg{static_cast<std::int64_t>(value)};
    } else if constexpr (std::is_floating_point_v<T>) {
        return JavaArg{static_cast<double>(value)};
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return JavaArg{std::string(std::string_view(value))};
    } else if constexpr (std::is_convertible_v<const T&, std::span<const std::int64_t>>) {
        const std::span<const std::int64_t> items(value);
        return JavaArg{std::vector<std::int64_t>(items.begin(), items.end())};
    } else {
        static_assert(!sizeof(T), "a Java argument must be an integer, double, bool, string or long[]");
    }
}

template <class R>
R JavaBridge::Unbox(const JavaValue& result, std::string_view what) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        using Stored = std::conditional_t<std::is_integral_v<R> && !std::is_same_v<R, bool>, std::int64_t, R>;
        if (const auto* v = std::get_if<Stored>(&result.value)) return static_cast<R>(*v);
        R fallback{};
        if (!std::holds_alternative<std::monostate>(result.value)) {
            WarnOnce("Java bridge: " + std::string(what) + " gave a result of another type");
        } else if constexpr (std::is_same_v<R, AndroidJavaObject>) {
            // An empty result was reported by the call that produced it; using it must not report again.
            fallback.reported_ = true;
        }
        return fallback;
    }
}

template <class R, class... Args>
R AndroidJavaObject::Call(std::string_view method, const Args&... args) const {
    const std::array<JavaArg, sizeof...(Args)> boxed{JavaBridge::Box(args)...};
    const JavaValue result = CallBoxed(method, boxed);
    return JavaBridge::Unbox<R>(result, method);
}

template <class T>
T AndroidJavaClass::GetStatic(std::string_view field) const {
    return JavaBridge::Unbox<T>(GetStaticBoxed(field), field);
}

}  // namespace drill
