# The console program that plenthor-cli rom puts at the start of every ROM: console/rom_viewer.s
# assembled with binutils-z80 when the project is built, and its bytes embedded in a C++ source.
# The assembler runs on the build machine, so the cross build (whose build machine is Linux too)
# makes the same bytes from the same source with the same tools; no Windows assembler is needed.
find_program(PLENTHOR_Z80_AS z80-unknown-coff-as DOC "GNU as for the Z80 (binutils-z80)")
find_program(PLENTHOR_Z80_LD z80-unknown-coff-ld DOC "GNU ld for the Z80 (binutils-z80)")
find_program(PLENTHOR_Z80_OBJCOPY z80-unknown-coff-objcopy DOC "GNU objcopy for the Z80 (binutils-z80)")
if(NOT PLENTHOR_Z80_AS OR NOT PLENTHOR_Z80_LD OR NOT PLENTHOR_Z80_OBJCOPY)
  message(FATAL_ERROR "binutils-z80 not found: the rom command's console program is assembled with it "
                      "(scripts/install-deps.sh --console installs it)")
endif()

set(PLENTHOR_CONSOLE_DIR ${PROJECT_SOURCE_DIR}/console)
set(rom_folder ${CMAKE_BINARY_DIR}/console)
set(PLENTHOR_ROM_VIEWER_BINARY ${rom_folder}/rom_viewer.bin)
set(PLENTHOR_ROM_VIEWER_SOURCE ${rom_folder}/rom_viewer_program.cpp)
file(MAKE_DIRECTORY ${rom_folder})
add_custom_command(
  OUTPUT ${PLENTHOR_ROM_VIEWER_BINARY}
  COMMAND ${PLENTHOR_Z80_AS} -I ${PLENTHOR_CONSOLE_DIR} -o rom_viewer.o ${PLENTHOR_CONSOLE_DIR}/rom_viewer.s
  COMMAND ${PLENTHOR_Z80_LD} -Ttext 0 -o rom_viewer.out rom_viewer.o
  COMMAND ${PLENTHOR_Z80_OBJCOPY} -O binary rom_viewer.out ${PLENTHOR_ROM_VIEWER_BINARY}
  DEPENDS ${PLENTHOR_CONSOLE_DIR}/rom_viewer.s ${PLENTHOR_CONSOLE_DIR}/console_start.inc
          ${PLENTHOR_CONSOLE_DIR}/plenthor.s
  WORKING_DIRECTORY ${rom_folder}
  COMMENT "Assembling the console program of plenthor-cli rom"
  VERBATIM)
add_custom_command(
  OUTPUT ${PLENTHOR_ROM_VIEWER_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PLENTHOR_ROM_VIEWER_BINARY} -DOUTPUT=${PLENTHOR_ROM_VIEWER_SOURCE}
          -DFUNCTION=RomViewerProgram -DHEADER=app/rom_viewer_program.hpp -P ${PROJECT_SOURCE_DIR}/cmake/EmbedBytes.cmake
  DEPENDS ${PLENTHOR_ROM_VIEWER_BINARY} ${PROJECT_SOURCE_DIR}/cmake/EmbedBytes.cmake
  VERBATIM)
