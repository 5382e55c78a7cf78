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
# -O3 and the layers above it at -O2: -O3's inlining and unrolling makes them about an eighth
# bigger, and with everything at -O2 only engine figures slowed (the windowed frame and a long
# line's release, by about a tenth), not the headless frame or the reference run.
function(inkway_optimize_for_size)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O2>)
  endforeach()
endfunction()
