# Code size. Once the game has run, nearly its whole text is resident: the kernel maps the
# cached pages around each page a process touches, so every function linked in, called or not,
# and every function compiled bigger than it needs to be, is memory the player pays for.

# Each function and object in its own section, so the linker drops what nothing refers to.
# Release only: clang 14's UBSan function check cannot point across sections ("Cannot represent
# a difference across sections"), and the sanitizer builds are not what players run.
if(NOT INKWAY_SANITIZE AND NOT INKWAY_FUZZ AND NOT INKWAY_TSAN)
  target_compile_options(inkway_options INTERFACE $<$<CONFIG:Release>:-ffunction-sections>
                                                  $<$<CONFIG:Release>:-fdata-sections>)
  target_link_options(inkway_options INTERFACE $<$<CONFIG:Release>:-Wl,--gc-sections>)
endif()

# Release builds the engine (the physics step, the software rasteriser, the frame) at CMake's
# -O3, the game's components (run every frame) and the SDK at -O2, and the platform's stand-ins
# and the app, which run at start-up and on events, for size. -O3's inlining and unrolling makes
# the upper layers about an eighth bigger, and with everything at -O2 only engine figures slowed
# (the windowed frame and a long line's release, by about a tenth), not the headless frame or
# the reference run. -Os takes about two fifths off the platform's and the app's code (1.12 MB
# of object text to 0.65 MB) with no benchmark row moving; the SDK stays at -O2 because its
# main-thread dispatcher ran about twice as slow per item at -Os.
function(inkway_optimize level)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:${level}>)
  endforeach()
endfunction()
