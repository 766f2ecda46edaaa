# Runs one runner case: the runner on FILES (comma-separated; CASE.scn when empty) with INPUT
# as its standard input when given, then compares its exit status with STATUS and its whole
# output with CASE.out.
if(FILES)
  string(REPLACE "," ";" files "${FILES}")
else()
  set(files ${CASE}.scn)
endif()
set(input)
if(INPUT)
  set(input INPUT_FILE ${DIR}/${INPUT})
endif()
execute_process(COMMAND ${RUNNER} ${files} WORKING_DIRECTORY ${DIR} ${input}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${DIR}/${CASE}.out want)
if(NOT rc STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${rc}, expected ${STATUS}\n${out}${err}")
endif()
if(NOT out STREQUAL want)
  message(FATAL_ERROR "output differs.\n--- got:\n${out}--- expected:\n${want}")
endif()
