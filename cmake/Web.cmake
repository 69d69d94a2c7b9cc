# The browser build: what emscripten needs besides the ordinary build (scripts/web drives it).
#   PRISMORY_WEB_ASSETS  the resource tree a native build generated (build/assets), packed
#   PRISMORY_WEB_OUTPUT  where prismory.{js,wasm,data} and index.html go (build-web/)

set(PRISMORY_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "Resource tree packed into the web build")
set(PRISMORY_WEB_OUTPUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and the game go")
set(PRISMORY_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
get_filename_component(PRISMORY_TEST_BINARY_DIR ${PRISMORY_WEB_ASSETS} DIRECTORY)

# This libc++ has no <coroutine>; ours stands in, for this build only.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/backends/web/include)
# Damaged saves and assets are caught as exceptions; a throw must not abort the page.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

function(prismory_web_game target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${PRISMORY_WEB_OUTPUT})
  # SDL's audio needs these two library functions; listed in a file, since CMake and the shell
  # mangle their "$" names inline.
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${PRISMORY_WEB_ASSETS}@/assets"
    "SHELL:--pre-js ${PRISMORY_WEB_DIR}/page.js"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PRISMORY_WEB_DIR}/library-functions.json"
    "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]"
    -lidbfs.js -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=1)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PRISMORY_WEB_DIR}/page.js
               ${PRISMORY_WEB_DIR}/library-functions.json)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PRISMORY_WEB_DIR}/index.html ${PRISMORY_WEB_OUTPUT}/index.html
    VERBATIM)
endfunction()

# The unit tests run under node, on the real file system; the native build's asset tree stands
# in for the one beside the binary. Tests that start the game binary cannot run there (no
# processes in node's wasm): they are left out by name, with the reason printed.
function(prismory_web_tests target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)
  find_program(PRISMORY_NODE node REQUIRED)
  # Those that start the game binary: node's wasm has no processes.
  set(starts_binary "AutoplayRun*:HeadlessBinary*:InputModeRun*:IntegrationHeadlessRun*:MissingAssetsRun*")
  string(APPEND starts_binary ":SaveProblemRun*:ShowcaseDemo*")
  # The showcase's reference picture has the native text shaping (harfbuzz); the web build's
  # SDL_ttf has none, so some glyphs sit a pixel apart.
  set(shaped_text "ShowcaseScreenshot.*")
  string(APPEND starts_binary ":AdsRun*:ColourVisionRun*:QaEntryRun*:RemoteConfigRun*:ServicesRun*")
  # Those that talk to a web server of their own on 127.0.0.1: the browser build has no libcurl.
  string(APPEND starts_binary ":HttpClientTest.*:*HttpOutcomeTest.*:AnalyticsUploaderTest.*:DownloaderTest.*")
  string(APPEND starts_binary ":RemoteConfigControllerTest.*:HttpUrlPolicyTest.*:CommandLineServicesTest.RemoteConfig*")
  set(reason "Skipped under node: ${starts_binary} (they start the game binary or a web server of their own), ${shaped_text} (its reference picture has harfbuzz's text shaping)")
  add_test(NAME UnitTestsUnderNode
           COMMAND sh -c "echo \"$1\"; exec env NODE_PATH= \"$2\" --no-experimental-fetch \"$3\" --gtest_filter=-$4 --gtest_brief=1"
                   unit-tests "${reason}" ${PRISMORY_NODE} $<TARGET_FILE:${target}> "${starts_binary}:${shaped_text}")
  set_tests_properties(UnitTestsUnderNode PROPERTIES LABELS unit TIMEOUT 900)

  # The page in headless Chromium, played by touch (tests/web).
  add_test(NAME BrowserPlaysByTouch
           COMMAND ${PRISMORY_NODE} ${CMAKE_SOURCE_DIR}/tests/web/browser_test.cjs ${PRISMORY_WEB_OUTPUT})
  set_tests_properties(BrowserPlaysByTouch PROPERTIES LABELS browser TIMEOUT 600
                       ENVIRONMENT "NODE_PATH=${CMAKE_SOURCE_DIR}/build-web/node_modules")
endfunction()
