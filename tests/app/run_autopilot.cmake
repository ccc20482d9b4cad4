# Runs the built gas-station headless on the autopilot from an empty data folder and checks
# its summary: the station opened, at least the given cars and customers served, no
# invariant broken, exit code 0.
#   -DBIN=... -DWORK=<a folder of its own, emptied first> -DSECONDS=N -DCARS=N -DCUSTOMERS=N
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${BIN}" --headless --autopilot --data-dir "${WORK}/data" --seconds ${SECONDS} --dump "${WORK}/dump.json"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
message("${out}")
if(NOT rc STREQUAL "0")
  message("${err}")
  message(FATAL_ERROR "exit code '${rc}', expected 0")
endif()
foreach(line "station open" "invariants checked [1-9][0-9]* times, broken 0")
  if(NOT out MATCHES "autopilot: [^\n]*${line}")
    message(FATAL_ERROR "the summary has no line with '${line}'")
  endif()
endforeach()
if(NOT out MATCHES "cars served ([0-9]+), lost [0-9]+; customers served ([0-9]+)")
  message(FATAL_ERROR "the summary has no served counts")
endif()
if(CMAKE_MATCH_1 LESS CARS OR CMAKE_MATCH_2 LESS CUSTOMERS)
  message(FATAL_ERROR "served ${CMAKE_MATCH_1} cars and ${CMAKE_MATCH_2} customers, expected ${CARS} and ${CUSTOMERS}")
endif()
file(READ "${WORK}/dump.json" json)
string(JSON handle ERROR_VARIABLE bad GET "${json}" prefs Handle value)
if(NOT handle STREQUAL "1")
  message(FATAL_ERROR "the saved pole switch is '${handle}', expected 1")
endif()
