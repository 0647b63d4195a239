# Regenerates the title picture and the icons and compares them with the committed files.
set(outputs
  "title" tibrox.qz
  "icon" icons/64x64/vorlandimestrak.png
  "icon:48" icons/48x48/vorlandimestrak.png
  "icon:128" icons/128x128/vorlandimestrak.png
  "icon:256" icons/256x256/vorlandimestrak.png
  "icon-svg" icons/scalable/vorlandimestrak.svg)
list(LENGTH outputs count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  list(GET outputs ${i} what)
  math(EXPR j "${i} + 1")
  list(GET outputs ${j} file)
  string(REPLACE ":" ";" what "${what}")
  list(POP_FRONT what kind)
  set(size ${what})
  set(out ${WORK_DIR}/check_assets/${file})
  get_filename_component(out_dir ${out} DIRECTORY)
  file(MAKE_DIRECTORY ${out_dir})
  execute_process(COMMAND ${GENERATOR} ${kind} ${out} ${size} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the generator failed to draw ${file}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out} ${SOURCE_DIR}/assets/${file}
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "assets/${file} is not what tools/make_title.cpp draws: run "
                        "vorlandimestrak-make-title ${kind} assets/${file} ${size}")
  endif()
endforeach()
