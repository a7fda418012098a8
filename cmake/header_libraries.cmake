# A library of headers only: its CMake package, or in a cross build, whose
# sysroot lacks it, the build machine's copy of its headers alone (not the
# folder they sit in, which holds the build machine's C library too).
function(schiffli_header_library package target header)
    find_package(${package} CONFIG QUIET)
    if(${package}_FOUND)
        return()
    endif()
    get_filename_component(folder ${header} DIRECTORY)
    find_path(SCHIFFLI_${package}_ROOT ${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
        REQUIRED)
    set(headers ${PROJECT_BINARY_DIR}/host-include)
    file(MAKE_DIRECTORY ${headers})
    if(NOT EXISTS ${headers}/${folder})
        file(CREATE_LINK ${SCHIFFLI_${package}_ROOT}/${folder} ${headers}/${folder} SYMBOLIC)
    endif()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${headers})
endfunction()
