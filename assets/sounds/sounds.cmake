# The game's recorded sounds. Every effect, loop and the menu music are synthesised in code
# (engine/audio/recipes_*.cpp); only speech is rendered here, at build time, with the
# espeak-ng speech synthesiser, into <build>/assets/sounds/<Clip>.wav. Without espeak-ng
# the build still succeeds and the game uses a synthesised stand-in for each phrase.

# Clip name | espeak-ng voice | words
set(GS_SPEECH_CLIPS
  "MaleThankyou|en+m3|Thank you!"
  "FemaleThankyou|en+f3|Thank you!"
)

# Adds a target rendering the speech clips into `out_dir`, built before `target`.
function(gs_render_sounds target out_dir)
  find_program(GS_ESPEAK_NG espeak-ng)
  if(NOT GS_ESPEAK_NG)
    message(STATUS "espeak-ng not found: the spoken clips fall back to synthesised tones")
    return()
  endif()
  set(outputs "")
  foreach(entry IN LISTS GS_SPEECH_CLIPS)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 clip)
    list(GET parts 1 voice)
    list(GET parts 2 words)
    set(wav ${out_dir}/${clip}.wav)
    add_custom_command(
      OUTPUT ${wav}
      COMMAND ${CMAKE_COMMAND} -DESPEAK=${GS_ESPEAK_NG} -DVOICE=${voice} -DWORDS=${words} -DOUT=${wav}
              -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/render_speech.cmake
      DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/render_speech.cmake ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
      COMMENT "Rendering speech clip ${clip}"
      VERBATIM)
    list(APPEND outputs ${wav})
  endforeach()
  add_custom_target(${target}_speech DEPENDS ${outputs})
  add_dependencies(${target} ${target}_speech)
endfunction()
