/*
 * Turns engine hook calls into text that a test can compare. Each Recorder writes "tag:hook"
 * entries to the Journal it was given, so several can share one ordered list. Only a pointer is
 * kept, so the Journal must outlive the Recorder, including its teardown hooks.
 */
#pragma once
// A component that records every hook the engine calls on it, for lifecycle tests.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace drill::test {

struct Journal {
    std::vector<std::string> entries;
    void Add(std::string e) { entries.push_back(std::move(e)); }
};

class Recorder : public Component {
public:
    Recorder(Journal& j, std::string tag) : journal_(&j), tag_(std::move(tag)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    // One hook gives two entries, told apart by its argument.
    void OnApplicationPause(bool p) override { Add(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Add("Quit"); }

private:
    void Add(const char* hook) { journal_->Add(tag_ + ":" + hook); }
    Journal* journal_;
    std::string tag_;
};

}  // namespace drill::test
