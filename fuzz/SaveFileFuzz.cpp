// Save-file decoding, from the bytes of a file to the record: Base64, Triple DES, Base64, JSON, then the range
// check a loaded player record goes through. Whatever the bytes, decoding returns a record or throws.
//
// Random bytes rarely survive the cipher, so the mutator works on the JSON inside a file that deciphers: it
// unwraps the file, lets libFuzzer change the JSON text, and wraps it again. Bytes that do not decipher are
// mutated as they are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "progress/HashLib.h"
#include "progress/PlayerRanges.h"
#include "progress/RuntimeStorageData.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

std::optional<std::string> InnerJson(const std::string& file) {
    try {
        return drill::HashLib::Base64Decode(drill::HashLib::DecryptAndDeviceID(file));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    try {
        drill::PlayerSerializable player = drill::RuntimeStorageData::DecodeFile(file, drill::PlayerSerializable{});
        (void)drill::ClampToPlayableRange(player);
    } catch (const std::exception&) {
    }
    try {
        (void)drill::RuntimeStorageData::DecodeFile(file, drill::SoundSerializable{});
    } catch (const std::exception&) {
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    const std::optional<std::string> json = InnerJson(std::string(reinterpret_cast<const char*>(data), size));
    if (json && seed % 8 != 0) {
        std::string text = *json;
        const std::size_t room = std::max<std::size_t>(text.size() * 2, 64);
        text.resize(room);
        text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), json->size(), room));
        const std::string file = drill::HashLib::EncryptAndDeviceID(drill::HashLib::Base64Encode(text));
        if (file.size() <= maxSize) {
            std::memcpy(data, file.data(), file.size());
            return file.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
