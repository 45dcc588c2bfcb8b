#pragma once
// The per-install identifier stored in the player record.
#include <string>
#include <string_view>

namespace drill {

/// A random 128-bit identifier written as 32 lower-case hex digits, made on the first start and kept in
/// the file "install-id" in the data folder, so it stays the same across restarts.
class DeviceId {
public:
    DeviceId() = delete;

    static constexpr const char* kFileName = "install-id";

    /// The install identifier; read (or made and stored) on the first call, then kept in memory. A damaged
    /// file is reported, kept as a copy and replaced; if it cannot be stored the identifier lasts this run.
    [[nodiscard]] static std::string Get();
    /// Forgets the identifier held in memory, so the next Get reads the data folder again. For tests.
    static void ResetForTests();
    /// True for exactly 32 lower-case hex digits.
    [[nodiscard]] static bool IsValid(std::string_view id);
};

}  // namespace drill
