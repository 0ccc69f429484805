# The console programs that plenthor-cli rom puts at the start of every ROM: console/rom_viewer.s
# assembled with binutils-z80 when the project is built, once for each console, and their bytes
# embedded in C++ sources. The assembler runs on the build machine, so the cross build (whose build
# machine is Linux too) makes the same bytes from the same source with the same tools; no Windows
# assembler is needed.
find_program(PLENTHOR_Z80_AS z80-unknown-coff-as DOC "GNU as for the Z80 (binutils-z80)")
find_program(PLENTHOR_Z80_LD z80-unknown-coff-ld DOC "GNU ld for the Z80 (binutils-z80)")
find_program(PLENTHOR_Z80_OBJCOPY z80-unknown-coff-objcopy DOC "GNU objcopy for the Z80 (binutils-z80)")
if(NOT PLENTHOR_Z80_AS OR NOT PLENTHOR_Z80_LD OR NOT PLENTHOR_Z80_OBJCOPY)
  message(FATAL_ERROR "binutils-z80 not found: the rom command's console program is assembled with it "
                      "(scripts/install-deps.sh --console installs it)")
endif()

set(PLENTHOR_CONSOLE_DIR ${PROJECT_SOURCE_DIR}/console)
set(rom_folder ${CMAKE_BINARY_DIR}/console)
file(MAKE_DIRECTORY ${rom_folder})
set(PLENTHOR_ROM_VIEWER_SOURCES)

# NAME.bin from rom_viewer.s with the assembler's ARGN, embedded as plenthor::app::FUNCTION().
function(plenthor_rom_viewer name function)
  set(binary ${rom_folder}/${name}.bin)
  set(source ${rom_folder}/${name}_program.cpp)
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${PLENTHOR_Z80_AS} -I ${PLENTHOR_CONSOLE_DIR} ${ARGN} -o ${name}.o ${PLENTHOR_CONSOLE_DIR}/rom_viewer.s
    COMMAND ${PLENTHOR_Z80_LD} -Ttext 0 -o ${name}.out ${name}.o
    COMMAND ${PLENTHOR_Z80_OBJCOPY} -O binary ${name}.out ${binary}
    DEPENDS ${PLENTHOR_CONSOLE_DIR}/rom_viewer.s ${PLENTHOR_CONSOLE_DIR}/rom_viewer_sms.inc
            ${PLENTHOR_CONSOLE_DIR}/rom_viewer_gg.inc ${PLENTHOR_CONSOLE_DIR}/console_start.inc
            ${PLENTHOR_CONSOLE_DIR}/plenthor.s
    WORKING_DIRECTORY ${rom_folder}
    COMMENT "Assembling the console program of plenthor-cli rom: ${name}"
    VERBATIM)
  add_custom_command(
    OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${binary} -DOUTPUT=${source} -DFUNCTION=${function}
            -DHEADER=app/rom_viewer_program.hpp -P ${PROJECT_SOURCE_DIR}/cmake/EmbedBytes.cmake
    DEPENDS ${binary} ${PROJECT_SOURCE_DIR}/cmake/EmbedBytes.cmake
    VERBATIM)
  set(PLENTHOR_ROM_VIEWER_SOURCES ${PLENTHOR_ROM_VIEWER_SOURCES} ${source} PARENT_SCOPE)
endfunction()

plenthor_rom_viewer(rom_viewer RomViewerProgram)
plenthor_rom_viewer(gg_viewer GameGearViewerProgram --defsym ViewerGameGear=1)
