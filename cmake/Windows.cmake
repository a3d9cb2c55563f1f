# The Windows build, cross-compiled (cmake/mingw-w64-x86_64.cmake): the game and its real backend, nothing else.
#
# ZELMORA_WINDOWS_LIBRARY names the folder where scripts/windows-library.sh installed the library and its
# OpenGL add-on, built static. The backend's portable files in src/platform/allegro are shared with Linux;
# src/platform/allegro/windows answers what Linux answers with X11, POSIX signals, ALSA and its own clock.
# Everything is linked statically, the compiler's runtime included, so the program needs no other file, and it
# starts without a console window. The linker leaves out its time stamp, so two builds give the same program.
set(ZELMORA_WINDOWS_LIBRARY "" CACHE PATH "Where the cross-built library is installed (scripts/windows-library.sh)")
if(NOT EXISTS "${ZELMORA_WINDOWS_LIBRARY}/lib/liballeggl.a")
  message(FATAL_ERROR "No cross-built library in '${ZELMORA_WINDOWS_LIBRARY}': run scripts/windows-library.sh")
endif()

add_library(zelmora_library INTERFACE)
target_include_directories(zelmora_library SYSTEM INTERFACE ${ZELMORA_WINDOWS_LIBRARY}/include)
target_compile_definitions(zelmora_library INTERFACE ALLEGRO_STATICLINK)
target_link_libraries(zelmora_library INTERFACE ${ZELMORA_WINDOWS_LIBRARY}/lib/liballeggl.a
  ${ZELMORA_WINDOWS_LIBRARY}/lib/liballeg.a opengl32 glu32 dinput ddraw dxguid winmm dsound gdi32 ole32 user32 kernel32)

set(REAL_BACKEND_DIR ${CMAKE_SOURCE_DIR}/src/platform/allegro)
add_library(zelmora_platform_real STATIC ${REAL_BACKEND_DIR}/clock_ticks.cpp ${REAL_BACKEND_DIR}/drawing.cpp
  ${REAL_BACKEND_DIR}/input.cpp ${REAL_BACKEND_DIR}/library_internals.cpp ${REAL_BACKEND_DIR}/sound.cpp
  ${REAL_BACKEND_DIR}/video.cpp
  ${REAL_BACKEND_DIR}/windows/clock.cpp ${REAL_BACKEND_DIR}/windows/desktop.cpp
  ${REAL_BACKEND_DIR}/windows/sound_output.cpp ${REAL_BACKEND_DIR}/windows/sound_trial.cpp
  ${REAL_BACKEND_DIR}/windows/system.cpp ${REAL_BACKEND_DIR}/windows/window_thread.cpp)
target_include_directories(zelmora_platform_real PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zelmora_platform_real PUBLIC zelmora_screen_fit zelmora_library)

add_executable(zelmora ${REAL_BACKEND_DIR}/main_entry.cpp)
target_link_libraries(zelmora PRIVATE zelmora_game zelmora_platform_real)
target_link_options(zelmora PRIVATE -mwindows -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)

# The game's test build: the same game with faults on demand for the end-to-end tests under Wine; never zipped.
add_executable(zelmora-test-build ${REAL_BACKEND_DIR}/main_entry.cpp ${REAL_BACKEND_DIR}/windows/test_triggers.cpp)
target_compile_definitions(zelmora-test-build PRIVATE ZELMORA_TEST_TRIGGERS)
target_link_libraries(zelmora-test-build PRIVATE zelmora_game zelmora_platform_real)
target_link_options(zelmora-test-build PRIVATE -mwindows -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp)
