# Renders one phrase to a WAV file: cmake -DESPEAK=... -DVOICE=... -DWORDS=... -DOUT=... -P.
# A failing synthesiser leaves no file and a warning; the game then uses its stand-in.
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
# A little slower than the default pace, which sounds hurried for a word of thanks.
execute_process(
  COMMAND ${ESPEAK} -v ${VOICE} -s 150 -w ${OUT}.tmp "${WORDS}"
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)
if(rc EQUAL 0 AND EXISTS ${OUT}.tmp)
  file(RENAME ${OUT}.tmp ${OUT})
else()
  file(REMOVE ${OUT}.tmp)
  message(WARNING "espeak-ng could not render ${OUT} (${rc}: ${err}); the game will use a stand-in")
endif()
