# Regenerates the title picture and the icon and compares them with the committed files.
foreach(pair "title;tibrox.qz" "icon;vorlandimestrak.png")
  list(GET pair 0 what)
  list(GET pair 1 file)
  execute_process(COMMAND ${GENERATOR} ${what} ${WORK_DIR}/${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator failed to draw ${file}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${file} ${SOURCE_DIR}/assets/${file}
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "assets/${file} is not what tools/make_title.cpp draws: run "
                        "vorlandimestrak-make-title ${what} assets/${file}")
  endif()
endforeach()
