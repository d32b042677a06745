# The browser build (scripts/web): the same sources, built by Debian's emscripten 3.1.6 against the
# libraries of scripts/web's prefix. Output: floorshot.js, floorshot.wasm, floorshot.data (the fonts)
# and the page, index.html, beside them.

# The prefix's SDL libraries are static and export only their "-static" targets.
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# clang 14's libc++ has <coroutine> only as <experimental/coroutine> (src/platform/web/include shims it);
# coroutines need WebAssembly tail calls; the content loader and the store catch exceptions.
# Only the coroutines' own (mandatory) tail calls are made: clang 14 turns an ordinary call in tail
# position that passes a struct by value into a tail call whose argument copy lies in the frame it has
# just released, so the callee's own frame overwrites it (the camera rig's Vector3 handed to
# Transform::SetPosition arrived as whatever that frame held, and records of the two builds differed).
target_include_directories(floorshot_platform SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/src/platform/web/include)
target_compile_options(floorshot_platform PUBLIC -mtail-call -fno-optimize-sibling-calls -fexceptions
  -Wno-deprecated-experimental-coroutine)

set(WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
# Debian's emscripten runs its JavaScript optimiser with the first node on PATH, which need not look
# where Debian keeps its node modules (acorn).
set_target_properties(floorshot PROPERTIES SUFFIX ".js"
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
target_link_options(floorshot PRIVATE
  -mtail-call -fexceptions
  -sENVIRONMENT=web,node
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # main's exit code ends a node run; a page's run is held by the browser's frames until it ends.
  -sEXIT_RUNTIME=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js
  # SDL 2.26's audio resumes the page's AudioContext on the first gesture and calls back through dynCall
  # (the names start with '$', hence a file rather than the command line).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  "SHELL:--preload-file ${WEB_FONT_DIR}/DejaVuSans.ttf@${WEB_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${WEB_FONT_DIR}/DejaVuSans-Bold.ttf"
  "SHELL:--extern-pre-js ${CMAKE_SOURCE_DIR}/web/node.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/page.js")
set_property(TARGET floorshot APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/page.js
  ${CMAKE_SOURCE_DIR}/web/node.js ${CMAKE_SOURCE_DIR}/web/library-funcs.json)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
add_custom_target(floorshot_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
