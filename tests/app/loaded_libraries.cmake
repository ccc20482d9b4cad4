# The game as built, asked by the dynamic loader which libraries it loads at start: none of
# the desktop's and not libcurl (they are opened with the window and at the first web
# request), so a headless start does not pay for them.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 ${BIN}
                OUTPUT_VARIABLE loaded ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the loader could not list the libraries of ${BIN}: ${err}")
endif()
if(NOT loaded MATCHES "libstdc\\+\\+")
  message(FATAL_ERROR "the loader's list does not look like one:\n${loaded}")
endif()
foreach(lib ${FORBIDDEN})
  if(loaded MATCHES "${lib}")
    message(FATAL_ERROR "${BIN} loads ${lib} at start:\n${loaded}")
  endif()
endforeach()
