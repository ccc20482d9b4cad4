# The game's modules in their one-way order, read by game/CMakeLists.txt and by the layer
# check (cmake/check_game_layers.cmake). A module may link and include only modules of a
# lower rank; features (all of one rank) never each other. Add a new module here.
set(GS_GAME_LAYERS
  # services every feature uses, bottom first
  "game_core:0:game/core"              # saved-progress keys, scene singleton, named hooks
  "game_sound:1:game/frontend/sound"   # sound manager and clip table
  "game_ads:1:game/ads"                # ad facade requests, reward routes, station countdown
  "game_hud:2:game/core/hud"           # UIHANDLER, station links, world-space canvases
  # features
  "game_fuel:3:game/fuel"
  "game_shop:3:game/shop"
  "game_vending:3:game/vending"
  "game_wash:3:game/wash"
  "game_decor:3:game/decor"
  "game_rewards:3:game/rewards"
  "game_frontend:3:game/frontend"
  # the station's orchestration
  "game_station:4:game/core/station"
)
