# Runs one runner case and compares its exit status and its whole output with the case's
# .rc and .out files.
execute_process(COMMAND ${RUNNER} ${CASE}.scn WORKING_DIRECTORY ${DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${DIR}/${CASE}.out want)
file(STRINGS ${DIR}/${CASE}.rc want_rc)
if(NOT rc STREQUAL want_rc)
  message(FATAL_ERROR "exit status ${rc}, expected ${want_rc}\n${out}${err}")
endif()
if(NOT out STREQUAL want)
  message(FATAL_ERROR "output differs.\n--- got:\n${out}--- expected:\n${want}")
endif()
