#pragma once
// The outrigger program: command line in, frames out. Owns the engine, the registry, the content
// library, the preference store, input, and (with a window) the renderer and sound device.
//
// One frame: pump window events -> input -> scene frame (physics, frame steps, routines, late
// steps, render, end of frame, destroys) -> preference commit -> screenshot -> swap -> scene
// switch. Headless runs use a fixed frame time, so a replay gives the same report every time.

#include <functional>
#include <memory>
#include <string>

#include "platform/app/run_options.h"

namespace og {

class ContentLibrary;
class Registry;
class PrefStore;

/// What the game adds to the runner: its component types, and how `--level N` is stored for a scene.
struct GameHooks {
  std::function<void(Registry&)> registerComponents;
  std::function<void(PrefStore&, const std::string& scene, int level)> storeLevel;
  /// "" when `level` is one of the scene's family's levels, else why not (the run exits 2).
  std::function<std::string(ContentLibrary&, const std::string& scene, int level)> checkLevel;
};

/// Runs the program for `options`; returns the exit status (0 fine, 2 bad arguments or content).
int runApp(const RunOptions& options, const GameHooks& hooks);

/// The content folder: `given` when set, else beside the executable's install prefix
/// (../share/outrigger/content), else the nearest content/ above the executable, else ./content.
std::string findContentDir(const std::string& given);

}  // namespace og
