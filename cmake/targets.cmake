set(ZENTROVA_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 sees these in sound uses of std::string and std::optional. The sanitizers catch the real ones.
    list(APPEND ZENTROVA_WARNINGS -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
        -Wno-maybe-uninitialized)
endif()

# Gives a target the project's warnings and precompiled headers.
function(zentrova_configure target)
    target_compile_options(${target} PRIVATE ${ZENTROVA_WARNINGS})
    target_precompile_headers(${target} PRIVATE
        <algorithm> <chrono> <filesystem> <functional> <future> <map> <memory> <optional> <random> <span>
        <string> <unordered_map> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
endfunction()

# Makes a static library of every source in a folder, except a main.cpp.
function(zentrova_library target folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    zentrova_configure(${target})
endfunction()

# Makes a program's leak reports usable when it is built with AddressSanitizer.
function(zentrova_support_sanitizers target)
    if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=address")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/leak_sanitizer.cpp)
    endif()
endfunction()

# Makes a program of a folder's main.cpp and the library built from the rest of that folder.
function(zentrova_program target folder library)
    add_executable(${target} ${folder}/main.cpp)
    target_compile_options(${target} PRIVATE ${ZENTROVA_WARNINGS})
    target_link_libraries(${target} PRIVATE ${library} CLI11::CLI11)
    zentrova_support_sanitizers(${target})
endfunction()
