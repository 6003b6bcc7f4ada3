# Fails when a file includes a header of a layer above its own; the tests of
# a folder (tests/<folder>) are held to the folder's layer.
#   cmake -DROOT=<source tree> -DLAYERS="model|formats|view,panels,app" -P layers.cmake
# LAYERS go from the bottom up, "|" between layers, "," between the folders
# of one layer.
string(REPLACE "|" ";" _layers "${LAYERS}")
set(_rank 0)
set(_folders)
foreach(_layer ${_layers})
  string(REPLACE "," ";" _dirs "${_layer}")
  foreach(_dir ${_dirs})
    set(_rank_${_dir} ${_rank})
    list(APPEND _folders ${_dir})
  endforeach()
  math(EXPR _rank "${_rank} + 1")
endforeach()

foreach(_dir ${_folders})
  file(GLOB _files ${ROOT}/${_dir}/*.cpp ${ROOT}/${_dir}/*.h ${ROOT}/tests/${_dir}/*.cpp ${ROOT}/tests/${_dir}/*.h)
  foreach(_file ${_files})
    file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(_line ${_includes})
      string(REGEX REPLACE "^[^\"]*\"([^\"/]+)/.*$" "\\1" _used "${_line}")
      if(DEFINED _rank_${_used} AND _rank_${_used} GREATER _rank_${_dir})
        file(RELATIVE_PATH _name ${ROOT} ${_file})
        message(SEND_ERROR "${_name}: ${_line}: ${_dir} may not use ${_used}, a layer above it")
      endif()
    endforeach()
  endforeach()
endforeach()
