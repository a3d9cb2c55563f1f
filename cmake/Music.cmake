# Makes the music heard from the build folder: the library's settings and the freepats patch set beside the game.
#
# The sound library reads allegro.cfg from the program's own folder. tools/make_patch_config.sh writes
# one there that picks the software wavetable MIDI player and names patches.cfg, a patch list made
# from Debian's freepats whose names go through a link "freepats" in the same folder. Without freepats
# the script still writes the settings (without a patch set) and the game runs with its music silent.

set(ZELMORA_MUSIC_SCRIPT ${CMAKE_SOURCE_DIR}/tools/make_patch_config.sh)
# The game binary's folder: the build folder itself, as nothing moves the program elsewhere.
set(ZELMORA_MUSIC_DIR ${CMAKE_BINARY_DIR})

# Remake the settings when the script changes, and when freepats' own list changes (if it is there now).
set(ZELMORA_MUSIC_DEPENDS ${ZELMORA_MUSIC_SCRIPT})
foreach(freepats_cfg /usr/share/midi/freepats/freepats.cfg /etc/timidity/freepats.cfg)
  if(EXISTS ${freepats_cfg})
    list(APPEND ZELMORA_MUSIC_DEPENDS ${freepats_cfg})
  endif()
endforeach()

add_custom_command(
  OUTPUT ${ZELMORA_MUSIC_DIR}/allegro.cfg
  BYPRODUCTS ${ZELMORA_MUSIC_DIR}/patches.cfg
  COMMAND sh ${ZELMORA_MUSIC_SCRIPT} ${ZELMORA_MUSIC_DIR}
  DEPENDS ${ZELMORA_MUSIC_DEPENDS}
  COMMENT "Writing the music settings and the freepats patch list beside the game"
  VERBATIM)
add_custom_target(zelmora_music_settings DEPENDS ${ZELMORA_MUSIC_DIR}/allegro.cfg)
add_dependencies(zelmora zelmora_music_settings)
