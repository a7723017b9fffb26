#pragma once
// A polyline drawn as a ribbon that always faces the camera (cables, slings). Widths run from
// startWidth at the first point to endWidth at the last, times widthMultiplier.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace og {

class Material;

class LineStrip : public Component {
 public:
  /// The points, in world space (or the node's space when useWorldSpace is false).
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  float widthMultiplier = 1.f;
  /// Name of the shared material in the library.
  std::string materialName;
  bool useWorldSpace = true;

  int positionCount() const { return int(positions.size()); }
  /// Grows or shrinks the point list; new points are at the origin.
  void setPositionCount(int n);
  /// Sets point i; out-of-range indices are ignored.
  void setPosition(int i, Vec3 p);
  Vec3 getPosition(int i) const;
  void setWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  std::shared_ptr<Material> material();
  void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

  void awake() override;
  void onDestroy() override;

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace og
