# The web version: the same game compiled by Emscripten into build-web/web/ (index.html,
# deckhand.js, deckhand.wasm, deckhand.data). scripts/build-web.sh configures it with emcmake and
# DECKHAND_WEB_DEPS, the folder of the C libraries it built from Debian's source packages.
#
# One file per platform where the code differs: a file "name_web.cpp" takes the place of
# "name.cpp" here, and the files below that only the desktop has are left out.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "DECKHAND_WEB needs Emscripten's toolchain: run scripts/build-web.sh")
endif()
set(DECKHAND_WEB_DEPS "" CACHE PATH "the web libraries' prefix (include/, lib/), made by scripts/web/deps.sh")
set(DECKHAND_WEB_ASSETS "${CMAKE_BINARY_DIR}/web-assets" CACHE PATH "the assets prepared for the page (scripts/web/prepare_assets.py)")
if(NOT EXISTS "${DECKHAND_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "DECKHAND_WEB_DEPS (${DECKHAND_WEB_DEPS}) holds no web libraries: run scripts/build-web.sh")
endif()

set(desktop_only
  engine/core/shared_library.cpp      # no dlopen on the web: what the desktop opens is linked
  engine/net/curl_library.cpp         # downloads go through the browser's fetch
  app/host_sim/sim_host_link.cpp      # the simulated host is JavaScript on the page
  app/host_sim/sim_host_overlay.cpp
  app/host_sim/sim_host_config.cpp
  app/host_sim/sim_picture_server.cpp)

# Globs the folders, then lets each "_web.cpp" replace its desktop sibling.
function(deckhand_web_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(kept)
  foreach(f IN LISTS found)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${f}")
    string(REGEX REPLACE "\\.cpp$" "_web.cpp" web "${f}")
    if(rel IN_LIST desktop_only OR EXISTS "${web}" OR rel MATCHES "^app/main\\.cpp$")
      continue()
    endif()
    list(APPEND kept "${f}")
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

deckhand_web_sources(ENGINE_SOURCES engine/*.cpp)
deckhand_web_sources(GAME_SOURCES core/*.cpp flow/*.cpp ui/*.cpp hub/*.cpp fishing/*.cpp scaling/*.cpp
                     feeding/*.cpp animation/*.cpp host/*.cpp)
deckhand_web_sources(APP_SOURCES app/*.cpp app/host_sim/*.cpp)

set(D "${DECKHAND_WEB_DEPS}")
set(web_compile_options -fexceptions
  # The toolchain's gaps (libc++ 13), filled for every file without touching it.
  "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/platform/web/toolchain_gaps.h"
  -Wno-deprecated-experimental-coroutine)
add_compile_options(-Wall -Wextra ${web_compile_options})
if(DECKHAND_WERROR)
  add_compile_options(-Werror)
endif()

# Every source once, shared by the page's program and the hub timing (an object library keeps
# the components' self-registration).
add_library(deckhand_web OBJECT ${ENGINE_SOURCES} ${GAME_SOURCES} ${APP_SOURCES})
target_include_directories(deckhand_web PUBLIC
  ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/engine/platform/web/include)  # <coroutine> of this toolchain
target_include_directories(deckhand_web SYSTEM PUBLIC ${D}/include ${D}/include/SDL2 ${D}/include/freetype2)
target_compile_definitions(deckhand_web PUBLIC DECKHAND_ASSETS_DIR="/assets" FMT_HEADER_ONLY SPDLOG_NO_THREAD_ID)
# Full paths: a library named with -l would make emcc fetch its own port of it.
target_link_libraries(deckhand_web PUBLIC
  ${D}/lib/libSDL2_mixer.a ${D}/lib/libSDL2_ttf.a ${D}/lib/libSDL2_image.a ${D}/lib/libSDL2.a
  ${D}/lib/libfreetype.a ${D}/lib/libzip.a ${D}/lib/libz.a ${D}/lib/libbox2d.a ${D}/lib/libsqlite3.a
  ${D}/lib/libcrypto.a)

set(web_dir "${CMAKE_SOURCE_DIR}/engine/platform/web")
set(page_dir "${CMAKE_SOURCE_DIR}/app/web")
target_link_options(deckhand_web INTERFACE -fexceptions -O2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -sFETCH=1 -lidbfs.js
  -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -sENVIRONMENT=web
  "SHELL:--js-library ${web_dir}/sdl_support.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=deckhand_sdl_support
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS,IDBFS,addRunDependency,removeRunDependency"
  "SHELL:--preload-file ${DECKHAND_WEB_ASSETS}/assets@/assets")

# The page's program: build-web/web/deckhand.js, .wasm and .data, beside the page's own files.
add_executable(deckhand app/main.cpp)
target_link_libraries(deckhand PRIVATE deckhand_web)
set_target_properties(deckhand PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/web" SUFFIX ".js")
target_link_options(deckhand PRIVATE
  "SHELL:--pre-js ${web_dir}/profile_storage.js"
  "SHELL:--pre-js ${web_dir}/page_host.js"
  "SHELL:--preload-file ${DECKHAND_WEB_ASSETS}/fonts@/fonts")
set_property(TARGET deckhand APPEND PROPERTY LINK_DEPENDS
  "${web_dir}/profile_storage.js" "${web_dir}/page_host.js" "${web_dir}/sdl_support.js")
add_custom_command(TARGET deckhand POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${page_dir}" "${CMAKE_BINARY_DIR}/web"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${DECKHAND_WEB_ASSETS}/page" "${CMAKE_BINARY_DIR}/web")

# The hub dive's frame time in WebAssembly (bench/hub_dive_timing.cpp, the desktop builds the same
# program): build-web/bench/, run in chromium by tests/web/hub_dive_timing.js.
add_executable(hub_dive_timing bench/hub_dive_timing.cpp)
target_link_libraries(hub_dive_timing PRIVATE deckhand_web)
target_include_directories(hub_dive_timing PRIVATE ${CMAKE_SOURCE_DIR}/bench)
set_target_properties(hub_dive_timing PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench" SUFFIX ".html")
target_link_options(hub_dive_timing PRIVATE -sEXIT_RUNTIME=1)
