#include "platform/app/app.h"

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/app/report.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_services.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/kit/loading_screen.h"
#include "platform/input/replay.h"
#include "platform/input/replay_recorder.h"
#include "platform/input/sdl_input_source.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/prefs_command.h"
#include "platform/render/graphics_context.h"
#include "platform/render/overlay.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_assets.h"

namespace og {

namespace fs = std::filesystem;

namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;
constexpr float kLongestLiveFrame = 0.1f;  // a stall must not fire a burst of physics steps

fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// Opens an address with the desktop's opener: the address is one argument, no shell involved.
void openWithDesktop(const std::string& url, Log& log) {
  pid_t pid = fork();
  if (pid == 0) {
    execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) log.line("app", "could not start the desktop's opener for " + url);
}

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
  SdlInputSource* live = nullptr;
  ReplayInputSource* replay = nullptr;
  std::unique_ptr<GraphicsContext> graphics;
  Renderer* renderer = nullptr;
  Overlay* overlay = nullptr;
  AudioDevice* audio = nullptr;
  std::unique_ptr<Scene> scene;
  long frames = 0;
  int exitCode = 0;
  fs::path pendingScreenshot;  // F12: taken after the next frame is drawn

  Session(const RunOptions& o, const GameHooks& h) : opt(o), hooks(h) {}

  bool fail(const std::string& why, int code = 2) {
    std::cerr << "outrigger: " << why << "\n";
    exitCode = code;
    return false;
  }

  bool setUpContent() {
    registry = &engine.services.set(std::make_unique<Registry>());
    if (hooks.registerComponents) hooks.registerComponents(*registry);
    std::string dir = findContentDir(opt.contentDir.string());
    content = std::make_unique<ContentLibrary>(dir, *registry);
    engine.instantiator = content.get();
    engine.services.set(std::make_unique<UiAssets>(content->root().string()));
    content->addFileCheck("replays", [](const fs::path& file, const Json&, std::vector<std::string>& errors) {
      ReplayParse parsed = loadReplay(file);
      if (!parsed) errors.push_back(parsed.error);
    });
    return true;
  }

  bool openPrefs() {
    fs::path dir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
    auto opened = PrefStore::open(prefsFileIn(dir), engine.log);
    if (!opened) return fail("cannot open the preference store: " + opened.error, 1);
    prefs = std::move(opened.store);
    engine.prefs = prefs.get();
    return true;
  }

  bool setUpInput(std::string& startScene, float& frameTime) {
    engine.input = &input;
    input = Input(nullptr, &engine.log);
    if (!opt.replay.empty()) {
      ReplayParse parsed = loadReplay(opt.replay);
      if (!parsed) return fail(parsed.error);
      if (!opt.sceneGiven && !parsed.replay->scene.empty()) startScene = parsed.replay->scene;
      auto src = std::make_unique<ReplayInputSource>(std::move(*parsed.replay));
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
      if (!made.context)
        return fail("cannot open a window: " + made.error +
                    "\n  (no display? run with --headless, or set SDL_VIDEODRIVER=offscreen to render without one)");
      graphics = std::move(made.context);
      if (live && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine.log.line("app", std::string("no game controllers: ") + SDL_GetError());
      if (live) live->setWindowSize(graphics->width(), graphics->height());
      engine.log.line("app", "graphics: " + graphics->description());
      renderer = &engine.services.set(std::make_unique<Renderer>(engine, graphics.get()));
      overlay = &engine.services.set(std::make_unique<Overlay>());
    }
    installAudioServices(engine, content->root());
    audio = engine.services.find<AudioDevice>();
    engine.urlOpener = opt.headless ? std::function<void(const std::string&)>()
                                    : [this](const std::string& url) { openWithDesktop(url, engine.log); };
    return true;
  }

  // Loads `name`; on failure the current scene (if any) goes on and the errors are logged.
  bool switchTo(const std::string& name) {
    std::vector<std::string> errors;
    std::string previous = engine.activeSceneName();
    engine.setActiveSceneName(name);
    auto next = content->loadScene(engine, name, errors, progressShower());
    if (!next) {
      engine.setActiveSceneName(previous);
      for (auto& e : errors) engine.log.line("scene", e);
      if (!scene) {
        for (auto& e : errors) std::cerr << e << "\n";
        return fail("scene \"" + name + "\" was refused");
      }
      engine.log.line("scene", "scene \"" + name + "\" was refused; staying in \"" + previous + "\"");
      return false;
    }
    scene.reset();  // the old scene's destroy steps run before the new one's first frame
    scene = std::move(next);
    return true;
  }

  // In a window, the scene being left shows the load's progress on its loading screen (if it
  // has one) while the next scene is built.
  std::function<void(float)> progressShower() {
    if (!scene || !renderer || !graphics) return {};
    LoadingScreen* screen = scene->findFirst<LoadingScreen>();
    if (!screen) return {};
    auto lastDraw = std::make_shared<std::chrono::steady_clock::time_point>();
    return [this, screen, lastDraw](float p) {
      auto now = std::chrono::steady_clock::now();
      if (p < 1.f && now - *lastDraw < std::chrono::milliseconds(30)) return;
      *lastDraw = now;
      screen->setProgress(p);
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

  bool pumpWindow() {
    if (!live) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) live->handleEvent(e);
    if (live->quitRequested()) return false;
    if (graphics) {
      if (live->takeFullscreenToggle()) graphics->toggleFullscreen();
      if (live->takeResize()) live->setWindowSize(graphics->width(), graphics->height());
    }
    if (live->takeScreenshotRequest()) {
      fs::path dir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
      pendingScreenshot = dir / ("screenshot-" + std::to_string(frames) + ".png");
    }
    return true;
  }

  int play() {
    std::string startScene = opt.scene;
    float frameTime = opt.dt.value_or(kHeadlessFrameTime);
    if (!setUpContent() || !openPrefs() || !setUpInput(startScene, frameTime) || !setUpGraphics()) return exitCode;
    if (opt.level && hooks.storeLevel) hooks.storeLevel(*prefs, startScene, *opt.level);
    if (!switchTo(startScene)) return exitCode;

    bool fixedTime = opt.headless || !opt.replay.empty() || opt.dt.has_value();
    auto last = std::chrono::steady_clock::now();
    while (!opt.frames || frames < *opt.frames) {
      if (!pumpWindow()) break;
      float dt = replay && !opt.dt ? replay->replay().frameTime(replay->frame()) : frameTime;
      if (!fixedTime) {
        auto now = std::chrono::steady_clock::now();
        dt = std::min(std::chrono::duration<float>(now - last).count(), kLongestLiveFrame);
        last = now;
        if (dt <= 0.f) dt = 1e-4f;
      }
      input.beginFrame(dt);
      scene->runFrame(dt);
      if (audio) audio->advance(dt);
      prefs->commitFrame();
      if (overlay && graphics) overlay->flush(graphics->drawableWidth(), graphics->drawableHeight());
      for (const auto& shot : opt.screenshots)
        if (shot.frame == frames) takeScreenshot(shot.file);
      if (!pendingScreenshot.empty()) takeScreenshot(std::exchange(pendingScreenshot, {}));
      if (graphics) graphics->swap();
      ++frames;
      if (engine.quitRequested()) break;
      if (auto next = engine.takePendingScene()) switchTo(*next);
      // A replay without --frames runs to its end.
      if (replay && !opt.frames && replay->finished()) break;
    }
    // A run that ended before a screenshot's frame still leaves a picture of its last frame.
    for (const auto& shot : opt.screenshots)
      if (shot.frame >= frames) takeScreenshot(shot.file);
    prefs->flush();
    if (recorder) {
      std::string error;
      if (!recorder->save(opt.record, error)) return fail(error, 1);
      std::cerr << "outrigger: recorded " << opt.record.string() << "\n";
    }
    if (!opt.report.empty()) {
      ReportInput in{frames, &engine, scene.get(), prefs.get(), opt.watches, 0};
      std::string error;
      if (!writeReport(opt.report.string(), buildReport(in), error)) return fail(error, 1);
      std::cerr << "outrigger: report " << opt.report.string() << "\n";
    }
    scene.reset();
    return 0;
  }

  int check() {
    setUpContent();
    engine.prefs = nullptr;
    auto mem = PrefStore::inMemory(engine.log);
    engine.prefs = mem.get();
    engine.input = &input;
    auto errors = content->checkAll(engine);
    for (auto& e : errors) std::cerr << e << "\n";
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
  if (!given.empty()) return given;
  if (const char* env = std::getenv("OUTRIGGER_CONTENT"); env && *env) return env;
  std::error_code ec;
  fs::path exe = executableDir();
  fs::path installed = exe / ".." / "share" / "outrigger" / "content";
  if (fs::is_directory(installed / "scenes", ec)) return fs::weakly_canonical(installed, ec).string();
  for (fs::path p = exe; !p.empty() && p != p.root_path(); p = p.parent_path())
    if (fs::is_directory(p / "content" / "scenes", ec)) return (p / "content").string();
  return (fs::current_path() / "content").string();
}

int runApp(const RunOptions& options, const GameHooks& hooks) {
  Session s(options, hooks);
  switch (options.mode) {
    case RunOptions::Mode::Help: std::cout << usageText(); return 0;
    case RunOptions::Mode::Check: return s.check();
    case RunOptions::Mode::Prefs: return s.prefsCommand();
    case RunOptions::Mode::Play: break;
  }
  return s.play();
}

}  // namespace og
