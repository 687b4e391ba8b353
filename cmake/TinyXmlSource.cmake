# TinyXML 2.6 compiled from Debian's source package, Debian's patches applied
# (scripts/tinyxml-source.sh fetches it), the way Debian builds its library:
# the STL interface, without tinystr. The Windows build links it into
# Ostrel.dll; the fuzzing build compiles it with the fuzzer's instrumentation.
set(TINYXML_SOURCE_DIR "" CACHE PATH "TinyXML 2.6 sources, Debian's patches applied")
if(NOT EXISTS "${TINYXML_SOURCE_DIR}/tinyxml.h")
  message(FATAL_ERROR "TINYXML_SOURCE_DIR must name TinyXML's sources (scripts/tinyxml-source.sh fetches them)")
endif()

add_library(tinyxml STATIC
  ${TINYXML_SOURCE_DIR}/tinyxml.cpp ${TINYXML_SOURCE_DIR}/tinyxmlparser.cpp ${TINYXML_SOURCE_DIR}/tinyxmlerror.cpp)
target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)
target_include_directories(tinyxml SYSTEM PUBLIC ${TINYXML_SOURCE_DIR})
target_compile_options(tinyxml PRIVATE -w)
