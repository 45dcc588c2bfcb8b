#pragma once
// Generation-checked identities of engine objects (game objects and components).
#include <cstdint>
#include <cstddef>
#include <vector>

namespace drill {

/// Identity of a live engine object: a slot index and the slot's generation. All-zero means none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    [[nodiscard]] constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

/// Free-list pool of identities. A slot's generation changes when its object dies, so stale ids read as dead.
class ObjectIdPool {
public:
    ObjectId Allocate(void* object);
    void Release(ObjectId id);
    /// The object stored under `id`, or nullptr once it was released.
    [[nodiscard]] void* Lookup(ObjectId id) const {
        // Every checked reference reads through here, many times a frame: the slots' start and count are kept
        // beside the vector, so a lookup is one bounds test and one generation test.
        if (id.index >= count_) return nullptr;
        const Slot& s = data_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    /// True while the object stored under `id` lives: the same as Lookup(id) != nullptr, as a slot in use
    /// always holds its object, for the checked references that keep their own pointer. Without the bounds
    /// test: every id comes from Allocate, whose slots are never given back, or is the null id, whose index 0
    /// names a slot that always exists (the first slot, or before any allocation the empty one below), and
    /// whose generation 0 no slot has.
    [[nodiscard]] bool Alive(ObjectId id) const { return data_[id.index].generation == id.generation; }
    [[nodiscard]] std::size_t LiveCount() const { return live_; }

    /// The process-wide pool used by every engine object.
    static ObjectIdPool& Instance() { return instance_; }

private:
    // Constant-initialised (its definition says so), so that it exists before any object of any file is made
    // and goes last.
    static ObjectIdPool instance_;

    struct Slot {
        void* object = nullptr;
        std::uint32_t generation = 1;  // odd while in use, even while free; never 0
        std::uint32_t nextFree = 0;
    };
    static const Slot kNoSlots[1];  // slot 0 of a pool that has allocated nothing yet
    std::vector<Slot> slots_;       // slot 0 (made by the first allocation) is never handed out
    const Slot* data_ = kNoSlots;   // slots_.data() and slots_.size(), as of the last growth
    std::uint32_t count_ = 0;
    std::uint32_t freeHead_ = 0;
    std::size_t live_ = 0;
};

}  // namespace drill
