# Writes the "#! name" line of one pattern source as the pattern's name file, the name
# the catalogue window shows beside the pattern's number (UTF-8, one line; empty without one).
# Run as cmake -DSRC=<dat_NN.lay.txt> -DOUT=<dat_NN.name> -P this file.
cmake_minimum_required(VERSION 3.22)
file(STRINGS ${SRC} _lines REGEX "^#![ \t]*name[ \t]" ENCODING UTF-8)
set(_name "")
if(_lines)
  list(GET _lines 0 _first)
  string(REGEX REPLACE "^#![ \t]*name[ \t]+" "" _name "${_first}")
  string(STRIP "${_name}" _name)
endif()
file(WRITE ${OUT}.new "${_name}\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
