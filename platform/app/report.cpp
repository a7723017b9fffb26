/*
 * Turns a filled-in ReportInput into a JSON tree, and separately writes such a tree to disk. A
 * missing engine, scene or preference store yields zero, empty text or empty containers, so the
 * top-level keys stay the same for any input. Floating-point values pass through num() on their
 * way in.
 */
#include "platform/app/report.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/file_write.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"

namespace og {

using nlohmann::json;

namespace {

// Rounded so that the text of a float does not carry noise digits into the report.
json num(double v) { return json(static_cast<double>(static_cast<float>(v))); }

json vec(Vec3 v) { return json::array({num(v.x), num(v.y), num(v.z)}); }

}  // namespace

json buildReport(const ReportInput& in) {
  json r;
  r["frames"] = in.frames;
  r["gameTime"] = in.engine ? num(in.engine->time.time) : json(0);
  r["exitCode"] = in.exitCode;
  r["scene"] = in.scene ? in.scene->name() : "";
  json logLines = json::array();
  if (in.engine)
    for (const auto& l : in.engine->log.lines()) logLines.push_back(l);
  r["log"] = std::move(logLines);
  json prefs = json::object();
  // Integer preferences are written exactly; other types go through num() as floats.
  if (in.prefs)
    for (const auto& e : in.prefs->keys())
      prefs[e.key] = e.value.type == PrefValue::Type::Int ? json(e.value.i) : num(e.value.f);
  r["prefs"] = std::move(prefs);
  json watches = json::object();
  for (const auto& path : in.watches) {
    json w;
    // A path that matches nothing still gets an entry, with "found" false and no pose, so a reader
    // can tell it from one that was not watched.
    SceneObject* o = in.scene ? in.scene->findPath(path) : nullptr;
    if (!o) {
      w["found"] = false;
    } else {
      w["found"] = true;
      w["active"] = o->activeInHierarchy();
      w["position"] = vec(o->node().position());
      Quat q = o->node().rotation();
      w["rotation"] = json::array({num(q.x), num(q.y), num(q.z), num(q.w)});
      w["euler"] = vec(o->node().eulerAngles());
    }
    watches[path] = std::move(w);
  }
  r["watch"] = std::move(watches);
  return r;
}

Result<void> writeReport(const std::string& path, const json& report) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  // A bare file name has no parent to create. The error code is not looked at here; a folder that
  // could not be made shows up when the write fails.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  return writeWholeFile(p, report.dump(2) + "\n");
}

}  // namespace og
