# Starts ravelstone under xvfb-run with a fresh data folder and checks that it saved a picture of
# its main window and ended cleanly.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(SHOT ${DIR}/table.png)
execute_process(COMMAND ${XVFB_RUN} -a ${PROGRAM} --data-dir ${DIR}/data --screenshot ${SHOT}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ravelstone ended with ${result}\n${out}\n${err}")
endif()
if(NOT EXISTS ${SHOT})
  message(FATAL_ERROR "no screenshot was saved\n${out}\n${err}")
endif()
file(SIZE ${SHOT} size)
if(size LESS 2000)
  message(FATAL_ERROR "the screenshot is nearly empty (${size} bytes)")
endif()

# Each window of the file, bankroll and flags commands opens once over the table and is pictured.
foreach(command mnuOpen mnuDelete mnuBankroll mnuFlags)
  set(SHOT ${DIR}/${command}.png)
  execute_process(COMMAND ${XVFB_RUN} -a ${PROGRAM} --data-dir ${DIR}/data --screenshot ${SHOT}
                          --screenshot-command ${command}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0 OR NOT EXISTS ${SHOT})
    message(FATAL_ERROR "the window of ${command} was not pictured (${result})\n${out}\n${err}")
  endif()
  file(SIZE ${SHOT} size)
  if(size LESS 2000)
    message(FATAL_ERROR "the picture of ${command} is nearly empty (${size} bytes)")
  endif()
endforeach()
