# Builds the Debian package of BUILD in WORK, unpacks it there as `dpkg -x` would install it,
# and starts the unpacked program: what a desktop gets from `apt install ./ninefold_*.deb`.
#   cmake -DBUILD=DIR -DWORK=DIR -DVERSION=X.Y.Z -DHOMEPAGE=URL -DMAIN=main.cc -DSCRIPT=FILE.scn
#         -P check_install.cmake
file(REMOVE_RECURSE ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: ${status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_in haystack needle what)
  string(FIND "${haystack}" "${needle}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${what} lacks '${needle}':\n${haystack}")
  endif()
endfunction()

run(${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -G DEB -B ${WORK}/out)
run(dpkg --print-architecture)
string(STRIP "${out}" arch)
set(deb ${WORK}/out/ninefold_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/out/*.deb)
  message(FATAL_ERROR "no ${deb}; made: ${made}")
endif()

# What apt resolves: the linked libraries found by dpkg-shlibdeps, and what the program opens
# at run time.
foreach(field Package Version Depends Recommends)
  run(dpkg-deb --field ${deb} ${field})
  string(STRIP "${out}" ${field})
endforeach()
if(NOT Package STREQUAL "ninefold" OR NOT Version STREQUAL VERSION)
  message(FATAL_ERROR "the package is ${Package} ${Version}, not ninefold ${VERSION}")
endif()
foreach(dependency fonts-dejavu-core libsdl2-2.0-0 libstdc++6)
  expect_in("${Depends}" "${dependency}" "Depends")
endforeach()
# The game mixes its own sound (platform/sdl/audio.h) and draws its own text (canvas.h): no
# SDL_mixer or SDL_ttf, linked or opened.
if("${Depends} ${Recommends}" MATCHES "mixer|ttf")
  message(FATAL_ERROR "the package still asks for SDL_mixer or SDL_ttf: ${Depends}; "
                      "${Recommends}")
endif()

set(root ${WORK}/root)
run(dpkg -x ${deb} ${root})
file(GLOB metainfo ${root}/usr/share/metainfo/*.metainfo.xml)
foreach(f usr/bin/ninefold usr/share/applications/ninefold.desktop
          usr/share/icons/hicolor/48x48/apps/ninefold.png
          usr/share/icons/hicolor/256x256/apps/ninefold.png usr/share/man/man6/ninefold.6.gz)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "not in the package: ${f}")
  endif()
endforeach()

file(READ ${root}/usr/share/applications/ninefold.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=ninefold" "Icon=ninefold")
  expect_in("${entry}" "${line}" "the desktop entry")
endforeach()
# A PNG begins with its signature.
file(READ ${root}/usr/share/icons/hicolor/256x256/apps/ninefold.png head LIMIT 8 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the icon is not a PNG: ${head}")
endif()

# The metainfo: this version's release notes, its launcher, screenshots under the home page.
list(LENGTH metainfo count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "not one metainfo file: ${metainfo}")
endif()
file(READ ${metainfo} component)
foreach(part "<release version=\"${VERSION}\"" "<launchable type=\"desktop-id\">ninefold.desktop<"
             "<url type=\"homepage\">${HOMEPAGE}<" ">${HOMEPAGE}screenshots/play-en.png<")
  expect_in("${component}" "${part}" "the metainfo")
endforeach()

set(program ${root}/usr/bin/ninefold)
run(${program} --version)
if(NOT out STREQUAL "ninefold ${VERSION}\n")
  message(FATAL_ERROR "--version printed '${out}'")
endif()

# --help names every option that main.cc compares an argument with, and so does the man page
# of this version.
run(gzip -dc ${root}/usr/share/man/man6/ninefold.6.gz)
set(man "${out}")
expect_in("${man}" "\"Ninefold ${VERSION}\"" "the man page")
run(${program} --help)
set(help "${out}")
file(READ ${MAIN} main)
string(REGEX MATCHALL "a == \"-[-a-z]+\"" compared "${main}")
if(NOT compared)
  message(FATAL_ERROR "no option found in ${MAIN}")
endif()
foreach(comparison ${compared})
  string(REGEX REPLACE "^a == \"(.*)\"$" "\\1" option "${comparison}")
  if(NOT help MATCHES "(^|[ ,|[])${option}([ ,|\n]|$)")
    message(FATAL_ERROR "--help lacks ${option}:\n${help}")
  endif()
  string(REPLACE "-" "\\-" roff ${option})
  expect_in("${man}" "${roff}" "the man page")
endforeach()

# A short game in the installed program's window, with its store where it is told.
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{SDL_RENDER_DRIVER} software)
run(${program} --script ${SCRIPT} --store ${WORK}/store --screenshot ${WORK}/shot.png)
if(NOT out MATCHES "(^|\n)([1-9][0-9]*) passed, 0 failed\n$")
  message(FATAL_ERROR "the script did not pass:\n${out}")
endif()
foreach(f store/preferences.json shot.png)
  if(NOT EXISTS ${WORK}/${f})
    message(FATAL_ERROR "the installed program wrote no ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
