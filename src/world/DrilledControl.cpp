/*
 * Keeps a two-point line: Init finds the renderer and fixes the start, then updateLine moves only
 * the end, and does nothing while no renderer has been found.
 */
#include "world/DrilledControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace drill {

void DrilledControl::Init(Vec3 point) {
    line = GetComponent<LineRenderer>();
    LineRenderer* drawn = line.get();
    if (drawn == nullptr) {
        Debug::LogError("DrilledControl: \"" + name() + "\" has no LineRenderer");
        return;
    }
    drawn->SetPositionCount(2);
    drawn->startWidth = kLineWidth;
    drawn->endWidth = kLineWidth;
    drawn->SetPosition(0, point);
    drawn->SetPosition(1, point);
}

void DrilledControl::updateLine(Vec3 point) {
    if (LineRenderer* drawn = line.get()) drawn->SetPosition(1, point);
}

}  // namespace drill
