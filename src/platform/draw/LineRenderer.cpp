/*
 * Stores and returns the points of a line; access by index goes through CheckIndex first, so a bad
 * index costs an error message and never reaches the vector.
 */
#include "platform/draw/LineRenderer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace drill {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Debug::LogError("LineRenderer on \"" + name() + "\": position count " + std::to_string(count) +
                        " is negative; the line is emptied");
        count = 0;
    }
    positions_.resize(static_cast<std::size_t>(count));
}

void LineRenderer::ReportBadIndex(int index, const char* operation) const {
    // On an empty line the range reads 0..-1, as its upper bound is positionCount() - 1.
    Debug::LogError(std::string("LineRenderer on \"") + name() + "\": " + operation + " index " +
                    std::to_string(index) + " is outside 0.." + std::to_string(positionCount() - 1));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (CheckIndex(index, "SetPosition")) positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return CheckIndex(index, "GetPosition") ? positions_[static_cast<std::size_t>(index)] : Vec3{};
}

Vec3 LineRenderer::GetWorldPosition(int index) const {
    // A bad index gives zero here too, and in local space that zero is still transformed, so the
    // result is the object's own position.
    const Vec3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace drill
