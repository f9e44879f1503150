# The bundled template catalogue: every temp/<type>/<group>/dat_NN.lay.txt becomes
# bin/temp/<type>/<group>/dat_NN.lay and its checks dat_NN.chk (pendrake-cli template build), its preview
# dat_NN.dxf (pendrake-cli generate at the default values, in the system's own form that the
# catalogue reads) and its name dat_NN.name (the source's "#! name" line, which the catalogue
# window lists); each group's fldimage.dxf is
# the preview of its first pattern. Built with the programs, so previews always match.

set(PENDRAKE_CATALOGUE_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/temp)
set(PENDRAKE_CATALOGUE_DIR ${CMAKE_BINARY_DIR}/bin/temp)

file(GLOB_RECURSE _catalogue_sources CONFIGURE_DEPENDS
     RELATIVE ${PENDRAKE_CATALOGUE_SOURCE} ${PENDRAKE_CATALOGUE_SOURCE}/*.lay.txt)
list(SORT _catalogue_sources)

set(_catalogue_outputs)
set(_catalogue_groups)
foreach(_rel IN LISTS _catalogue_sources)
  get_filename_component(_group ${_rel} DIRECTORY)
  get_filename_component(_name ${_rel} NAME)
  string(REGEX REPLACE "\\.lay\\.txt$" "" _stem ${_name})
  set(_src ${PENDRAKE_CATALOGUE_SOURCE}/${_rel})
  set(_outdir ${PENDRAKE_CATALOGUE_DIR}/${_group})
  set(_lay ${_outdir}/${_stem}.lay)
  set(_chk ${_outdir}/${_stem}.chk)
  set(_dxf ${_outdir}/${_stem}.dxf)
  set(_title ${_outdir}/${_stem}.name)
  # The build writes the checks file beside every template, also one without checks.
  add_custom_command(
    OUTPUT ${_lay} ${_chk}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_outdir}
    COMMAND $<TARGET_FILE:pendrake-cli> template build ${_src} -o ${_lay}
    DEPENDS ${_src} pendrake-cli
    COMMENT "Template ${_group}/${_stem}.lay"
    VERBATIM)
  add_custom_command(
    OUTPUT ${_dxf}
    COMMAND $<TARGET_FILE:pendrake-cli> generate ${_lay} -o ${_dxf} --format dxf
    DEPENDS ${_lay} ${_chk} pendrake-cli
    COMMENT "Preview ${_group}/${_stem}.dxf"
    VERBATIM)
  add_custom_command(
    OUTPUT ${_title}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_outdir}
    COMMAND ${CMAKE_COMMAND} -DSRC=${_src} -DOUT=${_title} -P ${CMAKE_CURRENT_LIST_DIR}/catalogue_name.cmake
    DEPENDS ${_src} ${CMAKE_CURRENT_LIST_DIR}/catalogue_name.cmake
    COMMENT "Pattern name ${_group}/${_stem}.name"
    VERBATIM)
  list(APPEND _catalogue_outputs ${_lay} ${_chk} ${_dxf} ${_title})
  if(NOT _group IN_LIST _catalogue_groups)
    # The sources are sorted, so the first pattern seen of a group is its dat_01.
    list(APPEND _catalogue_groups ${_group})
    add_custom_command(
      OUTPUT ${_outdir}/fldimage.dxf
      COMMAND ${CMAKE_COMMAND} -E copy ${_dxf} ${_outdir}/fldimage.dxf
      DEPENDS ${_dxf}
      COMMENT "Group preview ${_group}/fldimage.dxf"
      VERBATIM)
    list(APPEND _catalogue_outputs ${_outdir}/fldimage.dxf)
  endif()
endforeach()

# Files of patterns whose source is gone would still be listed by the catalogue window.
set(_catalogue_list ${CMAKE_BINARY_DIR}/catalogue_files.txt)
file(WRITE ${_catalogue_list}.new "${_catalogue_outputs}")
file(COPY_FILE ${_catalogue_list}.new ${_catalogue_list} ONLY_IF_DIFFERENT)
add_custom_target(pendrake_catalogue ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${PENDRAKE_CATALOGUE_DIR} -DLIST=${_catalogue_list}
          -P ${CMAKE_CURRENT_LIST_DIR}/catalogue_prune.cmake
  DEPENDS ${_catalogue_outputs}
  COMMENT "Template catalogue in ${PENDRAKE_CATALOGUE_DIR}"
  VERBATIM)

if(TARGET test_catalogue)
  add_dependencies(test_catalogue pendrake_catalogue)
endif()
