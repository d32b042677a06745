# The desktop build computes sin, cos, tan, atan, atan2, asin, acos, exp, pow, log and hypot (double and
# float) with the very sources the browser build's C library compiles them from: musl's, as Debian's
# emscripten ships them. glibc's versions round some arguments otherwise in the last bit, and one bit in
# a bullet's angle is enough for a record made in a browser to replay differently on the desktop
# (docs/records.md). The objects go straight into every program that links the engine (Box2D's calls
# included), ahead of the system's libm.
set(FLOORSHOT_MUSL_DIR "/usr/share/emscripten/system/lib/libc/musl" CACHE PATH
  "musl's source tree whose math functions the desktop build uses (emscripten's copy)")
if(EXISTS "${FLOORSHOT_MUSL_DIR}/src/math/sinf.c")
  set(sim_math_files
    sin cos tan sincos __sin __cos __tan __rem_pio2 __rem_pio2_large
    sinf cosf tanf sincosf __sindf __cosdf __tandf __rem_pio2f
    atan atan2 atanf atan2f asin acos asinf acosf
    exp exp_data expf exp2f_data pow pow_data powf powf_data log log_data logf logf_data hypot hypotf
    __math_oflow __math_uflow __math_xflow __math_invalid __math_divzero
    __math_oflowf __math_uflowf __math_xflowf __math_invalidf __math_divzerof)
  set(sim_math_sources "")
  foreach(f ${sim_math_files})
    list(APPEND sim_math_sources "${FLOORSHOT_MUSL_DIR}/src/math/${f}.c")
  endforeach()
  enable_language(C)
  add_library(floorshot_sim_math OBJECT ${sim_math_sources})
  # musl's own headers, not the system's: its internal libm.h declares what glibc's math.h declares
  # otherwise.
  target_compile_options(floorshot_sim_math PRIVATE -std=c99 -O2 -ffp-contract=off -fno-builtin -nostdinc
    -w)
  execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=include OUTPUT_VARIABLE gcc_include
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  target_compile_options(floorshot_sim_math PRIVATE -isystem ${gcc_include})
  target_compile_definitions(floorshot_sim_math PRIVATE _GNU_SOURCE "hidden=__attribute__((__visibility__(\"hidden\")))")
  target_include_directories(floorshot_sim_math PRIVATE ${FLOORSHOT_MUSL_DIR}/src/internal
    ${FLOORSHOT_MUSL_DIR}/arch/emscripten ${FLOORSHOT_MUSL_DIR}/arch/generic ${FLOORSHOT_MUSL_DIR}/include)
  set_target_properties(floorshot_sim_math PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_sources(floorshot_platform INTERFACE $<TARGET_OBJECTS:floorshot_sim_math>)
  message(STATUS "Simulation math from ${FLOORSHOT_MUSL_DIR}")
else()
  message(WARNING "No musl sources at ${FLOORSHOT_MUSL_DIR} (Debian's emscripten package has them): the "
    "desktop build uses the system's libm, and records of the browser build may not replay on it")
endif()
