#pragma once
// Menu switches: the advertising objects by the "ads" key, the sky choice and the quality level.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class kontrol : public Component {
 public:
  /// The object carrying the advertising components.
  Ref<SceneObject> reklamlar;
  /// The three sky materials, by name.
  std::string bir;
  std::string iki;
  std::string uc;

  void start() override;
  /// Makes `bir` the scene's sky.
  void skydegis();
  /// Makes `iki` the scene's sky.
  void skydegis2();
  /// Makes `uc` the scene's sky.
  void skydegis3();
  /// Quality level 2.
  void yuksek();
  /// Quality level 1.
  void orta();
  /// Quality level 0.
  void lows();

 private:
  void setSky(const std::string& material);
};

}  // namespace og
