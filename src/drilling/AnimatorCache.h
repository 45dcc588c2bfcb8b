#pragma once
// The scene's table of drill-head animation sets, chosen by drill upgrade level.
#include <vector>

#include "drilling/DRILLEDTYPE.h"
#include "platform/draw/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace drill {

/// A scene component holding the head's animation sets. Its static lookups read the instance created last.
class AnimatorCache : public Component {
public:
    /// One animation set and the drill levels it is for.
    struct Data {
        /// An identifier of the entry.
        int index = 0;
        /// The highest drill level the set is for (it serves `max_level` − 2 … `max_level`).
        int max_level = 0;
        /// The head's animation set.
        AnimationSet animator;
        /// Bit shape the set shows.
        DRILLEDTYPE type = DRILLEDTYPE::NULL_;
    };

    /// The table created last (reads empty once it is destroyed).
    static inline Ref<AnimatorCache> _instance;

    /// Scene value: the animation sets, in table order.
    std::vector<Data> animators;

    /// Becomes the instance.
    void Awake() override;

    /// The first entry with `max_level` − 3 < level ≤ `max_level`; nullptr when none matches or no table exists.
    [[nodiscard]] static const Data* FindDataAnimatorbyLevel(int level);
    /// The last entry of the table; nullptr when it is empty or no table exists.
    [[nodiscard]] static const Data* FindDataAnimatorLast();
    /// The animation set of the last entry; nullptr when there is none.
    [[nodiscard]] static const AnimationSet* FindLast();
    /// The last entry whose `index` equals `index`; nullptr when none.
    [[nodiscard]] static const Data* FindDataAnimator(int index);
    /// The animation set of FindDataAnimator(index); nullptr when none.
    [[nodiscard]] static const AnimationSet* Find(int index);
};

}  // namespace drill
