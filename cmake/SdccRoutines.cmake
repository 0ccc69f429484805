# cmake -DSOURCE=console/plenthor.s -DTARGET=console/plenthor_sdcc.s [-DUPDATE=ON] -P SdccRoutines.cmake
# The routines for sdasz80 are made from the GNU as ones, so the two cannot drift apart: an immediate
# operand takes sdasz80's "#", an index register's displacement stands before it ("0 (ix)"), and
# ".equ NAME, VALUE" becomes "NAME = VALUE". TARGET keeps its own lines up to the marker below (the C
# entry points); the rest is the conversion. Without UPDATE the script fails when TARGET is not what
# the conversion gives.
cmake_minimum_required(VERSION 3.25)
set(marker "; ---- The routines, made from plenthor.s by cmake/SdccRoutines.cmake; not to be edited below. ----")
set(registers a b c d e h l bc de hl sp ix iy af i r)

# Lines as a list: ";" stands in for itself only after the list is made, and empty lines stay.
file(READ ${SOURCE} source_text)
string(REPLACE ";" "<semicolon>" source_text "${source_text}")
string(REGEX REPLACE "\n$" "" source_text "${source_text}")
string(REPLACE "\n" ";" lines "${source_text}")
set(converted "")
foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(line MATCHES "^([ \t]+)(ld|and|or|xor|cp|add|adc|sub|sbc)([ \t]+)([^;]*[^; \t])([ \t]*;.*)?$")
    set(indent "${CMAKE_MATCH_1}")
    set(operation "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    set(operands "${CMAKE_MATCH_4}")
    set(comment "${CMAKE_MATCH_5}")
    string(FIND "${operands}" "," comma REVERSE)
    if(comma EQUAL -1)
      set(head "")
      set(last "${operands}")
    else()
      math(EXPR after "${comma} + 1")
      string(SUBSTRING "${operands}" 0 ${after} head)
      string(SUBSTRING "${operands}" ${after} -1 last)
    endif()
    string(STRIP "${last}" bare)
    string(TOLOWER "${bare}" lower)
    if(NOT bare MATCHES "^\\(" AND NOT lower IN_LIST registers)
      string(REPLACE "${bare}" "#${bare}" last "${last}")
    endif()
    # An index register's displacement stands before it: "(ix+0)" is "0 (ix)".
    string(REGEX REPLACE "\\((ix|iy)\\+([^)]+)\\)" "\\2 (\\1)" last "${last}")
    set(line "${indent}${operation}${head}${last}${comment}")
  elseif(line MATCHES "^([ \t]+)\\.equ[ \t]+([A-Za-z_][A-Za-z0-9_]*),[ \t]*(.*)$")
    set(line "${CMAKE_MATCH_1}${CMAKE_MATCH_2} = ${CMAKE_MATCH_3}")
  endif()
  string(APPEND converted "${line}\n")
endforeach()

file(READ ${TARGET} target_text)
string(FIND "${target_text}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TARGET} has no line \"${marker}\"")
endif()
string(SUBSTRING "${target_text}" 0 ${at} entry_points)
set(expected "${entry_points}${marker}\n${converted}")
if(UPDATE)
  file(WRITE ${TARGET} "${expected}")
elseif(NOT expected STREQUAL target_text)
  message(FATAL_ERROR "${TARGET} is not what ${SOURCE} converts to: run cmake -DSOURCE=${SOURCE} "
                      "-DTARGET=${TARGET} -DUPDATE=ON -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
