# Writes a C++ source whose function FUNCTION (in namespace qm, declared in HEADER) returns
# the text of the file IN as it is, byte for byte: cmake -DIN=.. -DOUT=.. -DHEADER=..
# -DFUNCTION=.. -P embed_text.cmake. The text is one raw string literal, so it must not
# hold its closing delimiter.
file(READ ${IN} text)
set(delimiter "qm_embedded")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the raw string's delimiter )${delimiter}\"")
endif()
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT}
  "// Made by the build from ${name}; edit that file, not this one.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace qm {\n\n"
  "std::string_view ${FUNCTION}() {\n"
  "    static const char text[] = R\"${delimiter}(${text})${delimiter}\";\n"
  "    return std::string_view(text, sizeof text - 1);\n"
  "}\n\n"
  "}  // namespace qm\n")
