# qf_embed_file(TARGET <target> INPUT <file> SYMBOL <name>)
# Turns a data file into a C++ source defining
#   extern const unsigned char <name>[]; extern const unsigned long <name>_size;
# so the program carries the bytes inside itself and reads nothing from disk.
set(QF_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFileScript.cmake)

function(qf_embed_file)
  cmake_parse_arguments(E "" "TARGET;INPUT;SYMBOL" "" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${E_SYMBOL}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${E_INPUT} -DOUTPUT=${out} -DSYMBOL=${E_SYMBOL} -P ${QF_EMBED_SCRIPT}
    DEPENDS ${E_INPUT} ${QF_EMBED_SCRIPT}
    COMMENT "Embedding ${E_INPUT}"
    VERBATIM)
  target_sources(${E_TARGET} PRIVATE ${out})
endfunction()
