#pragma once
// The saved sound settings: effects, music and vibration switches, all on by default.
namespace drill {

/// Sound settings record; field order is the key order on disk.
struct SoundSerializable {
    bool isSound = true;
    bool isMusic = true;
    bool isVibrate = true;

    bool operator==(const SoundSerializable&) const = default;
};

}  // namespace drill
