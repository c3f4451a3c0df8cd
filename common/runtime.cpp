// The run-time's program loop.
#include "common/runtime.h"

#include "platform/core/drives.h"

namespace tx {

void ProgramTable::add(std::string name, ProgramFactory make) {
  // The key is stored as given, while lookups strip the drive prefix, so a name added with a
  // prefix would not be found. Adding a name again replaces its factory.
  factories_[std::move(name)] = std::move(make);
}

bool ProgramTable::has(std::string_view name) const {
  return factories_.find(programName(name)) != factories_.end();
}

std::unique_ptr<Program> ProgramTable::make(std::string_view name) const {
  auto it = factories_.find(programName(name));
  return it == factories_.end() ? nullptr : it->second();
}

std::string_view programName(std::string_view name) {
  return splitDriveName(name).file;
}

RunResult runSystem(const ProgramTable& programs, Common& common, Platform& platform,
                    std::string first, const std::function<void(const std::string&)>& on_start) {
  RunResult result;
  std::string next = std::move(first);
  for (;;) {
    // Recorded before the lookup, so a name that is not built in still appears in the list.
    result.started.push_back(next);
    if (on_start) {
      on_start(next);
    }
    // Owned by this pass of the loop: a chaining program is destroyed before the next one is made,
    // and only `common` and `platform` carry state across.
    auto program = programs.make(next);
    if (!program) {
      result.status = 2;
      result.message = "program " + std::string(programName(next)) + " is not built in";
      return result;
    }
    try {
      program->run(common, platform);
      platform.dropEvents();
      // A plain return from run ends the system just as EndProgram does, with status 0.
      return result;
    } catch (ChainTo& chain) {
      platform.dropEvents();
      next = std::move(chain.name);
    } catch (EndProgram&) {
      platform.dropEvents();
      return result;
    } catch (RunError& e) {
      // A fault outside every guarded step: no handler can retry it.
      platform.dropEvents();
      result.status = 3;
      // For example "run-time error 5 in TX_PROJ", the drive prefix left out.
      result.message =
          "run-time error " + std::to_string(e.code) + " in " + std::string(programName(next));
      return result;
    } catch (ExitRun& exit) {
      platform.dropEvents();
      result.status = exit.status;
      result.message = std::move(exit.message);
      return result;
    }
  }
}

}  // namespace tx
