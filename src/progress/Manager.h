#pragma once
// The app-wide wallet service: reads the saved records at start, opens the menu 3 s later, saves on pause and
// quit, and answers wallet and tutorial questions.
#include <cstdint>
#include <functional>

#include "frame/DbSingletonService.h"

namespace drill {

class Manager : public DbSingletonService {
public:
    /// True when the wallet holds at least `price`.
    [[nodiscard]] bool EnoughDollar(std::int32_t price) const;
    /// Takes `price` from the wallet if it can pay; false (and no change) otherwise.
    bool UseDollar(std::int32_t price);
    /// Takes `price` without a check; the wallet may become negative (it stops at the int32 limit).
    void SpendDollar(std::int32_t price);
    /// The same outcome as UseDollar, through EnoughDollar and SpendDollar.
    bool CheckingAndSpendDollar(std::int32_t price);
    /// The next tutorial step to show: 1, 2, 3, or -1 when all are done.
    [[nodiscard]] std::int32_t GetTutorial() const;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Called on quit just before the records are saved, so that what the player has earned but not yet been
    /// paid (the oil's reward while the victory is pending) is in the saved record. Set by the run controller
    /// while a drilling scene lives; empty otherwise.
    static inline std::function<void()> beforeQuitSave;

private:
    Routine StartUp();
};

}  // namespace drill
