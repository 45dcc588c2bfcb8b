#pragma once
// What the interface asks of the run it shows. The drill's run controller (drilling/PlayerManager) implements it
// and registers under it, so the buttons and popups below the drilling folder reach the run without including it.

namespace drill {

/// Found with Services::Require<IRunControl>().
class IRunControl {
public:
    virtual ~IRunControl() = default;

    /// The map is loaded and a new game is being set up (the main menu's play button).
    virtual void OnCreatedGame() = 0;
    /// The player pressed play on the level: the drill starts.
    virtual void OnPlayGame() = 0;
    /// The run ends as lost (the overheated popup's decline).
    virtual void OnDead() = 0;
    /// The oil was reached and its reward is not paid yet (Home waits for it).
    [[nodiscard]] virtual bool VictoryPending() const = 0;

protected:
    IRunControl() = default;
    IRunControl(const IRunControl&) = default;
    IRunControl& operator=(const IRunControl&) = default;
};

}  // namespace drill
