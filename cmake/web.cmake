# korido.html: the mender and the ranking compiled to WebAssembly by
# emscripten (emcmake cmake -S . -B build-web), its script and its
# WebAssembly (deflated) embedded in one page that asks no address for
# anything (web/korido.html, web/web.cpp, web/beagyaz.js).
# The browser's inflate and deflate stand for zlib (src/bongeszo.h,
# web/bongeszo.js).
set(korido_web_forras web/web.cpp src/javito.cpp src/rangsor.cpp src/fuggvenyek.cpp)
# Each program's main under a name of its own, for the entry to call.
set_source_files_properties(src/javito.cpp PROPERTIES COMPILE_DEFINITIONS "main=korido_javito_main;KORIDO_ZLIB")
set_source_files_properties(src/rangsor.cpp PROPERTIES COMPILE_DEFINITIONS "main=korido_rangsor_main;KORIDO_ZLIB")
add_executable(korido-web-js ${korido_web_forras})
target_include_directories(korido-web-js PRIVATE src)
target_compile_options(korido-web-js PRIVATE ${KORIDO_WARNINGS} -fexceptions)
set_target_properties(korido-web-js PROPERTIES OUTPUT_NAME korido-web SUFFIX .js)
# A workbook too large for 1 GiB gets the programs' "nem fer a memoriaba",
# as a std::bad_alloc does natively.
target_link_options(korido-web-js PRIVATE
  -fexceptions -sMODULARIZE=1 -sEXPORT_NAME=Korido -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=1GB -sASYNCIFY=1 -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_korido_web -sEXPORTED_RUNTIME_METHODS=ccall,FS
  -sFILESYSTEM=1 -sASYNCIFY_IMPORTS=korido_kibont_olvas,korido_tomorit_ir,korido_tomorit_vege --js-library ${CMAKE_SOURCE_DIR}/web/bongeszo.js)
set_property(TARGET korido-web-js APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/bongeszo.js)
# The node emscripten itself runs on.
find_program(KORIDO_NODE NAMES nodejs node REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/korido.html
  COMMAND ${KORIDO_NODE} ${CMAKE_SOURCE_DIR}/web/beagyaz.js ${CMAKE_SOURCE_DIR}/web/korido.html
          $<TARGET_FILE:korido-web-js> $<TARGET_FILE_DIR:korido-web-js>/korido-web.wasm ${CMAKE_BINARY_DIR}/korido.html
  DEPENDS korido-web-js ${CMAKE_SOURCE_DIR}/web/korido.html ${CMAKE_SOURCE_DIR}/web/beagyaz.js
  COMMENT "korido.html: the page with its script")
add_custom_target(korido-web ALL DEPENDS ${CMAKE_BINARY_DIR}/korido.html)
