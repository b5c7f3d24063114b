# The browser build: build/web/tagalong.html with tagalong.js, tagalong.wasm and tagalong.data (the
# content folder, at /content). scripts/web.sh configures it against the libraries it builds from
# Debian's sources. The same tagalong.js runs under node with the native command line.
set_target_properties(tagalong PROPERTIES SUFFIX ".html")
# CMake merges repeated link flags: options with a value go in whole, as SHELL: items.
target_link_options(tagalong PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=[callMain,FS]
  -lidbfs.js
  -lnodefs.js
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--extern-pre-js ${CMAKE_SOURCE_DIR}/web/extern-pre.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file *.tiled-session")
set_property(TARGET tagalong APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/pre.js
             ${CMAKE_SOURCE_DIR}/web/extern-pre.js)
foreach(t tagalong_engine tagalong_sdk tagalong_game)
  get_target_property(kind ${t} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # Its libc++ has coroutines only as std::experimental, which this clang marks as going away.
    target_compile_options(${t} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
endforeach()
set_source_files_properties(src/engine/platform/WindowDisplayX11.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# pkg-config names only the first library of a static chain: vorbisfile needs vorbis and ogg after it.
target_link_libraries(tagalong PRIVATE ${VORBISFILE_STATIC_LDFLAGS} ${ZSTD_STATIC_LDFLAGS})
