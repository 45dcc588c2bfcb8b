/*
 * Animates the loading screen and reports the end of a run through isDone. SetLoadType comes
 * first, because OnLoading starts the routine that matches the stored style: the bar moves with
 * elapsed frame time, the circle is a plain timed wait.
 */
#include "scenes/Loading.h"

#include <algorithm>

#include "frame/WaitForSecondCache.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace drill {

void Loading::SetLoadType(TypeLoading type) {
    if (bar) bar->SetActive(false);
    if (circle) circle->SetActive(false);
    typeLoading = type;
    if (type == TypeLoading::Circle) {
        if (circle) circle->SetActive(true);
    } else {
        if (bar) bar->SetActive(true);
    }
}

void Loading::OnLoading() {
    // Cleared before the start, so a caller polling isDone cannot take the previous run's result
    // for this one.
    isDone = false;
    loadingRoutine_ = StartRoutine(typeLoading == TypeLoading::Bar ? LoadBar() : LoadCircle());
}

void Loading::StopLoading() { StopRoutine(loadingRoutine_); }

void Loading::Reset() { SetBarX(0.f); }

void Loading::SetBarX(float x) {
    if (barRunning) barRunning->SetAnchoredPosition({x, barRunning->anchoredPosition().y});
    if (carRunning) carRunning->SetAnchoredPosition({x, carRunning->anchoredPosition().y});
}

Routine Loading::LoadBar() {
    co_await CorotineUpdate();
    co_await Seconds{0.01f};
    isDone = true;
}

Routine Loading::CorotineUpdate() {
    SetBarX(0.f);
    elapsedTime = 0.f;
    while (elapsedTime < waitTime) {
        // With waitTime 1.5, an elapsed 0.75 gives t = 0.5 and x = 810. A waitTime of zero or less
        // skips the loop, so it never divides here.
        const float t = std::clamp(elapsedTime / waitTime, 0.f, 1.f);
        SetBarX(kBarRun * t);
        elapsedTime += Time::deltaTime();
        co_await NextFrame{};
    }
    co_await NextFrame{};
}

Routine Loading::LoadCircle() {
    co_await WaitForSecondCache::WAIT_TIME_ONE;
    isDone = true;
}

}  // namespace drill
