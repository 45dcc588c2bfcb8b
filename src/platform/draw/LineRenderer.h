#pragma once
// Line drawing: a polyline through a list of points, its width running from the first point to the last.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace drill {

class LineRenderer : public Component {
public:
    /// Width at the first point, in world units.
    float startWidth = 1.f;
    /// Width at the last point, in world units.
    float endWidth = 1.f;
    Color color = Color::white();
    /// Lines with higher orders are drawn over lower ones.
    int sortingOrder = 0;
    /// A picture under assets/ laid along each segment, one copy every `tileLength` world units from the first
    /// point (a window draws it; empty draws the bare line in `color`).
    std::string sprite;
    float tileLength = 1.f;
    /// True: the points are world positions. False: they are in the object's local space.
    bool useWorldSpace = true;

    /// Number of points. Usually 2.
    [[nodiscard]] int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Keeps the first `count` points; new points start at zero. A negative count logs an error and empties the line.
    void SetPositionCount(int count);
    /// Sets point `index`; an index outside 0..positionCount-1 logs an error and changes nothing.
    void SetPosition(int index, Vec3 position);
    /// Point `index` as it was set; an index outside the line logs an error and gives zero.
    [[nodiscard]] Vec3 GetPosition(int index) const;
    /// Point `index` in the world (the same as GetPosition with `useWorldSpace`).
    [[nodiscard]] Vec3 GetWorldPosition(int index) const;

private:
    /// True for an index of a position; otherwise logs an error naming the operation (the pit's line is set
    /// every drilling frame: the test is inline, the report is not).
    [[nodiscard]] bool CheckIndex(int index, const char* operation) const {
        if (index >= 0 && index < positionCount()) [[likely]]
            return true;
        ReportBadIndex(index, operation);
        return false;
    }
    void ReportBadIndex(int index, const char* operation) const;
    std::vector<Vec3> positions_;
};

}  // namespace drill
