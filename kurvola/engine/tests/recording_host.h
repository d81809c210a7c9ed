// An EngineHost for tests: records everything the engine reports and answers questions from a queue.
#pragma once

#include "kurvola/engine/engine_host.h"
#include "kurvola/engine/working_state.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace kurvola {

struct RecordingHost : EngineHost {
    std::vector<std::string> infos;
    std::vector<std::string> questions;  // AskYesNo and AskErrorYesNo, in order
    std::deque<bool> answers;            // answers to the questions; No when empty
    std::vector<std::pair<int, double>> constants;
    std::vector<std::string> log;
    int log_clears = 0;
    std::vector<int> progress;
    int events = 0;
    int stop_after_events = -1;  // sets SglStop when that many event passes happened

    RecordingHost() { SetEngineHost(this); }
    ~RecordingHost() override { SetEngineHost(nullptr); }

    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    bool AskYesNo(const std::string& text) override { return Answer(text); }
    bool AskErrorYesNo(const std::string& text) override { return Answer(text); }
    void SetIntegrationConstant(int k, double value) override { constants.emplace_back(k, value); }
    void ClearSmoothingLog() override {
        log.clear();
        ++log_clears;
    }
    void AppendSmoothingLog(const std::string& line) override { log.push_back(line); }
    void SetProgress(int percent) override { progress.push_back(percent); }
    void ProcessPendingEvents() override {
        if (++events == stop_after_events) SglStop = 1;
    }

private:
    bool Answer(const std::string& text) {
        questions.push_back(text);
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace kurvola
