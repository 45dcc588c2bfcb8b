// Line drawing: the list of points, bad indexes and local-space lines.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/draw/LineRenderer.h"
#include "platform/core/Log.h"

namespace drill {
namespace {

// The tests set a LineRenderer's point count, fill points by index and read the list back through
// Points for exact comparison. The count decides which indexes are valid: growing adds zero points
// at the end, shrinking drops points from the end, and access outside the range is reported and
// changes nothing. The object's transform affects GetWorldPosition once useWorldSpace is off.
std::vector<Vec3> Points(const LineRenderer& line) {
    std::vector<Vec3> out;
    for (int i = 0; i < line.positionCount(); ++i) out.push_back(line.GetPosition(i));
    return out;
}

TEST(LineRenderer, PointCountGrowsWithZerosAndShrinksKeepingTheFirst) {
    Engine engine;
    auto* line = GameObject::Create("Pit")->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 0);
    line->SetPositionCount(2);
    line->SetPosition(0, {1.f, 1.47f, 20.f});
    line->SetPosition(1, {1.f, -3.f, 20.f});
    EXPECT_EQ(Points(*line), (std::vector<Vec3>{{1.f, 1.47f, 20.f}, {1.f, -3.f, 20.f}}));
    line->SetPosition(1, {1.5f, -8.f, 20.f});
    EXPECT_EQ(line->GetPosition(1), (Vec3{1.5f, -8.f, 20.f}));

    line->SetPositionCount(4);
    EXPECT_EQ(Points(*line), (std::vector<Vec3>{{1.f, 1.47f, 20.f}, {1.5f, -8.f, 20.f}, {}, {}}));
    line->SetPositionCount(1);
    EXPECT_EQ(Points(*line), (std::vector<Vec3>{{1.f, 1.47f, 20.f}}));
}

TEST(LineRenderer, BadIndexesAndCountsAreReportedAndChangeNothing) {
    Engine engine;
    auto* line = GameObject::Create("Pit")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {1.f, 2.f, 0.f});
    line->SetPosition(1, {3.f, 4.f, 0.f});
    const std::vector<Vec3> before = Points(*line);
    // With two points the valid indexes are 0 and 1, so -1 and 2 lie just outside on either side.
    for (const int index : {-1, 2, 1000}) {
        LogCapture log;
        line->SetPosition(index, {9.f, 9.f, 9.f});
        EXPECT_EQ(line->GetPosition(index), Vec3{}) << index;
        EXPECT_EQ(Points(*line), before) << index;
        // One line comes from SetPosition and one from GetPosition; Points stays within the count
        // and adds none.
        EXPECT_EQ(log.lines().size(), 2u) << index;
        EXPECT_TRUE(log.Contains(LogKind::Error, "\"Pit\"")) << index;
    }
    LogCapture log;
    // A negative count is reported but still takes effect as 0, so both points are dropped.
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(log.Contains(LogKind::Error, "negative"));
}

TEST(LineRenderer, LocalSpacePointsMoveWithTheObject) {
    Engine engine;
    GameObject* go = GameObject::Create("Pit");
    go->transform().SetPosition({10.f, -5.f, 0.f});
    go->transform().SetLocalScale({2.f, 2.f, 1.f});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(1);
    line->SetPosition(0, {1.f, 1.f, 0.f});
    EXPECT_EQ(line->GetWorldPosition(0), (Vec3{1.f, 1.f, 0.f}));
    line->useWorldSpace = false;
    // Scale applies before position: x is 10 + 2 * 1 = 12 and y is -5 + 2 * 1 = -3.
    EXPECT_EQ(line->GetWorldPosition(0), (Vec3{12.f, -3.f, 0.f}));
}

}  // namespace
}  // namespace drill
