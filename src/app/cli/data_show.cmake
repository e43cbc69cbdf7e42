# The `data show` command of dravik-cli, as a library for the command table and the tests. Kept in its
# own file so that the command-line tool's CMakeLists can simply include it.
add_library(dravik_cli_data ${CMAKE_CURRENT_LIST_DIR}/data_show.cpp)
target_link_libraries(dravik_cli_data PUBLIC dravik_model PRIVATE dravik_engine_settings)
dravik_target_defaults(dravik_cli_data)
