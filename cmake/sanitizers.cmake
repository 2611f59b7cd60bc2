if(VT_SANITIZE)
  # GCC leaves the float checks out of "undefined": a double from the server cast to an integer
  # out of its range, or divided by zero, is caught only when asked for by name.
  set(VT_SANITIZER_FLAGS -fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero -fno-omit-frame-pointer
    -fno-sanitize-recover=all)
  add_compile_options(${VT_SANITIZER_FLAGS})
  add_link_options(${VT_SANITIZER_FLAGS})
endif()
if(VT_FUZZ)
  # Every file is instrumented for libFuzzer's coverage; only the fuzz targets link its driver.
  # clang 14's function-type check breaks on the coroutine (QCoro) files, so it stays off.
  # clang's "undefined" holds the float-to-integer check but not the float division one.
  set(VT_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined,float-divide-by-zero -fno-sanitize=function
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-divide-by-zero)
  add_compile_options(${VT_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined,float-divide-by-zero)
endif()

# How every sanitized test program runs: a report stops the program with its stack, so the test
# that caused it fails. LeakSanitizer's interceptor of __tls_get_addr (GCC up to 13, LLVM up to
# 16) can take a thread's dynamic TLS block for a stale one and crash the leak check's tracer at
# exit; the leak check does not need it.
set(VT_SANITIZER_TEST_ENVIRONMENT
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1:intercept_tls_get_addr=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
