# Warnings on for every target of ours; the ci preset turns them into errors
# (CMAKE_COMPILE_WARNING_AS_ERROR), so a warning never lands.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)
