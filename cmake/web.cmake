# The browser build (Emscripten). Its sysroot must stay the only system include folder, so the
# header-only libraries the game uses come from a private folder that links only their own
# folders; adding /usr/include itself would shadow Emscripten's C and C++ headers.
set(DRAVIK_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${DRAVIK_WEB_INCLUDE})
foreach(library nlohmann stb)
    if(NOT EXISTS /usr/include/${library})
        message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/setup.sh")
    endif()
    file(CREATE_LINK /usr/include/${library} ${DRAVIK_WEB_INCLUDE}/${library} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${DRAVIK_WEB_INCLUDE})

add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# Neither the tests, the benchmarks nor the server run in a browser.
set(DRAVIK_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(DRAVIK_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# The program is built for size (-Os: a third smaller on the wire than -O3); the code whose speed
# players feel, painting the pictures, making the sounds and the perfect-play search, is built for
# speed all the same (dravik_speed_matters).
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
string(REPLACE "-O3" "-Os" CMAKE_C_FLAGS_RELEASE "${CMAKE_C_FLAGS_RELEASE}")

# Failed routines and tasks carry their exceptions as on the desktop, with WebAssembly's own
# exception handling: smaller and faster code than exceptions emulated through JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The page's files are staged under their plain names, then go together, content-hashed and
# precompressed, into one folder that a web server serves as it is (web/CMakeLists.txt); the test
# build's (the same game with the probe the browser tests read it through) into another.
set(DRAVIK_WEB_STAGE ${CMAKE_BINARY_DIR}/stage)
set(DRAVIK_WEB_TEST_STAGE ${CMAKE_BINARY_DIR}/test-stage)
set(DRAVIK_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(DRAVIK_WEB_TEST_SITE ${CMAKE_BINARY_DIR}/test-site)

# Emscripten 3.1.6 ships only the experimental coroutine header (see engine/object/coroutine.h), which
# clang 14 warns about on every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
