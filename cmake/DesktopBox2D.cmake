# The desktop build links the Box2D that scripts/box2d-prefix compiles from Debian's source package (as
# the browser build does, see scripts/web-libs.sh): the same code and rounding in both builds, and no
# profiling clock read a hundred times a physics step. The script builds it once into a cache outside
# the clone and prints its prefix; FLOORSHOT_BOX2D_PREFIX names another prefix instead.
set(FLOORSHOT_BOX2D_PREFIX "" CACHE PATH "Prefix of a Box2D built by scripts/box2d-prefix (empty: run it)")
set(box2d_prefix "${FLOORSHOT_BOX2D_PREFIX}")
if(NOT box2d_prefix)
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/box2d-prefix
    OUTPUT_VARIABLE box2d_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE box2d_result)
  if(NOT box2d_result EQUAL 0 OR NOT EXISTS "${box2d_prefix}/lib/cmake/box2d")
    message(FATAL_ERROR "scripts/box2d-prefix could not build Box2D from Debian's source package "
      "(its messages are above); run it by hand to see why, or set FLOORSHOT_BOX2D_PREFIX")
  endif()
endif()
# Forced: a build directory configured before may still name the system's Box2D.
set(box2d_DIR "${box2d_prefix}/lib/cmake/box2d" CACHE PATH "Box2D's package directory" FORCE)
find_package(box2d REQUIRED CONFIG PATHS "${box2d_prefix}" NO_DEFAULT_PATH)
message(STATUS "Box2D from ${box2d_prefix}")
