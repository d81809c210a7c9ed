#include "kurvola/engine/engine_host.h"

#include "kurvola/engine/working_state.h"

namespace kurvola {

void EngineHost::ShowInfo(const std::string&) {}
bool EngineHost::AskYesNo(const std::string&) { return false; }
bool EngineHost::AskErrorYesNo(const std::string&) { return false; }
void EngineHost::SetIntegrationConstant(int, double) {}
void EngineHost::ClearSmoothingLog() {}
void EngineHost::AppendSmoothingLog(const std::string&) {}
void EngineHost::SetProgress(int) {}
void EngineHost::ProcessPendingEvents() {}
bool EngineHost::StopRequested() { return SglStop > 0; }

namespace {
EngineHost silent_host;
// Never null, since SetEngineHost turns nullptr into silent_host, so Host() dereferences it
// unchecked.
EngineHost* current_host = &silent_host;
}  // namespace

void SetEngineHost(EngineHost* host) { current_host = host ? host : &silent_host; }
EngineHost& Host() { return *current_host; }

}  // namespace kurvola
