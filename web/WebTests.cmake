# The unit tests under node. GoogleTest is built from Debian's copy of its source; node reaches the
# real file system (content, temp folders).
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(LF_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source (Debian's googletest package)")
add_subdirectory(${LF_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()

# Test files that start processes (they include one of these helpers) stay out: the web has none.
function(lf_drop_process_tests sources_var)
  set(kept "")
  foreach(src ${${sources_var}})
    file(STRINGS ${src} starts REGEX "#include \"support/(RunGame|ChildProcess)\\.h\"")
    if(NOT starts)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${sources_var} ${kept} PARENT_SCOPE)
endfunction()

function(lf_web_test_options target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node
                      "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node-pre.js)
endfunction()
