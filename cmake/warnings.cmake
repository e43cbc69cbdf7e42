# Every target of the project calls dravik_target_defaults() so that warnings and sanitizers are
# applied the same way everywhere.
function(dravik_target_defaults target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
    if(DRAVIK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# The browser build is built for size (cmake/web.cmake); a target whose speed players feel is built
# for speed there all the same. Emscripten's -Os also turns off the inlining of functions, whatever
# level comes after it: that is turned on again, or the code runs at half its speed.
function(dravik_speed_matters target)
    if(EMSCRIPTEN)
        target_compile_options(${target} PRIVATE -O3 -finline-functions)
    endif()
endfunction()

if(DRAVIK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Coverage for the fuzzer in every target; the fuzz targets link the fuzzer's own main.
if(DRAVIK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
