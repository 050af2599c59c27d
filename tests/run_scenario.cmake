# Runs one scenario script on a fresh profile folder. A script may name its options on its first
# line as "#! --lang en --seed 3"; a script whose name ends in "_relaunch" keeps its profile
# between its two parts, separated by a line "#--- relaunch".
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} lines)
set(options "")
list(GET lines 0 first)
if(first MATCHES "^#!(.*)$")
  separate_arguments(options UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()

# Split at relaunch markers into several runs on the same profile.
set(part 0)
set(current "")
foreach(line IN LISTS lines)
  if(line STREQUAL "#--- relaunch")
    file(WRITE ${WORKDIR}/part${part}.txt "${current}")
    math(EXPR part "${part} + 1")
    set(current "")
  else()
    string(APPEND current "${line}\n")
  endif()
endforeach()
file(WRITE ${WORKDIR}/part${part}.txt "${current}")

foreach(i RANGE ${part})
  execute_process(COMMAND ${DECKHAND} --headless --script ${WORKDIR}/part${i}.txt
                          --profile-dir ${WORKDIR}/profile ${options}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} (part ${i}) failed with exit code ${rc}")
  endif()
endforeach()
