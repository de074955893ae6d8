# Applies VEXLOUTILS_SANITIZERS (e.g. "address,undefined") to every target of the build,
# so the libraries and the tests that call them are instrumented alike.
if(VEXLOUTILS_SANITIZERS)
  set(_vexlo_sanitize_flags -fsanitize=${VEXLOUTILS_SANITIZERS} -fno-omit-frame-pointer -g)
  if(VEXLOUTILS_SANITIZERS MATCHES "undefined")
    list(APPEND _vexlo_sanitize_flags -fno-sanitize-recover=all)
  endif()
  add_compile_options(${_vexlo_sanitize_flags})
  add_link_options(-fsanitize=${VEXLOUTILS_SANITIZERS})
endif()
