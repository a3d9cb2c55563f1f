# Installs the game the way Linux games are installed, builds its Debian package, and makes its pictures.
#
# Installed layout, under the prefix (/usr for the package, /usr/local for a plain `cmake --install`):
#   lib/games/zelmora/zelmora      the program
#   lib/games/zelmora/allegro.cfg  the sound library's settings: it reads them from the program's own folder
#   lib/games/zelmora/patches.cfg  the freepats patch list those settings name, with names through
#   lib/games/zelmora/freepats     a link to Debian's freepats folder
#   games/zelmora                  a symbolic link to the program: the library finds its folder through
#                                  the link, so the music plays from any working directory
#   share/applications/invalid.zelmora.zelmora.desktop, share/metainfo/invalid.zelmora.zelmora.metainfo.xml
#   share/icons/hicolor/NxN/apps/zelmora.png, share/man/man6/zelmora.6.gz
#   share/doc/zelmora/copyright, share/doc/zelmora/changelog.gz
#
# `cmake --build BUILD --target uninstall` removes what the last install put in place.

set(ZELMORA_GAME_DIR lib/games/zelmora)        # the program and its sound settings
set(ZELMORA_LAUNCHER_DIR games)                # where the command is found on the path
set(ZELMORA_ICON_SIZES 16 32 48 64 128 256)    # the usual icon sizes of a desktop theme
# The id of the desktop entry and of the software-centre entry, in reverse-DNS form. The project has no domain
# of its own yet, so the id sits under .invalid, the top-level name reserved never to exist (as does the
# maintainer's address below): it can clash with no one's real name.
set(ZELMORA_APP_ID invalid.zelmora.zelmora)
set(ZELMORA_MAINTAINER "ZELMORA <zelmora@zelmora.invalid>")
if(NOT DEFINED ZELMORA_MUSIC_DIR)
  set(ZELMORA_MUSIC_DIR ${CMAKE_BINARY_DIR})   # where the build writes the sound settings beside the program
endif()
# Folders are made readable by everyone, whatever the umask of whoever installs or packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# A scene of the game rendered through the headless backend: the credits page for the README.
add_executable(render-scene tools/render_scene.cpp)
target_link_libraries(render-scene PRIVATE zelmora_game zelmora_raster zelmora_platform_headless zelmora_command_line)

# The icon in every size, drawn from the craft's model by the model sheet tool.
set(ZELMORA_ICONS)
if(TARGET model-sheet)
  foreach(size ${ZELMORA_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/zelmora.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
      COMMAND model-sheet --icon ${size} ${icon}
      DEPENDS model-sheet
      COMMENT "Drawing the ${size}x${size} icon"
      VERBATIM)
    list(APPEND ZELMORA_ICONS ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(zelmora_icons ALL DEPENDS ${ZELMORA_ICONS})
endif()

# The manual page, compressed as manual pages are installed (without a name or time stamp in the header).
set(ZELMORA_MAN_SOURCE ${CMAKE_SOURCE_DIR}/packaging/zelmora.6)
set(ZELMORA_MAN_PAGE ${CMAKE_BINARY_DIR}/man/zelmora.6.gz)
add_custom_command(
  OUTPUT ${ZELMORA_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${ZELMORA_MAN_SOURCE} ${ZELMORA_MAN_PAGE}
  DEPENDS ${ZELMORA_MAN_SOURCE}
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(zelmora_man_page ALL DEPENDS ${ZELMORA_MAN_PAGE})

# The changelog, compressed the same way, for the documentation folder.
set(ZELMORA_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${ZELMORA_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
  COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/packaging/changelog ${ZELMORA_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(zelmora_changelog ALL DEPENDS ${ZELMORA_CHANGELOG})

# The command on the path: a relative link, so it holds under any prefix and inside the package.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK ../lib/games/zelmora/zelmora ${CMAKE_BINARY_DIR}/launcher/zelmora SYMBOLIC)

install(TARGETS zelmora RUNTIME DESTINATION ${ZELMORA_GAME_DIR})
install(FILES ${ZELMORA_MUSIC_DIR}/allegro.cfg DESTINATION ${ZELMORA_GAME_DIR})
# Without freepats at build time there is no patch list: the game then installs and runs with its music silent.
install(FILES ${ZELMORA_MUSIC_DIR}/patches.cfg DESTINATION ${ZELMORA_GAME_DIR} OPTIONAL)
# The link to the patch set, made as the build's link points: relative when the game goes under /usr like the
# patch set (as in the package), absolute when it goes under another top-level folder.
install(CODE "
  set(link_source \"${ZELMORA_MUSIC_DIR}/freepats\")
  if(IS_SYMLINK \"\${link_source}\")
    file(READ_SYMLINK \"\${link_source}\" target)
    set(folder \"\${CMAKE_INSTALL_PREFIX}/${ZELMORA_GAME_DIR}\")
    string(REGEX MATCH \"^/[^/]+\" folder_top \"\${folder}\")
    string(REGEX MATCH \"^/[^/]+\" target_top \"\${target}\")
    if(IS_ABSOLUTE \"\${target}\" AND folder_top STREQUAL target_top)
      file(RELATIVE_PATH target \"\${folder}\" \"\${target}\")
    endif()
    message(STATUS \"Installing: \$ENV{DESTDIR}\${folder}/freepats -> \${target}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${folder}\")
    file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${folder}/freepats\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${folder}/freepats\")
  endif()
")
install(FILES ${CMAKE_BINARY_DIR}/launcher/zelmora DESTINATION ${ZELMORA_LAUNCHER_DIR})
install(FILES packaging/${ZELMORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/${ZELMORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${ZELMORA_MAN_PAGE} DESTINATION share/man/man6)
install(FILES packaging/copyright ${ZELMORA_CHANGELOG} DESTINATION share/doc/zelmora)

# Uninstall: removes every file the last install listed in its manifest, then the game's own folder.
set(ZELMORA_UNINSTALL_SCRIPT ${CMAKE_BINARY_DIR}/zelmora_uninstall.cmake)
file(WRITE ${ZELMORA_UNINSTALL_SCRIPT} "# Removes what the last install of the game put in place.
set(manifest \"${CMAKE_BINARY_DIR}/install_manifest.txt\")
if(NOT EXISTS \"\${manifest}\")
  message(FATAL_ERROR \"Nothing to uninstall: no \${manifest} (run the install first).\")
endif()
file(STRINGS \"\${manifest}\" files)
set(game_dir)
foreach(file IN LISTS files)
  set(path \"\$ENV{DESTDIR}\${file}\")
  if(EXISTS \"\${path}\" OR IS_SYMLINK \"\${path}\")
    message(STATUS \"Removing \${path}\")
    file(REMOVE \"\${path}\")
  endif()
  if(file MATCHES \"^(.*/${ZELMORA_GAME_DIR})/zelmora$\")
    set(game_dir \"\$ENV{DESTDIR}\${CMAKE_MATCH_1}\")
  endif()
endforeach()
if(game_dir AND IS_DIRECTORY \"\${game_dir}\")
  file(GLOB left \"\${game_dir}/*\")
  if(left)
    message(WARNING \"Left \${game_dir} in place: it holds files the install did not put there.\")
  else()
    file(REMOVE_RECURSE \"\${game_dir}\")
  endif()
endif()
")
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -P ${ZELMORA_UNINSTALL_SCRIPT}
  COMMENT "Removing the installed game"
  VERBATIM)

# The Debian package, from the same install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ZELMORA team")
set(CPACK_PACKAGE_CONTACT "${ZELMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game drawn in coloured vector lines")
# The long description, in lines short enough for package tools to show as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Fly an alien craft over a ring-shaped world of walking humans, gliders,"
  "trees and tall buildings, and drop parcels of peace until the population"
  "counter reads zero. Land gently on the recharge pad under the mother ship"
  "to refill energy and mend the shield."
  "."
  "Full screen OpenGL at 640x480, two songs played through the freepats"
  "patch set, and four synthesised sound effects.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' packages come from the program's own links (dpkg-shlibdeps, with their versions); freepats
# is named by hand, as nothing links to it. Without dpkg-shlibdeps, the libraries seen in use are named instead.
find_program(ZELMORA_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZELMORA_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "freepats")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "liballegro4.4, liballeggl4.4, libgl1, libglu1-mesa | libglu1, libasound2, libc6, libstdc++6, libgcc-s1, freepats")
endif()
# Every time stamp in the package comes from SOURCE_DATE_EPOCH: when it is not set, cpack takes the last
# commit's time (or, outside a git clone, the changelog's last entry), so the package is the same byte for byte
# whenever it is made.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/zelmora_cpack_time.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "# Sets SOURCE_DATE_EPOCH for cpack when it is not set.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C \"${CMAKE_SOURCE_DIR}\" log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT epoch MATCHES \"^[0-9]+$\")
    file(STRINGS \"${CMAKE_SOURCE_DIR}/packaging/changelog\" signed REGEX \"^ -- \")
    list(GET signed 0 signed)
    string(REGEX REPLACE \"^.*>  \" \"\" date \"\${signed}\")
    execute_process(COMMAND date -u -d \"\${date}\" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} \"\${epoch}\")
endif()
")
include(CPack)

# The package's own test: it is built with cpack into a scratch folder and its contents are checked.
if(ZELMORA_TESTS)
  add_test(NAME package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/test_package.sh ${CMAKE_BINARY_DIR}
           WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(package PROPERTIES RUN_SERIAL TRUE TIMEOUT 300)
  # The installed-game test (registered later with the other end-to-end tests) skips itself with status 77
  # where it may not install packages.
  function(zelmora_mark_skippable)
    if(TEST e2e_test_installed)
      set_tests_properties(e2e_test_installed PROPERTIES SKIP_RETURN_CODE 77)
    endif()
  endfunction()
  cmake_language(DEFER CALL zelmora_mark_skippable)
endif()
