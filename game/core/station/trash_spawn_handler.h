// Places the station's trash: at scene start it puts back as many pieces as the saved count
// holds, and during play it adds one piece whenever the car visit asks for one.
#pragma once

#include <array>
#include <vector>

#include "engine/core/engine.h"

class TrashSpawnHandler : public engine::Component {
  GS_COMPONENT(TrashSpawnHandler)
 public:
  static inline engine::Handle<TrashSpawnHandler> instance;

  // Above this count no piece is added.
  static constexpr int kFullTrash = 9;
  static constexpr float kSpawnHeight = 0.5f;

  // One spawn area: x and z drawn independently, each from a closed range.
  struct Area {
    float minX, maxX, minZ, maxZ;
  };
  // The five areas at scene start and for later pieces (only area 3 differs).
  static constexpr std::array<Area, 5> kStartAreas{
      {{81, 96, 80, 122.5f}, {51, 54.5f, 92, 105}, {61, 64.5f, 92, 105}, {40, 80, 112, 123}, {40, 80, 80, 85}}};
  static constexpr std::array<Area, 5> kLaterAreas{
      {{81, 96, 80, 122.5f}, {51, 54.5f, 92, 105}, {61, 64.5f, 92, 105}, {40, 80, 111, 123}, {40, 80, 80, 85}}};

  std::vector<engine::ObjectTemplate> trash;  // kinds of piece: tag "Trash", interactable, a box
  std::array<engine::Vec3, 5> pos{};           // candidate points, redrawn before every spawn

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // One more piece, unless the station is already at the limit.
  void trashSpawn();

 private:
  void refill(const std::array<Area, 5>& areas);
  engine::GameObject* placeOne();
};
