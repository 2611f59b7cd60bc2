if(VT_SANITIZE)
  set(VT_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${VT_SANITIZER_FLAGS})
  add_link_options(${VT_SANITIZER_FLAGS})
endif()
if(VT_FUZZ)
  # Every file is instrumented for libFuzzer's coverage; only the fuzz targets link its driver.
  # clang 14's function-type check breaks on the coroutine (QCoro) files, so it stays off.
  set(VT_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_compile_options(${VT_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
