# The CTest case of the layer check: configures a scratch tree of the release preset's
# options with --graphviz, then checks it (cmake/check_game_layers.cmake).
set(scratch ${BINARY_DIR}/layer-check)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${scratch} -G Ninja -DCMAKE_BUILD_TYPE=Release
          -DGS_SANITIZE=OFF --graphviz=${scratch}/graph.dot
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring the scratch tree failed:\n${err}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DDOT=${scratch}/graph.dot -P
          ${SOURCE_DIR}/cmake/check_game_layers.cmake
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game's layers are broken (see above)")
endif()
