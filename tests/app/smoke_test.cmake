# Starts ravelstone under xvfb-run with a fresh data folder and checks that it saved a picture of
# its main window and ended cleanly; then once more for each window opened from the menus, which
# must come up and be drawn.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

# One run of the program saving `shot`; extra arguments go to the program.
function(smoke_run shot)
  execute_process(COMMAND ${XVFB_RUN} -a ${PROGRAM} --data-dir ${DIR}/data --screenshot ${shot} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ravelstone ${ARGN} ended with ${result}\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "no screenshot was saved for ${ARGN}\n${out}\n${err}")
  endif()
  file(SIZE ${shot} size)
  if(size LESS 2000)
    message(FATAL_ERROR "the screenshot ${shot} is nearly empty (${size} bytes)")
  endif()
endfunction()

smoke_run(${DIR}/table.png)
foreach(command mnuAutoBet mnuAutoPlay mnuHotKeys mnuOpen mnuDelete mnuBankroll mnuFlags)
  smoke_run(${DIR}/${command}.png --open ${command})
endforeach()

# Under a window manager the table is placed only once it is mapped; the about window of start-up
# must still stand centred over it.
find_program(OPENBOX openbox)
find_program(XDOTOOL xdotool)
if(OPENBOX AND XDOTOOL)
  execute_process(COMMAND ${XVFB_RUN} -a sh ${CMAKE_CURRENT_LIST_DIR}/about_placement.sh ${PROGRAM} ${DIR}/wm-data
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the about window is not centred over the table\n${out}\n${err}")
  endif()
endif()
