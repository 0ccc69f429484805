# cmake -DINPUT=FILE -DOUTPUT=SOURCE -DFUNCTION=NAME -DHEADER=INCLUDE -P EmbedBytes.cmake
# Writes SOURCE, a C++ file whose function plenthor::app::NAME() returns the bytes of FILE, so a
# program carries them without reading any file at run time. Pure CMake: it runs the same for the
# native and the cross build.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," values "${hex}")
# 16 values a line keeps the file readable in a diff of two builds.
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " values "${values}")
# The file's name alone, so that every build writes the same source.
cmake_path(GET INPUT FILENAME input_name)
file(WRITE ${OUTPUT}.new
  "// Made by cmake/EmbedBytes.cmake from ${input_name}; not to be edited.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace plenthor::app {\n\n"
  "std::span<const std::uint8_t> ${FUNCTION}() {\n"
  "  static constexpr std::uint8_t kBytes[] = {\n    ${values}\n  };\n"
  "  return kBytes;\n"
  "}\n\n"
  "}  // namespace plenthor::app\n")
# Only a changed file is replaced, so an unchanged program rebuilds nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
