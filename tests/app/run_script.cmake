# Runs the built gas-station headless on one play script and checks the outcome: the exit
# code, a line of its output, whether a dump was written, and one saved key in the dump.
#   -DBIN=... -DSCRIPT=... -DWORK=<a folder of its own, emptied first> -DARGS="<more options>"
#   -DEXPECT_RC=N [-DEXPECT_OUTPUT=<regex>] [-DEXPECT_KEY=<key> -DEXPECT_VALUE=<regex>]
#   [-DWINDOW=<display wrapper, e.g. xvfb-run -a> -DEXPECT_PNG=<file the script writes>]
# The value is matched as text; a key missing from the dump reads as "absent". With
# EXPECT_RC 2 and no key the script must be refused before the run, so no dump may appear;
# with a key it stopped at a line while running, and the dump shows what it left. With
# -DREFUSED=1 the run must be refused before it starts (no dump), and a key given is read
# by a second, plain run on the same data folder: what the refused one left in the store.
# SCRIPT may be empty (the refusal then comes from the other options). The game
# runs in WORK, so relative screenshot names land there.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(extra UNIX_COMMAND "${ARGS}")
if(WINDOW)
  separate_arguments(launch UNIX_COMMAND "${WINDOW}")
else()
  set(launch "")
  list(APPEND extra --headless)
endif()
if(SCRIPT)
  set(script_args --script "${SCRIPT}")
endif()
execute_process(
  COMMAND ${launch} "${BIN}" --data-dir "${WORK}/data" ${script_args} --dump "${WORK}/dump.json" ${extra}
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
set(all "${out}${err}")
message("${all}")
if(NOT rc STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "exit code '${rc}', expected ${EXPECT_RC}")
endif()
if(EXPECT_OUTPUT AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output has no line matching '${EXPECT_OUTPUT}'")
endif()
if(REFUSED OR (EXPECT_RC EQUAL 2 AND NOT EXPECT_KEY))
  if(EXISTS "${WORK}/dump.json")
    message(FATAL_ERROR "a refused script still ran: the dump was written")
  endif()
  if(NOT EXPECT_KEY)
    return()
  endif()
  execute_process(
    COMMAND "${BIN}" --headless --data-dir "${WORK}/data" --scene Demo --seconds 0.05 --dump "${WORK}/dump.json"
    RESULT_VARIABLE rc2 OUTPUT_QUIET ERROR_VARIABLE err2 TIMEOUT 120)
  if(NOT rc2 EQUAL 0)
    message(FATAL_ERROR "the run after the refused one failed (${rc2}): ${err2}")
  endif()
endif()
if(NOT EXISTS "${WORK}/dump.json")
  message(FATAL_ERROR "no dump was written")
endif()
file(READ "${WORK}/dump.json" json)
string(JSON scene ERROR_VARIABLE bad GET "${json}" scene)
if(bad)
  message(FATAL_ERROR "the dump is not the expected JSON: ${bad}")
endif()
if(EXPECT_KEY)
  string(JSON value ERROR_VARIABLE missing GET "${json}" prefs "${EXPECT_KEY}" value)
  if(missing)
    set(value absent)
  endif()
  if(NOT value MATCHES "${EXPECT_VALUE}")
    message(FATAL_ERROR "\"${EXPECT_KEY}\" is '${value}' in the dump, expected '${EXPECT_VALUE}'")
  endif()
endif()
if(EXPECT_PNG)
  if(NOT EXISTS "${WORK}/${EXPECT_PNG}")
    message(FATAL_ERROR "the script's screenshot ${EXPECT_PNG} was not written")
  endif()
  file(READ "${WORK}/${EXPECT_PNG}" magic LIMIT 8 HEX)
  if(NOT magic STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${EXPECT_PNG} is not a PNG file")
  endif()
endif()
