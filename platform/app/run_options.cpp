/*
 * Turns the arguments into a RunOptions in one pass from left to right, returning an Error at the
 * first bad one. Options that take a value pull the next argument through the `value` lambda,
 * which moves the loop index on. Repeating a single-valued option overwrites it, while watches and
 * screenshots accumulate. Conflicts between options are checked after the loop, because they may
 * come in either order. A leading "prefs" bypasses all this and hands the rest of the line to the
 * prefs mode.
 */
#include "platform/app/run_options.h"

#include <charconv>
#include <cmath>

namespace og {

// The pieces are joined as adjacent string literals, so OUTRIGGER_VERSION must be defined as a
// quoted string at build time.
const char* versionText() { return "outrigger " OUTRIGGER_VERSION "\n"; }

// Written by hand, so a change to the options in parseCommandLine() has to be repeated here.
const char* usageText() {
  return "usage: outrigger [options]                 play in a window, starting at \"giris\"\n"
         "       outrigger --scene NAME [--level N]  start in a scene\n"
         "       outrigger --headless ...            simulate without window, renderer or sound\n"
         "       outrigger --check                   validate every content file\n"
         "       outrigger --version                 print the version\n"
         "       outrigger prefs list | get KEY | set KEY VALUE | reset\n"
         "options:\n"
         "  --frames N          stop after N frames       --dt S            fixed frame time\n"
         "  --replay FILE       play scripted input       --record FILE     write live input as a replay\n"
         "  --report FILE       write the JSON report     --watch PATH      add an object to the report\n"
         "  --screenshot FILE --at-frame N               (repeatable; needs a renderer: a window or SDL's offscreen driver)\n"
         "  --data-dir DIR      save-data folder          --content DIR     content folder\n"
         "  --size WxH          window size\n";
}

namespace {

// The whole text must be the number: "12a", "+5", " 5" and an empty string fail, as does a value
// too large for long.
bool toLong(const std::string& s, long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// std::stof throws when there is no number or it is out of range, hence the catch. It also stops
// quietly at trailing text, so "0.02s" gives used = 4 against a size of 5 and is refused. The
// finite test turns away "nan" and "inf", which it accepts.
bool toFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

Result<RunOptions> parseCommandLine(const std::vector<std::string>& args) {
  RunOptions o;
  auto fail = [](std::string why) { return Error{std::move(why)}; };
  size_t atFrameGiven = 0;  // screenshots whose frame is set
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so "--frames -5" gets as far as the range
    // check and is refused there.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // Recognised as the first argument alone, so a scene or file called "prefs" can still be given
    // as an option's value.
    if (a == "prefs" && i == 0) {
      o.mode = RunOptions::Mode::Prefs;
      o.prefsArgs.assign(args.begin() + 1, args.end());
      // Options for the store itself may follow the subcommand.
      for (size_t k = 0; k < o.prefsArgs.size(); ++k)
        if (o.prefsArgs[k] == "--data-dir" && k + 1 < o.prefsArgs.size()) {
          o.dataDir = o.prefsArgs[k + 1];
          // Removes the option and its folder together: "get KEY --data-dir D" leaves "get KEY"
          // for the subcommand.
          o.prefsArgs.erase(o.prefsArgs.begin() + static_cast<long>(k), o.prefsArgs.begin() + static_cast<long>(k) + 2);
          break;
        }
      return o;
    } else if (a == "--help" || a == "-h") {
      o.mode = RunOptions::Mode::Help;
    } else if (a == "--version") {
      o.mode = RunOptions::Mode::Version;
    } else if (a == "--check") {
      o.mode = RunOptions::Mode::Check;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a scene name");
      o.scene = v;
      // Needed because `scene` has a default, so its text cannot show whether the player chose it.
      o.sceneGiven = true;
    } else if (a == "--level") {
      long n;
      // The upper bound also keeps the cast to int from losing anything.
      if (!value(v) || !toLong(v, n) || n < 0 || n > 100000) return fail("--level needs a level index from 0");
      o.level = static_cast<int>(n);
    } else if (a == "--frames") {
      long n;
      if (!value(v) || !toLong(v, n) || n < 0) return fail("--frames needs a number of frames");
      o.frames = n;
    } else if (a == "--dt") {
      float f;
      if (!value(v) || !toFloat(v, f) || f <= 0.f || f > 1.f) return fail("--dt needs a frame time in seconds, above 0 and at most 1");
      o.dt = f;
    } else if (a == "--replay") {
      if (!value(v)) return fail("--replay needs a file");
      o.replay = v;
    } else if (a == "--record") {
      if (!value(v)) return fail("--record needs a file");
      o.record = v;
    } else if (a == "--report") {
      if (!value(v)) return fail("--report needs a file");
      o.report = v;
    } else if (a == "--watch") {
      if (!value(v) || v.empty()) return fail("--watch needs an object path");
      o.watches.push_back(v);
    } else if (a == "--screenshot") {
      if (!value(v)) return fail("--screenshot needs a file");
      // The shot is of frame 0 unless an --at-frame follows.
      o.screenshots.push_back({v, 0});
    } else if (a == "--at-frame") {
      long n;
      if (!value(v) || !toLong(v, n) || n < 0) return fail("--at-frame needs a frame number");
      // --at-frame belongs to the --screenshot just before it.
      if (o.screenshots.empty() || atFrameGiven == o.screenshots.size()) return fail("--at-frame goes with --screenshot");
      // Reached once per screenshot: after "--screenshot a --at-frame 5", a second --at-frame
      // finds atFrameGiven and the list size both 1 and is refused. After "--screenshot a
      // --screenshot b --at-frame 9", b gets frame 9 and a keeps 0.
      o.screenshots.back().frame = n;
      atFrameGiven = o.screenshots.size();
    } else if (a == "--data-dir") {
      if (!value(v)) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--content") {
      if (!value(v)) return fail("--content needs a folder");
      o.contentDir = v;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WIDTHxHEIGHT");
      auto x = v.find('x');
      long w, h;
      // The tests run left to right, so w and h are compared once both have been parsed.
      // "1280x720x2" fails because "720x2" is not a whole number.
      if (x == std::string::npos || !toLong(v.substr(0, x), w) || !toLong(v.substr(x + 1), h) || w < 160 || h < 120 || w > 8192 || h > 8192)
        return fail("--size needs WIDTHxHEIGHT, e.g. 1280x720");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
      o.sizeGiven = true;
    } else {
      return fail("unknown argument \"" + a + "\"");
    }
  }
  // Checked here and not at --screenshot, since --headless may come later on the line.
  if (!o.screenshots.empty() && o.headless) return fail("--screenshot needs a renderer: drop --headless (SDL_VIDEODRIVER=offscreen renders without a display)");
  if (!o.replay.empty() && !o.record.empty()) return fail("--replay and --record cannot be used together");
  return o;
}

}  // namespace og
