# The command's parser and JSON libraries are headers only. A cross build
# takes the build machine's copies of them, but not the folder they sit in,
# which holds the build machine's C library too.
if(CMAKE_CROSSCOMPILING)
    set(SCHIFFLI_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
    foreach(header CLI/CLI.hpp nlohmann/json.hpp)
        get_filename_component(folder ${header} DIRECTORY)
        find_path(SCHIFFLI_${folder}_ROOT ${header} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        file(COPY ${SCHIFFLI_${folder}_ROOT}/${folder} DESTINATION ${SCHIFFLI_HOST_HEADERS})
    endforeach()
    foreach(target CLI11::CLI11 nlohmann_json::nlohmann_json)
        add_library(${target} INTERFACE IMPORTED)
        target_include_directories(${target} SYSTEM INTERFACE ${SCHIFFLI_HOST_HEADERS})
    endforeach()
else()
    find_package(CLI11 CONFIG REQUIRED)
    find_package(nlohmann_json CONFIG REQUIRED)
endif()
