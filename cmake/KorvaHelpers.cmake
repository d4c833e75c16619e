# Sources are collected by folder so that adding a file never means editing a list.
function(korva_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# A shared library's references to its own functions and data are bound when it is linked,
# so a host's dlopen looks up only what the library takes from others. What must stay one
# object in the process (the dynamic list made from the objects just before the link) stays
# preemptible; vtables and typeinfo may be duplicated in a program, as the C++ runtime
# compares types by name.
function(korva_bind_locally target)
  set(list ${CMAKE_CURRENT_BINARY_DIR}/${target}.dynamic-list)
  add_custom_command(TARGET ${target} PRE_LINK
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/process_wide_data.sh ${CMAKE_NM} ${list} $<TARGET_OBJECTS:${target}>
    COMMAND_EXPAND_LISTS VERBATIM)
  target_link_options(${target} PRIVATE LINKER:--dynamic-list=${list})
endfunction()
