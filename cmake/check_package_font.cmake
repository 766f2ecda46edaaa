# Run by CPack before it packs: the packaged program must read the font where its dependency
# fonts-dejavu-core puts it.
if(NOT CPACK_NINEFOLD_FONT STREQUAL CPACK_NINEFOLD_DEBIAN_FONT)
  message(FATAL_ERROR "this build reads its font at ${CPACK_NINEFOLD_FONT}, the package's "
                      "fonts-dejavu-core puts it at ${CPACK_NINEFOLD_DEBIAN_FONT}: configure "
                      "with -DNINEFOLD_FONT=${CPACK_NINEFOLD_DEBIAN_FONT} to package")
endif()
