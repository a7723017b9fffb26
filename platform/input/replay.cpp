/*
 * Reads recorded input from JSON, writes it back as JSON, and plays it to an input consumer frame
 * by frame. loadReplay checks and reads the file, parseReplay turns the text into JSON, and
 * parseTop validates it and groups the events by frame through addEvent. The resulting frame list
 * is sorted with one entry per frame number, which both Replay::at and
 * ReplayInputSource::nextFrame depend on. Validation helpers throw Failure, and parseReplay turns
 * that into an Error carrying the file name and event number. replayToText uses the same field
 * names the parser accepts, so the two must change together.
 */
#include "platform/input/replay.h"

#include "platform/content/json_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace og {
namespace {

using Json = nlohmann::json;

// Carries a validation message up to parseReplay, which catches it and adds the file and event;
// the helpers themselves do not know where they are in the file.
struct Failure {
  std::string what;
};

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "began";
}

const char* actionName(ControlEvent::Kind k) {
  switch (k) {
    case ControlEvent::Press: return "press";
    case ControlEvent::Release: return "release";
    case ControlEvent::Click: return "click";
  }
  return "press";
}

// Finite once stored as a float, too.
bool isFiniteNumber(const Json& j) {
  // The type test comes first because get<double> throws on a string or list. The last bound
  // rejects numbers such as 1e300, which fit a double but not a float.
  return j.is_number() && std::isfinite(j.get<double>()) && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

/// Reads `[x, y]`; throws Failure naming `field`.
Vec2 readPair(const Json& ev, const char* field) {
  // The field must already be known to exist: indexing a const Json object with a missing key is
  // undefined. Callers check with contains or require first.
  const Json& j = ev[field];
  if (!j.is_array() || j.size() != 2 || !isFiniteNumber(j[0]) || !isFiniteNumber(j[1]))
    throw Failure{std::string("expected \"") + field + "\" to be [x, y] with two numbers"};
  return {j[0].get<float>(), j[1].get<float>()};
}

const Json& require(const Json& ev, const char* field, const char* what) {
  // The returned reference points into the event, so it is valid only as long as the parsed
  // document.
  auto it = ev.find(field);
  if (it == ev.end()) throw Failure{std::string("expected \"") + field + "\" (" + what + ")"};
  return *it;
}

// Rejects unknown fields, so a misspelled name is reported instead of being silently ignored. Each
// event branch has to list \"frame\" as well, since every event carries it.
void onlyFields(const Json& ev, std::initializer_list<const char*> allowed) {
  for (auto it = ev.begin(); it != ev.end(); ++it) {
    const std::string& k = it.key();
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }))
      throw Failure{"unexpected field \"" + k + "\""};
  }
}

struct ParsedEvent {
  // Points into the document owned by parseReplay, which outlives the parsing, so events are
  // sorted without copying their JSON.
  int64_t frame;
  const Json* json;
};

/// Adds one event to its frame. `lastMouse` carries the pointer between mouse events.
void addEvent(const Json& ev, FrameInput& in, std::optional<Vec2>& lastMouse) {
  // The first matching field decides the kind of event. One holding both \"key\" and \"axis\"
  // lands here and is then refused by onlyFields, so an event cannot mean two things.
  if (ev.contains("key")) {
    onlyFields(ev, {"frame", "key", "down"});
    const Json& k = ev["key"];
    std::optional<KeyCode> key = k.is_string() ? parseKeyName(k.get<std::string>()) : std::nullopt;
    if (!key || *key == KeyCode::None)
      throw Failure{"expected \"key\" to be a key name such as \"UpArrow\", got " + jsonExcerpt(k)};
    const Json& down = require(ev, "down", "true or false");
    if (!down.is_boolean()) throw Failure{"expected \"down\" to be true or false"};
    in.keys.push_back({*key, down.get<bool>()});
  } else if (ev.contains("axis")) {
    onlyFields(ev, {"frame", "axis", "value"});
    const Json& a = ev["axis"];
    AnalogAxis axis;
    // Comparing a Json value that is not a string with text gives false, so a number or list falls
    // through to the error below without a type test.
    if (a == "Horizontal")
      axis = AnalogAxis::Horizontal;
    else if (a == "Vertical")
      axis = AnalogAxis::Vertical;
    else
      throw Failure{"expected \"axis\" to be \"Horizontal\" or \"Vertical\", got " + jsonExcerpt(a)};
    const Json& v = require(ev, "value", "a number from -1 to 1");
    if (!isFiniteNumber(v) || v.get<double>() < -1.0 || v.get<double>() > 1.0)
      throw Failure{"expected \"value\" to be a number from -1 to 1"};
    in.axes.push_back({axis, v.get<float>()});
  } else if (ev.contains("pad")) {
    const Json& n = ev["pad"];
    std::optional<PadInput> p = n.is_string() ? parsePadInput(n.get<std::string>()) : std::nullopt;
    if (!p) throw Failure{"expected \"pad\" to be a controller button or axis such as \"a\" or \"leftx\", got " + jsonExcerpt(n)};
    if (isPadButton(*p)) {
      onlyFields(ev, {"frame", "pad", "down"});
      const Json& down = require(ev, "down", "true or false");
      if (!down.is_boolean()) throw Failure{"expected \"down\" to be true or false"};
      // Buttons are stored as 1 or 0 because PadEvent has one float for buttons and axes;
      // Gamepad::apply reads anything above 0.5 as down.
      in.pad.push_back({*p, down.get<bool>() ? 1.f : 0.f});
    } else {
      onlyFields(ev, {"frame", "pad", "value"});
      const bool trigger = *p == PadInput::LeftTrigger || *p == PadInput::RightTrigger;
      const Json& v = require(ev, "value", trigger ? "a number from 0 to 1" : "a number from -1 to 1");
      if (!isFiniteNumber(v) || v.get<double>() < (trigger ? 0.0 : -1.0) || v.get<double>() > 1.0)
        throw Failure{std::string("expected \"value\" to be a number from ") + (trigger ? "0" : "-1") + " to 1"};
      in.pad.push_back({*p, v.get<float>()});
    }
  } else if (ev.contains("control")) {
    onlyFields(ev, {"frame", "control", "action"});
    const Json& c = ev["control"];
    if (!c.is_string() || c.get<std::string>().empty())
      throw Failure{"expected \"control\" to be an object path such as \"/Canvas/BoomUp\""};
    const Json& a = require(ev, "action", "\"press\", \"release\" or \"click\"");
    ControlEvent::Kind kind;
    if (a == "press")
      kind = ControlEvent::Press;
    else if (a == "release")
      kind = ControlEvent::Release;
    else if (a == "click")
      kind = ControlEvent::Click;
    else
      throw Failure{"expected \"action\" to be \"press\", \"release\" or \"click\", got " + jsonExcerpt(a)};
    in.controls.push_back({kind, c.get<std::string>()});
  } else if (ev.contains("touch")) {
    onlyFields(ev, {"frame", "touch", "phase", "position"});
    const Json& id = ev["touch"];
    // The range is checked at 64 bits before the value is narrowed to int below, so a huge id is
    // refused instead of wrapping into a valid one.
    if (!id.is_number_integer() || id.get<int64_t>() < 0 || id.get<int64_t>() > 1000)
      throw Failure{"expected \"touch\" to be a finger id from 0 to 1000"};
    const Json& p = require(ev, "phase", "\"began\", \"moved\", \"ended\" or \"canceled\"");
    TouchPhase phase;
    if (p == "began")
      phase = TouchPhase::Began;
    else if (p == "moved")
      phase = TouchPhase::Moved;
    else if (p == "stationary")
      phase = TouchPhase::Stationary;
    else if (p == "ended")
      phase = TouchPhase::Ended;
    else if (p == "canceled")
      phase = TouchPhase::Canceled;
    else
      throw Failure{"expected \"phase\" to be \"began\", \"moved\", \"ended\" or \"canceled\", got " + jsonExcerpt(p)};
    // Checked here because readPair indexes the field without testing that it exists.
    require(ev, "position", "[x, y]");
    in.touches.push_back({id.get<int>(), phase, readPair(ev, "position")});
  } else if (ev.contains("mouse")) {
    onlyFields(ev, {"frame", "mouse", "button", "down", "delta"});
    Vec2 pos = readPair(ev, "mouse");
    // An explicit delta wins; otherwise the step from the previous mouse event is used. Moving
    // from [100, 50] to [110, 45] adds (10, -5), and the first mouse event adds nothing. Steps
    // accumulate, so several events in one frame give their total movement.
    if (ev.contains("delta"))
      in.mouseDelta += readPair(ev, "delta");
    else if (lastMouse)
      in.mouseDelta += pos - *lastMouse;
    // Updated even when a delta was given, so a later event without one measures from this
    // position, also across frames.
    lastMouse = pos;
    in.mousePosition = pos;
    if (ev.contains("button")) {
      const Json& b = ev["button"];
      if (!b.is_number_integer() || b.get<int64_t>() < 0 || b.get<int64_t>() > 4)
        throw Failure{"expected \"button\" to be 0 (left), 1 (right), 2 (middle), 3 or 4"};
      const Json& down = require(ev, "down", "true or false, with \"button\"");
      if (!down.is_boolean()) throw Failure{"expected \"down\" to be true or false"};
      // Mouse buttons join the keyboard events in one list, which keeps their order relative to
      // keys. The addition relies on Mouse0 to Mouse4 being consecutive.
      in.keys.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + b.get<int>()), down.get<bool>()});
    } else if (ev.contains("down")) {
      throw Failure{"expected \"button\" with \"down\""};
    }
  } else if (ev.contains("scroll")) {
    onlyFields(ev, {"frame", "scroll"});
    if (!isFiniteNumber(ev["scroll"])) throw Failure{"expected \"scroll\" to be a number of notches"};
    // Notches add up within a frame, so events of 1 and 2 give 3.
    in.scroll += ev["scroll"].get<float>();
  } else {
    throw Failure{"expected one of \"key\", \"axis\", \"pad\", \"control\", \"touch\", \"mouse\" or \"scroll\""};
  }
}

// Builds the replay from the document root. `where` is set to the event being handled before each
// step that can fail on it, so the caller can name that event when a Failure arrives; it is empty
// while the top-level fields are checked.
Replay parseTop(const Json& root, std::string& where) {
  if (!root.is_object()) throw Failure{"expected an object with \"events\""};
  onlyFields(root, {"scene", "dt", "frameTimes", "frames", "events"});
  Replay r;
  if (root.contains("scene")) {
    if (!root["scene"].is_string()) throw Failure{"expected \"scene\" to be a scene name"};
    r.scene = root["scene"].get<std::string>();
  }
  if (root.contains("dt")) {
    const Json& dt = root["dt"];
    if (!isFiniteNumber(dt) || dt.get<double>() <= 0.0 || dt.get<double>() > 1.0)
      throw Failure{"expected \"dt\" to be a frame time in seconds, above 0 and at most 1"};
    r.dt = dt.get<float>();
  }
  if (root.contains("frameTimes")) {
    const Json& ft = root["frameTimes"];
    if (!ft.is_array()) throw Failure{"expected \"frameTimes\" to be a list of frame times"};
    if (ft.size() > static_cast<size_t>(kMaxReplayFrames))
      throw Failure{"expected at most " + std::to_string(kMaxReplayFrames) + " frame times"};
    for (size_t i = 0; i < ft.size(); ++i) {
      if (!isFiniteNumber(ft[i]) || ft[i].get<double>() <= 0.0 || ft[i].get<double>() > 1.0)
        throw Failure{"frame time " + std::to_string(i) + ": expected seconds above 0 and at most 1"};
      r.frameTimes.push_back(ft[i].get<float>());
    }
  }
  if (root.contains("frames")) {
    const Json& n = root["frames"];
    if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > kMaxReplayFrames)
      throw Failure{"expected \"frames\" to be a whole number from 0 to " + std::to_string(kMaxReplayFrames)};
    // Only a lower bound at this point: later events or a longer list of frame times raise it
    // below.
    r.length = n.get<int64_t>();
  }
  auto it = root.find("events");
  if (it == root.end() || !it->is_array()) throw Failure{"expected \"events\" to be a list"};

  // Events are read in two passes. The first checks only their frame numbers; the contents wait
  // until after sorting, because mouse deltas depend on the previous event in time order.
  std::vector<ParsedEvent> events;
  for (size_t i = 0; i < it->size(); ++i) {
    where = "event " + std::to_string(i) + ": ";
    const Json& ev = (*it)[i];
    if (!ev.is_object()) throw Failure{"expected an object"};
    const Json& f = require(ev, "frame", "the frame it happens in");
    if (!f.is_number_integer() || f.get<int64_t>() < 0 || f.get<int64_t>() >= kMaxReplayFrames)
      throw Failure{"expected \"frame\" to be a whole number from 0 to " + std::to_string(kMaxReplayFrames - 1)};
    events.push_back({f.get<int64_t>(), &ev});
  }
  // Events may be listed in any order; within a frame the file's order holds.
  std::vector<size_t> order(events.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted instead of the events, so an error can still name the event's position in
  // the file. Events in frames 5, 2, 5 give the order 1, 0, 2, and stability keeps the two of
  // frame 5 as listed.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return events[a].frame < events[b].frame; });
  std::optional<Vec2> lastMouse;
  for (size_t i : order) {
    where = "event " + std::to_string(i) + ": ";
    // Starts a new entry only when the frame number changes. Since the events are sorted, this
    // gives strictly rising frame numbers without duplicates.
    if (r.frames.empty() || r.frames.back().frame != events[i].frame) r.frames.push_back({events[i].frame, {}});
    addEvent(*events[i].json, r.frames.back().input, lastMouse);
  }
  where.clear();
  // The replay covers its last event and every frame time. With \"frames\" 10, a last event in
  // frame 14 and 12 frame times, the length becomes 15.
  if (!r.frames.empty()) r.length = std::max(r.length, r.frames.back().frame + 1);
  r.length = std::max(r.length, static_cast<int64_t>(r.frameTimes.size()));
  return r;
}

Json pair(Vec2 v) { return Json::array({v.x, v.y}); }

}  // namespace

float Replay::frameTime(int64_t frame) const {
  // Frames past the recorded times use the fixed dt: with three times, frames 0 to 2 read the list
  // and frame 3 onward gets dt. A negative frame gets dt too.
  if (frame >= 0 && static_cast<size_t>(frame) < frameTimes.size()) return frameTimes[static_cast<size_t>(frame)];
  return dt;
}

const FrameInput* Replay::at(int64_t frame) const {
  // Binary search for the first entry not before the frame. Frames without events have no entry,
  // so the result is null for them as well as for frames past the end.
  auto it = std::lower_bound(frames.begin(), frames.end(), frame, [](const ReplayFrame& f, int64_t n) { return f.frame < n; });
  return it != frames.end() && it->frame == frame ? &it->input : nullptr;
}

Result<Replay> parseReplay(std::string_view text, const std::string& fileName) {
  Result<Json> parsed = readJsonText(text, fileName);
  if (!parsed) return Error{parsed.error()};
  const Json& root = *parsed;
  std::string where;
  try {
    return parseTop(root, where);
  } catch (const Failure& f) {
    // An event failure reads like \"run.json: event 3: expected ...\"; for a top-level field the
    // middle part is empty.
    return Error{fileName + ": " + where + f.what};
  } catch (const Json::exception& e) {  // a value of the wrong kind deep inside; still a content error
    return Error{fileName + ": " + where + e.what()};
  }
}

Result<Replay> loadReplay(const std::filesystem::path& file) {
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (ec) return Error{file.string() + ": cannot read the replay file (" + ec.message() + ")"};
  // A device or a pipe would be read for ever.
  if (!std::filesystem::is_regular_file(status)) return Error{file.string() + ": a replay must be a regular file"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string() + ": cannot read the replay file"};
  auto size = std::filesystem::file_size(file, ec);
  // The size is tested before the contents are read, so a file known to be too large is refused
  // without filling memory with it.
  if (!ec && size > kMaxJsonFileBytes) return Error{file.string() + ": the replay file is larger than " + std::to_string(kMaxJsonFileBytes) + " bytes"};
  std::ostringstream buf;
  buf << in.rdbuf();
  return parseReplay(buf.str(), file.string());
}

// Writes the events of a frame grouped by kind, not in their original mix. FrameInput keeps a
// separate list per kind, so the order that matters, within each list, survives reading back.
std::string replayToText(const Replay& r) {
  Json root = Json::object();
  // An empty scene or frame-time list is left out, and the parser then leaves the field at its
  // default.
  if (!r.scene.empty()) root["scene"] = r.scene;
  root["dt"] = r.dt;
  if (!r.frameTimes.empty()) root["frameTimes"] = r.frameTimes;
  // Written out because events alone cannot show idle frames at the end: with a last event in
  // frame 14 and a length of 100, reading back without it could give only 15.
  root["frames"] = r.length;
  // Made an array explicitly so that a replay without events writes an empty list; a default Json
  // is null, which parseTop refuses.
  Json events = Json::array();
  for (const ReplayFrame& f : r.frames) {
    const FrameInput& in = f.input;
    // Mouse buttons are written here as keys such as \"Mouse0\", not as \"button\" on a mouse
    // event; parseKeyName reads them back to the same codes.
    for (const KeyEvent& k : in.keys)
      events.push_back({{"frame", f.frame}, {"key", std::string(keyName(k.key))}, {"down", k.down}});
    for (const PadEvent& p : in.pad) {
      if (isPadButton(p.input))
        events.push_back({{"frame", f.frame}, {"pad", padInputName(p.input)}, {"down", p.value > 0.5f}});
      else
        events.push_back({{"frame", f.frame}, {"pad", padInputName(p.input)}, {"value", p.value}});
    }
    for (const AxisEvent& a : in.axes)
      events.push_back({{"frame", f.frame}, {"axis", a.axis == AnalogAxis::Horizontal ? "Horizontal" : "Vertical"}, {"value", a.value}});
    // The delta is written along with the position, so reading it back does not derive the
    // movement from the previous mouse event.
    if (in.mousePosition)
      events.push_back({{"frame", f.frame}, {"mouse", pair(*in.mousePosition)}, {"delta", pair(in.mouseDelta)}});
    if (in.scroll != 0.f) events.push_back({{"frame", f.frame}, {"scroll", in.scroll}});
    for (const TouchEvent& t : in.touches)
      events.push_back({{"frame", f.frame}, {"touch", t.fingerId}, {"phase", phaseName(t.phase)}, {"position", pair(t.position)}});
    for (const ControlEvent& c : in.controls)
      events.push_back({{"frame", f.frame}, {"control", c.path}, {"action", actionName(c.kind)}});
  }
  root["events"] = std::move(events);
  return root.dump(1) + "\n";
}

// Plays the events by counting calls, one frame per call, so dt plays no part here. next_ only
// moves forward: with events in frames 2 and 5, it stays on the entry for 5 through frames 3 and
// 4.
void ReplayInputSource::nextFrame(float dt, FrameInput& out) {
  while (next_ < replay_.frames.size() && replay_.frames[next_].frame < frame_) ++next_;
  // On a frame without events `out` is left alone, which relies on the caller having cleared it.
  if (next_ < replay_.frames.size() && replay_.frames[next_].frame == frame_) out = replay_.frames[next_].input;
  // Advances on every call, with or without events, to stay in step with the recorded frame
  // numbers.
  ++frame_;
}

}  // namespace og
