# Settings shared by every target of the project.
add_library(zephalin_common INTERFACE)
target_compile_features(zephalin_common INTERFACE cxx_std_20)
# Aggregates are filled partly on purpose (settings structs with defaults).
target_compile_options(zephalin_common INTERFACE -Wall -Wextra -Wno-missing-field-initializers)
if(ZEPHALIN_WERROR)
  target_compile_options(zephalin_common INTERFACE -Werror)
  # GCC 12's flow-based buffer checks report loops bounded by invariants they
  # cannot see (K <= 12 and the like); they stay visible as warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(zephalin_common INTERFACE
      -Wno-error=stringop-overflow -Wno-error=array-bounds -Wno-error=maybe-uninitialized
      -Wno-error=restrict -Wno-error=stringop-overread)
  endif()
endif()
if(ZEPHALIN_ASSERTIONS)
  target_compile_definitions(zephalin_common INTERFACE _GLIBCXX_ASSERTIONS)
endif()
if(ZEPHALIN_SANITIZE)
  target_compile_options(zephalin_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zephalin_common INTERFACE -fsanitize=address,undefined)
endif()
# Strict string handling wherever Qt is used: no silent conversions from char*.
target_compile_definitions(zephalin_common INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
