# Copies one build of the page into a site folder and writes its service worker, whose cache
# name is a digest of every file it caches: any change to the build is a new offline copy.
set(files index.html index.js index.wasm DejaVuSans.woff2 manifest.webmanifest icon-192.png
          icon-512.png icon-maskable-512.png favicon.png)

# The page from SOURCE, its code from CODE, the font from BUILT.
foreach(f index.js index.wasm)
  file(COPY_FILE ${CODE}/${f} ${SITE}/${f} ONLY_IF_DIFFERENT)
endforeach()
# The main buttons' icons (SITE.buttons.png, beside the site, from ninefold-icons) go into
# the page itself, as a data URL.
execute_process(
  COMMAND ${NODE} -e "process.stdout.write(require('fs').readFileSync(process.argv[1]).toString('base64'))"
          ${SITE}.buttons.png
  OUTPUT_VARIABLE icons RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR icons STREQUAL "")
  message(FATAL_ERROR "cannot read ${SITE}.buttons.png")
endif()
file(READ ${SOURCE}/shell.html page)
string(REPLACE "@BUTTON_ICONS@" "${icons}" page "${page}")
file(WRITE ${SITE}/index.html.new "${page}")
file(COPY_FILE ${SITE}/index.html.new ${SITE}/index.html ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/index.html.new)
file(COPY_FILE ${BUILT}/DejaVuSans.woff2 ${SITE}/DejaVuSans.woff2 ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest ONLY_IF_DIFFERENT)
# The install dialog's pictures of the game, the desktop program's own screenshots, upright
# and wide; the browser shows them before installing, so the offline copy leaves them out.
file(COPY_FILE ${SCREENSHOT} ${SITE}/screenshot-play.png ONLY_IF_DIFFERENT)
file(COPY_FILE ${SCREENSHOT_WIDE} ${SITE}/screenshot-play-wide.png ONLY_IF_DIFFERENT)

set(digests "")
set(list "'./'")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} d)
  string(APPEND digests "${d}")
  string(APPEND list ", '${f}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)

file(READ ${SOURCE}/sw.js sw)
string(REPLACE "@VERSION@" "${version}" sw "${sw}")
string(REPLACE "@FILES@" "${list}" sw "${sw}")
file(WRITE ${SITE}/sw.js "${sw}")
message(STATUS "site ${SITE}: cache ninefold-${version}")
