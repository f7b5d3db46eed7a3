# Runs the converter program on inputs it must refuse: each ends with exit
# status 1, its own message on standard error and no output file. Under the
# sanitizers a crash exits with status 1 too, so the status alone says
# nothing.   cmake -DMODELCONV=... -DWORK=... -P refusals.cmake
file(MAKE_DIRECTORY ${WORK})
# An object line and a comment: a scene with a material and no mesh.
file(WRITE ${WORK}/empty.obj "o a\n# nothing in here\n")
file(WRITE ${WORK}/short.md2 "IDP2")
set(cases
  "no-such-model.obj|cannot read no-such-model.obj"
  "empty.obj|the model has no triangles"
  "short.md2|cannot read short.md2: it is shorter than an MD2 header")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 input)
  list(GET parts 1 message)
  file(REMOVE ${WORK}/out.mdl)
  execute_process(COMMAND ${MODELCONV} ${input} out.mdl WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "${input}: exit status ${status}, not 1\n${err}")
  endif()
  string(FIND "${err}" "modelconv: ${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${input}: no \"${message}\" on standard error:\n${err}")
  endif()
  if(EXISTS ${WORK}/out.mdl OR NOT out STREQUAL "")
    message(FATAL_ERROR "${input}: output written although refused")
  endif()
endforeach()
