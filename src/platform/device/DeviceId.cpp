/*
 * Hands out one identifier per install. Get fills the cache through LoadOrMake on the first call
 * and answers from memory afterwards, with the mutex held throughout so that two threads cannot
 * each make one. LoadOrMake returns the stored text if IsValid accepts it, and otherwise makes an
 * identifier and writes it.
 */
#include "platform/device/DeviceId.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>

#include "platform/device/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"

namespace drill {
namespace {

constexpr std::size_t kIdBytes = 16;
// Generous bound: the file holds 32 characters, anything far larger is not ours.
constexpr std::size_t kMaxFileSize = 1024;

std::mutex& IdMutex() {
    static std::mutex m;
    return m;
}
// Empty until the first Get, and again after a reset; touch it only with IdMutex held.
std::optional<std::string>& Cached() {
    static std::optional<std::string> id;
    return id;
}

std::string MakeId() {
    std::array<unsigned char, kIdBytes> bytes{};
    // The system's generator directly (one call): a cryptographic library's generator cost millions of
    // instructions to set up on this first start. The identifier need not be secret, only unlikely to repeat.
    if (::getentropy(bytes.data(), bytes.size()) != 0) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device() & 0xffu);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(2 * kIdBytes);
    for (const unsigned char b : bytes) {
        // High half first: byte 0x3f gives "3f", so 16 bytes become 32 characters.
        id += kHex[b >> 4];
        id += kHex[b & 0x0f];
    }
    return id;
}

std::string LoadOrMake() {
    const std::filesystem::path file = DataFolder::Path() / DeviceId::kFileName;
    AtomicFile::RemoveStaleTemporaries(file);
    std::error_code ec;
    // A missing file is the normal first start and goes straight to making an identifier, without
    // a warning.
    if (std::filesystem::exists(file, ec)) {
        std::string error;
        if (auto content = AtomicFile::Read(file, kMaxFileSize, &error)) {
            if (DeviceId::IsValid(*content)) return *content;
            error = "not a 32-digit hex identifier";
        }
        std::string copyError;
        // The copy must be taken before the write below replaces the damaged file.
        const auto copy = AtomicFile::KeepBrokenCopy(file, &copyError);
        Debug::LogWarning("Can't read install identifier " + file.string() + " (" + error + "); " +
                          (copy ? "kept a copy as " + copy->string() : "no copy kept: " + copyError) +
                          "; making a new one");
    }
    std::string id = MakeId();
    // A failed write is only logged; Get still caches the identifier, so it does not change during
    // this run.
    if (std::string error; !AtomicFile::Write(file, id, &error))
        Debug::LogError("Can't store install identifier: " + error);
    return id;
}

}  // namespace

std::string DeviceId::Get() {
    std::lock_guard lock(IdMutex());
    if (!Cached()) Cached() = LoadOrMake();
    return *Cached();
}

void DeviceId::ResetForTests() {
    std::lock_guard lock(IdMutex());
    Cached().reset();
}

bool DeviceId::IsValid(std::string_view id) {
    // The length must match exactly: 32 digits followed by a line break make 33 characters and are
    // refused.
    return id.size() == 2 * kIdBytes &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace drill
