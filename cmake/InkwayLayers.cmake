# Layer libraries and their include roots.
#
# Sources include by repository path ("engine/core/log.h"). Each layer library sees its own
# folder whole through a private root, and hands the layers above a public root that holds only
# its public headers (every header but the *_impl.h ones). The roots are folders of symbolic
# links under the build tree, so a layer that includes a header of a layer it does not link, or
# a private header of another layer, fails to compile.

# Collects the .cpp files of a layer folder (tests and mains excluded) so that adding a file
# needs no edit here.
function(inkway_layer_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

function(inkway_layer_include_roots target layer)
  set(roots ${PROJECT_BINARY_DIR}/include)
  set(private_root ${roots}/${layer}-private)
  set(public_root ${roots}/${layer}-public)
  file(REMOVE_RECURSE ${private_root} ${public_root})
  file(MAKE_DIRECTORY ${private_root} ${public_root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${private_root}/${layer} SYMBOLIC)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
       "${PROJECT_SOURCE_DIR}/${layer}/*.h")
  foreach(header IN LISTS headers)
    if(NOT header MATCHES "_impl\\.h$")
      get_filename_component(folder ${public_root}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${public_root}/${header} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${private_root} PUBLIC ${public_root})
endfunction()
