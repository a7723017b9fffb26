/*
 * Carries a run from parsed options to an exit status. runApp builds one Session and picks a mode:
 * play sets up content, preferences, input and graphics in that order and then loops over frames,
 * while the check and preference modes set up only the parts they need. Set-up steps return false
 * after recording an exit code, which ends the run early. Services live in the engine, and the
 * Session keeps plain pointers to those it uses in each frame.
 */
#include "platform/app/app.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/app/engine_options.h"
#include "platform/app/report.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_services.h"
#include "platform/audio/clip_library.h"
#include "platform/content/scene_loader.h"
#include "platform/content/settings_check.h"
#include "platform/core/content_folder.h"
#include "platform/core/load_progress.h"
#include "platform/input/input.h"
#include "platform/input/replay.h"
#include "platform/input/replay_recorder.h"
#include "platform/input/sdl_input_source.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/prefs_command.h"
#include "platform/render/graphics_context.h"
#include "platform/render/material.h"
#include "platform/render/overlay.h"
#include "platform/render/renderer.h"
#include "platform/ui/glyph_check.h"
#include "platform/ui/ui_assets.h"

namespace og {

namespace fs = std::filesystem;

namespace {

// Applies when no frame time was given; a replay then uses its own recorded times instead, and
// live play measures the clock.
constexpr float kHeadlessFrameTime = 1.f / 60.f;
constexpr float kLongestLiveFrame = 0.1f;  // a stall must not fire a burst of physics steps

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// Opens an address with the desktop's opener: the address is one argument, no shell involved.
// The opener runs as a grandchild, so the one child is reaped at once and none is left behind.
void openWithDesktop(const std::string& url, Log& log) {
  // Checked before the fork, so a refused address starts no process and only leaves a log line.
  if (std::string why = addressProblem(url); !why.empty()) {
    log.line("app", "address not opened: " + why);
    return;
  }
  pid_t pid = fork();
  if (pid == 0) {
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      // Reached only when exec fails. _exit skips the exit handlers and stream flushing that this
      // copy of the process inherited from the program.
      _exit(127);
    }
    _exit(0);
  }
  if (pid < 0) {
    log.line("app", "could not start the desktop's opener for " + url);
    return;
  }
  // A signal can interrupt the wait; without the retry the exited child would stay behind as a
  // zombie.
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Members are destroyed in reverse order, so the scene, declared after the other owners, goes
// before the graphics, input, preferences, content and engine it was built on. Keep new owners
// that a scene uses above it.
struct Session {
  const RunOptions& opt;
  const GameHooks& hooks;
  Engine engine;
  Registry* registry = nullptr;
  std::unique_ptr<ContentLibrary> content;
  std::unique_ptr<PrefStore> prefs;
  Input input;
  std::unique_ptr<InputSource> source;
  std::unique_ptr<ReplayRecorder> recorder;
  // live and replay point into source, and at most one is set. Both stay null in a headless run
  // without a replay, where input has no source at all.
  SdlInputSource* live = nullptr;
  ReplayInputSource* replay = nullptr;
  std::unique_ptr<GraphicsContext> graphics;
  Renderer* renderer = nullptr;
  Overlay* overlay = nullptr;
  AudioDevice* audio = nullptr;
  EngineOptions* options = nullptr;
  std::unique_ptr<Scene> scene;
  long frames = 0;
  int exitCode = 0;
  fs::path pendingScreenshot;  // F12: taken after the next frame is drawn
  bool saveTroubleShown = false;

  Session(const RunOptions& o, const GameHooks& h) : opt(o), hooks(h) {}

  // Always returns false, so a set-up step can report and leave in one statement. Code 2 stands
  // for bad arguments or content; callers pass 1 for trouble with stored files.
  bool fail(const std::string& why, int code = 2) {
    std::cerr << "outrigger: " << why << "\n";
    exitCode = code;
    return false;
  }

  // Component types are registered before the library that takes the registry is used. The file
  // checks added here are callbacks for the library; they append to its error list rather than
  // stop, so one pass can report many problems.
  bool setUpContent() {
    registry = &engine.services.set(std::make_unique<Registry>());
    if (hooks.registerComponents) hooks.registerComponents(*registry);
    std::string dir = findContentDir(opt.contentDir.string());
    engine.services.set(std::make_unique<ContentFolder>(ContentFolder{dir}));
    content = std::make_unique<ContentLibrary>(dir, *registry);
    engine.instantiator = content.get();
    engine.services.set(std::make_unique<UiAssets>(content->root().string()));
    content->addFileCheck("settings.json", [](const fs::path& file, const Json& doc, std::vector<std::string>& errors) {
      for (auto& e : checkSettings(doc, file.string())) errors.push_back(std::move(e));
    });
    // dir is captured by value because the check is kept after this function and its locals are
    // gone.
    content->addFileCheck("materials.json", [dir](const fs::path& file, const Json& doc, std::vector<std::string>& errors) {
      for (auto& e : MaterialLibrary::check(doc, file.string(), dir)) errors.push_back(std::move(e));
    });
    content->addFileCheck("sounds/sounds.json", [](const fs::path& file, const Json& doc, std::vector<std::string>& errors) {
      for (auto& e : ClipLibrary::check(doc, file.string())) errors.push_back(std::move(e));
    });
    content->addFileCheck("replays", [](const fs::path& file, const Json&, std::vector<std::string>& errors) {
      Result<Replay> parsed = loadReplay(file);
      if (!parsed) errors.push_back(parsed.error());
    });
    for (const char* folder : {"scenes", "prefabs"})
      content->addFileCheck(folder, [this](const fs::path& file, const Json& doc, std::vector<std::string>& errors) {
        checkGlyphs(doc, file.string(), uiAssets(engine), engine.log, errors);
      });
    return true;
  }

  bool openPrefs() {
    fs::path dir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
    auto opened = PrefStore::open(prefsFileIn(dir), engine.log);
    if (!opened) return fail("cannot open the preference store: " + opened.error(), 1);
    prefs = std::move(*opened);
    engine.prefs = prefs.get();
    return true;
  }

  // A replay takes precedence over live input and works headless too. It may also change
  // startScene, which is why this step runs before the level check and the first load.
  bool setUpInput(std::string& startScene, float& frameTime) {
    engine.input = &input;
    input = Input(nullptr, &engine.log);
    if (!opt.replay.empty()) {
      Result<Replay> parsed = loadReplay(opt.replay);
      if (!parsed) return fail(parsed.error());
      // A scene named in the options wins over the one stored in the replay. This must be read
      // before the replay is moved into its source below.
      if (!opt.sceneGiven && !parsed->scene.empty()) startScene = parsed->scene;
      auto src = std::make_unique<ReplayInputSource>(std::move(*parsed));
      replay = src.get();
      source = std::move(src);
    } else if (!opt.headless) {
      auto l = std::make_unique<SdlInputSource>();
      live = l.get();
      source = std::move(l);
    }
    InputSource* feed = source.get();
    if (!opt.record.empty()) {
      if (!live) return fail("--record needs live input: drop --headless and --replay");
      recorder = std::make_unique<ReplayRecorder>(*live, startScene);
      // The recorder wraps the live source and takes its place as the feed, so what the game reads
      // passes through it. source still owns the live one.
      feed = recorder.get();
    }
    (void)frameTime;
    input.setSource(feed);
    return true;
  }

  bool setUpGraphics() {
    engine.headless = opt.headless;
    if (!opt.headless) {
      auto made = GraphicsContext::create("Outrigger", opt.width, opt.height, true);
      if (!made)
        return fail("cannot open a window: " + made.error() +
                    "\n  (no display? run with --headless, or set SDL_VIDEODRIVER=offscreen to render without one)");
      graphics = std::move(*made);
      // Missing controller support is only logged, and the run goes on without it.
      if (live && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine.log.line("app", std::string("no game controllers: ") + SDL_GetError());
      if (live) live->setWindowSize(graphics->width(), graphics->height());
      engine.log.line("app", "graphics: " + graphics->description());
      renderer = &engine.services.set(std::make_unique<Renderer>(engine, graphics.get()));
      overlay = &engine.services.set(std::make_unique<Overlay>());
    }
    // Audio services and engine options are installed in headless runs too; there the options
    // receive a null graphics context.
    installAudioServices(engine, content->root());
    audio = engine.services.find<AudioDevice>();
    options = &engine.services.set(std::make_unique<EngineOptions>(engine, graphics.get()));
    options->restore(opt.sizeGiven);
    // Headless runs get an empty function, so they never launch a desktop program.
    engine.urlOpener = opt.headless ? std::function<void(const std::string&)>()
                                    : [this](const std::string& url) { openWithDesktop(url, engine.log); };
    return true;
  }

  // Loads `name`; on failure the current scene (if any) goes on and the errors are logged.
  bool switchTo(const std::string& name) {
    std::vector<std::string> errors;
    std::string previous = engine.activeSceneName();
    // The new name is already active while the scene is built; a refused load puts the previous
    // one back.
    engine.setActiveSceneName(name);
    auto next = content->loadScene(engine, name, errors, progressShower());
    if (!next) {
      engine.setActiveSceneName(previous);
      for (auto& e : errors) engine.log.line("scene", e);
      // With no scene to fall back on, the first load's failure ends the run with status 2. Later
      // failures only reach the log.
      if (!scene) {
        for (auto& e : errors) std::cerr << e << "\n";
        return fail("scene \"" + name + "\" was refused");
      }
      engine.log.line("scene", "scene \"" + name + "\" was refused; staying in \"" + previous + "\"");
      return false;
    }
    // Not earlier: the progress callback draws the old scene until loadScene has returned.
    scene.reset();  // the old scene's destroy steps run before the new one's first frame
    scene = std::move(next);
    return true;
  }

  // In a window, the scene being left shows the load's progress on its loading screen (if it
  // has one) while the next scene is built.
  std::function<void(float)> progressShower() {
    if (!scene || !renderer || !graphics) return {};
    const LoadProgress* progress = scene->findSystem<LoadProgress>();
    if (!progress || !progress->display()) return {};
    LoadProgress::Display display = progress->display();
    // Held by shared pointer so that copies of the callback share one time of last draw.
    auto lastDraw = std::make_shared<std::chrono::steady_clock::time_point>();
    return [this, display, lastDraw](float p) {
      auto now = std::chrono::steady_clock::now();
      // Limits redraws so that showing progress doesn't slow the load: after a draw at 0 ms, a
      // call at 10 ms is skipped and one at 35 ms draws. The final call, with p at 1, is drawn
      // regardless.
      if (p < 1.f && now - *lastDraw < std::chrono::milliseconds(30)) return;
      *lastDraw = now;
      display(p);
      scene->renderOnly();
      if (overlay) overlay->flush(graphics->drawableWidth(), graphics->drawableHeight());
      graphics->swap();
    };
  }

  void takeScreenshot(const fs::path& path) {
    if (!renderer) return;
    std::string error;
    if (path.has_parent_path()) {
      std::error_code ec;
      fs::create_directories(path.parent_path(), ec);
    }
    if (renderer->screenshot(path.string(), &error))
      std::cerr << "outrigger: screenshot " << path.string() << "\n";
    else
      engine.log.line("app", "screenshot failed: " + error);
  }

  // The player hears of it when progress stops reaching the disk, and again when it does.
  void showSaveTrouble() {
    // Acts only when the state differs from the one last shown, so a lasting failure gives one
    // message, not one per frame.
    if (prefs->saveFailing() == saveTroubleShown) return;
    saveTroubleShown = prefs->saveFailing();
    std::string message = saveTroubleShown ? "progress cannot be saved (" + prefs->saveError() + "); still trying"
                                           : "progress is saved again";
    std::cerr << "outrigger: " << message << "\n";
    if (graphics)
      SDL_SetWindowTitle(graphics->window(), saveTroubleShown ? ("Outrigger - " + message).c_str() : "Outrigger");
  }

  // Returns false only when the player asked to quit. Without live input no events are polled.
  bool pumpWindow() {
    if (!live) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) live->handleEvent(e);
    if (live->quitRequested()) return false;
    if (graphics) {
      if (live->takeFullscreenToggle()) options->setFullscreen(!graphics->fullscreen());
      if (live->takeResize()) live->setWindowSize(graphics->width(), graphics->height());
    }
    if (live->takeScreenshotRequest()) {
      fs::path dir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
      // Only the path is noted here, since this frame isn't drawn yet; play takes the picture
      // later in the same pass. The number is the current frame, so frame 120 gives
      // screenshot-120.png.
      pendingScreenshot = dir / ("screenshot-" + std::to_string(frames) + ".png");
    }
    return true;
  }

  int play() {
    std::string startScene = opt.scene;
    float frameTime = opt.dt.value_or(kHeadlessFrameTime);
    if (!setUpContent() || !openPrefs() || !setUpInput(startScene, frameTime)) return exitCode;
    // Runs before the graphics set-up, so a bad level ends the run without opening a window.
    if (opt.level && hooks.checkLevel)
      if (std::string why = hooks.checkLevel(*content, startScene, *opt.level); !why.empty()) {
        fail(why);
        return exitCode;
      }
    if (!setUpGraphics()) return exitCode;
    // Must come before the first load, so that the scene finds the chosen level in the preferences
    // when it starts.
    if (opt.level && hooks.storeLevel) hooks.storeLevel(*prefs, startScene, *opt.level);
    if (!switchTo(startScene)) return exitCode;

    bool fixedTime = opt.headless || !opt.replay.empty() || opt.dt.has_value();
    // Taken after the first load, so loading time doesn't count towards the first frame.
    auto last = std::chrono::steady_clock::now();
    while (!opt.frames || frames < *opt.frames) {
      if (!pumpWindow()) break;
      // A replay repeats its own time for each frame unless a frame time was given, which then
      // holds for the whole run.
      float dt = replay && !opt.dt ? replay->replay().frameTime(replay->frame()) : frameTime;
      if (!fixedTime) {
        auto now = std::chrono::steady_clock::now();
        // A stall of 2 s, such as a slow scene switch, counts as 0.1 s: the game falls behind the
        // clock instead of jumping.
        dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestLiveFrame);
        last = now;
        // Keeps the step positive when two clock readings are equal.
        if (dt <= 0.f) dt = 1e-4f;
      }
      input.beginFrame(dt);
      scene->runFrame(dt);
      if (audio) audio->advance(dt);
      options->rememberQuality();
      prefs->commitFrame();
      showSaveTrouble();
      // The overlay is flushed before the screenshots so that they include it, and they are taken
      // before the swap, while the drawn frame is still in the back buffer.
      if (overlay && graphics) overlay->flush(graphics->drawableWidth(), graphics->drawableHeight());
      for (const auto& shot : opt.screenshots)
        if (shot.frame == frames) takeScreenshot(shot.file);
      if (!pendingScreenshot.empty()) takeScreenshot(std::exchange(pendingScreenshot, {}));
      if (graphics) graphics->swap();
      ++frames;
      if (engine.quitRequested()) break;
      // Switching between frames means no scene is replaced while its own code runs. A refused
      // switch leaves the current one playing, so the result isn't needed.
      if (auto next = engine.takePendingScene()) switchTo(*next);
      // A replay without --frames runs to its end.
      if (replay && !opt.frames && replay->finished()) break;
    }
    // A run that ended before a screenshot's frame still leaves a picture of its last frame.
    for (const auto& shot : opt.screenshots)
      if (shot.frame >= frames) takeScreenshot(shot.file);
    // The result is kept rather than acted on at once, so a failed flush doesn't cost the player
    // the recording or the report. It decides the exit status at the end.
    Result<void> flushed = prefs->flush();
    if (recorder) {
      if (Result<void> saved = recorder->save(opt.record); !saved) {
        fail(saved.error(), 1);
        return exitCode;
      }
      std::cerr << "outrigger: recorded " << opt.record.string() << "\n";
    }
    if (!opt.report.empty()) {
      // Reads the scene and the preferences, so it has to be built before the scene is reset
      // below.
      ReportInput in{frames, &engine, scene.get(), prefs.get(), opt.watches, 0};
      if (Result<void> written = writeReport(opt.report.string(), buildReport(in)); !written) {
        fail(written.error(), 1);
        return exitCode;
      }
      std::cerr << "outrigger: report " << opt.report.string() << "\n";
    }
    scene.reset();
    if (!flushed) {
      fail(flushed.error() + " (what was earned this run is lost)", 1);
      return exitCode;
    }
    return 0;
  }

  int check() {
    setUpContent();
    engine.prefs = nullptr;
    // Content is checked against a store in memory, so the player's saved progress is neither read
    // nor changed.
    auto mem = PrefStore::inMemory(engine.log);
    engine.prefs = mem.get();
    engine.input = &input;
    std::vector<std::string> warnings;
    auto errors = content->checkAll(engine, &warnings);
    for (auto& w : warnings) std::cerr << "warning: " << w << "\n";
    for (auto& e : errors) std::cerr << e << "\n";
    // Warnings are printed but leave the status at 0; one error is enough for 2.
    if (!errors.empty()) {
      std::cerr << "outrigger: " << errors.size() << " content error(s) in " << content->root().string() << "\n";
      return 2;
    }
    std::cout << "outrigger: content in " << content->root().string() << " is valid\n";
    return 0;
  }

  int prefsCommand() {
    if (!openPrefs()) return exitCode;
    return runPrefsCommand(opt.prefsArgs, *prefs, std::cout, std::cerr);
  }
};

}  // namespace

std::string findContentDir(const std::string& given) {
  std::error_code ec;
  // Absolute, so that nothing depends on the folder the run was started from.
  if (!given.empty()) return fs::absolute(given, ec).string();
  // The environment variable ranks below an explicit folder and above the search; an empty value
  // counts as unset.
  if (const char* env = std::getenv("OUTRIGGER_CONTENT"); env && *env) return fs::absolute(env, ec).string();
  fs::path exe = executableDir();
  fs::path installed = exe / ".." / "share" / "outrigger" / "content";
  if (fs::is_directory(installed / "scenes", ec)) return fs::weakly_canonical(installed, ec).string();
  // A program in /a/build/bin tries /a/build/bin/content, /a/build/content, then /a/content, and
  // stops before the root. A folder counts only if it contains scenes.
  for (fs::path p = exe; !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::is_directory(p / "content" / "scenes", ec)) return (p / "content").string();
  // Returned without a look at the disk, so callers can't take the result as proof that the folder
  // exists.
  return (fs::current_path() / "content").string();
}

int runApp(const RunOptions& options, const GameHooks& hooks) {
  Session s(options, hooks);
  // Help and version return before any set-up, so they work without content, preferences or a
  // display.
  switch (options.mode) {
    case RunOptions::Mode::Help: std::cout << usageText(); return 0;
    case RunOptions::Mode::Version: std::cout << versionText(); return 0;
    case RunOptions::Mode::Check: return s.check();
    case RunOptions::Mode::Prefs: return s.prefsCommand();
    case RunOptions::Mode::Play: break;
  }
  return s.play();
}

}  // namespace og
